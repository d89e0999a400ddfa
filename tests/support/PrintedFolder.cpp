/*
 * Puts a test's Word and Excel documents into one folder, has LibreOffice convert them there and
 * reads the PDFs back. The base name ties the steps together: word(), excel() and handedOver()
 * return the paths that printAll() takes, and printed() then looks for the PDF of the same name,
 * so it has to come after printAll(). Mismatches are reported with EXPECT macros, which let the
 * test go on.
 */
#include "support/PrintedFolder.h"

#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "platform/system/Shell.h"
#include "support/LibreOffice.h"
#include "support/LibreOfficeLayout.h"
#include "support/OfficeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace printed {

Folder::Folder(QString path) : m_path(std::move(path)) {
    // Creates missing parents too and accepts a folder that is already there, whose files stay.
    QDir().mkpath(m_path);
}

QString Folder::file(const QString& name, const char* extension) const {
    return QDir(m_path).filePath(name + QLatin1Char('.') + QLatin1String(extension));
}

QString Folder::word(const QString& name, const std::function<void(office::WordDocument&)>& write) const {
    office::WordDocument document;
    write(document);
    const QString path = file(name, "docx");
    document.save(path);
    return path;
}

QString Folder::excel(const QString& name, const std::function<void(office::Workbook&)>& write) const {
    office::Workbook book;
    write(book);
    const QString path = file(name, "xlsx");
    book.save(path);
    return path;
}

QString Folder::printAll(const QStringList& files) const {
    // Every workbook printed holds its rows as high as Calc sets their text.
    QStringList workbooks;
    for (const QString& f : files)
        if (f.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
            workbooks << f;
    // Without the layout helper only the height check is skipped; the conversion below still runs.
    if (!workbooks.isEmpty() && libreoffice::layoutAvailable()) {
        const auto heights = libreoffice::calcHeights(workbooks);
        EXPECT_EQ(heights.size(), size_t(workbooks.size())) << "Calc's optimal heights not read";
        // A line of Calibri 11 as Calc sets it on the screen: the workbooks'
        // own font. (Not asked of the program: this folder serves the
        // surveys of older commits too.)
        constexpr double line = 11.25;
        // Heights belong to workbooks by position. The double bound keeps a short answer in range:
        // with three workbooks and two answers, the first two are compared.
        for (size_t k = 0; k < heights.size() && k < size_t(workbooks.size()); ++k)
            for (const libreoffice::SheetHeights& sheet : heights[k]) {
                const QStringList rows = libreoffice::rowsNotAsHighAsCalc(sheet, [](int) { return line; });
                EXPECT_TRUE(rows.isEmpty()) << QFileInfo(workbooks[qsizetype(k)]).fileName().toStdString()
                                            << ":\n  " << rows.join(QStringLiteral("\n  ")).toStdString();
            }
    }
    return libreoffice::convert(m_path, QStringLiteral("pdf"), files);
}

std::optional<Folder::Printed> Folder::printed(const QString& name) const {
    Printed out;
    out.pdf = pdf(name);
    if (!QFileInfo::exists(out.pdf))
        return std::nullopt;
    // Kept before its words are read, so that a PDF without a word can still be inspected.
    officefiles::keepForInspection(out.pdf);
    // The document beside its PDF, so that what it holds can be measured
    // against what printed (tests/paper).
    for (const char* extension : {"docx", "xlsx"})
        if (QFileInfo::exists(file(name, extension)))
            officefiles::keepForInspection(file(name, extension));
    out.words = libreoffice::pdfWords(out.pdf);
    if (out.words.empty())
        return std::nullopt;
    out.pages = libreoffice::pdfPageCount(out.pdf);
    return out;
}

QString Folder::handedOver(const QString& name, core::OfficeJob::Outcome outcome,
                           sys::RecordingShell& shell) const {
    EXPECT_EQ(outcome, core::OfficeJob::Outcome::HandedOver) << name.toStdString();
    if (shell.opened.isEmpty())
        return {};
    // Takes the entry off the shell's list, so a second call gets the document opened before it.
    const QString source = shell.opened.takeLast();
    const QString path = file(name, QFileInfo(source).suffix() == QLatin1String("docx") ? "docx" : "xlsx");
    // QFile::copy never overwrites: a `name` already used in this folder with the same extension
    // fails the expectation, and the path returned is then the older file's.
    EXPECT_TRUE(QFile::copy(source, path)) << name.toStdString();
    return path;
}

} // namespace printed
