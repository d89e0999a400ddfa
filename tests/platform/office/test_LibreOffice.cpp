// A real office program opens every kind of document the program writes:
// LibreOffice converts them headless, and their texts are found in the result.
#include "SampleDocuments.h"

#include "platform/office/DocumentText.h"
#include "platform/office/WordDocument.h"
#include "platform/office/WordTable.h"
#include "platform/office/WorkbookReader.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using libreoffice::sofficePath;

// The folder is both where the sources were saved and where the tests look for the results:
// "list.xlsx" converted to "xls" is expected as "list.xls" beside it. The returned log is kept for
// the message of a failed assertion.
QString convert(const QTemporaryDir& dir, const QString& format, const QStringList& files) {
    return libreoffice::convert(dir.path(), format, files);
}

// Line breaks and blanks fall where the page layout puts them.
QString squeezed(const QString& text) {
    // Commas become dots so that "250,5" and "250.5" compare equal whichever decimal sign the page
    // shows. Both sides of a comparison must pass through here: an expected text left as it was
    // would no longer match once it held a comma.
    return libreoffice::folded(text).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// Goes the long way round: the samples are saved, printed to PDF and read back as text, so a file
// that converts but loses its contents fails too.
TEST(LibreOffice, OpensOurDocumentAndWorkbookAndShowsTheirTexts) {
    if (sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("sample-word.docx"));
    const QString xlsx = dir.filePath(QStringLiteral("sample-book.xlsx"));
    samples::wordDocument().save(docx);
    samples::workbook().save(xlsx);
    const QString log = convert(dir, QStringLiteral("pdf"), {docx, xlsx});
    const QString wordPdf = dir.filePath(QStringLiteral("sample-word.pdf"));
    const QString bookPdf = dir.filePath(QStringLiteral("sample-book.pdf"));
    // Stops here when either PDF is missing, since all that follows reads them; the converter's
    // log then tells why.
    ASSERT_TRUE(QFileInfo::exists(wordPdf) && QFileInfo::exists(bookPdf)) << log.toStdString();
    officefiles::keepForInspection(wordPdf);
    officefiles::keepForInspection(bookPdf);

    const QString wordText = squeezed(libreoffice::textOfPdf(wordPdf));
    ASSERT_FALSE(wordText.isEmpty()) << "pdftotext gave nothing";
    // EXPECT lets the loop go on, so one run lists all the missing texts, each with the whole text
    // it was sought in.
    for (const QString& text : samples::wordTexts())
        EXPECT_TRUE(wordText.contains(squeezed(text))) << text.toStdString() << "\n"
                                                       << wordText.toStdString();
    const QString bookText = squeezed(libreoffice::textOfPdf(bookPdf));
    for (const QString& text : samples::workbookTexts())
        EXPECT_TRUE(bookText.contains(squeezed(text))) << text.toStdString() << "\n"
                                                       << bookText.toStdString();
}

// The old format is made from our own xlsx by LibreOffice, so the expected values are those the
// samples and the two cells added below put in.
TEST(LibreOffice, OldExcelFilesAreReadThroughFreexl) {
    if (sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("list.xlsx"));
    office::Workbook book = samples::workbook();
    // Two values that are easily spoilt on the way: a text of digits, which must keep its leading
    // zero, and a number too large for 32 bits.
    book.sheet().setText(10, 1, QStringLiteral("012"));
    book.sheet().setNumber(10, 2, 1234567890123.0);
    book.save(xlsx);
    const QString log = convert(dir, QStringLiteral("xls"), {xlsx});
    const QString xls = dir.filePath(QStringLiteral("list.xls"));
    ASSERT_TRUE(QFileInfo::exists(xls)) << log.toStdString();
    officefiles::keepForInspection(xls);

    // Sheets count from 0 here but rows and columns from 1, so cell(0, 10, 1) is what setText(10,
    // 1, ...) wrote.
    const auto reader = office::WorkbookReader::open(xls);
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Лист1")});
    EXPECT_EQ(reader.cell(0, 1, 1).toText(), QStringLiteral("Оплата за Март 2025г."));
    EXPECT_EQ(reader.cell(0, 4, 2).toText(), QStringLiteral("Петрова Мария"));
    EXPECT_EQ(reader.cell(0, 4, 1).toText(), QStringLiteral("1"));
    EXPECT_EQ(reader.cell(0, 5, 3).toText(), QStringLiteral("-250.5"));
    // An xls file stores a date as a plain number with a date format, so being recognised as a
    // date is checked apart from the text it gives.
    EXPECT_TRUE(reader.cell(0, 4, 4).isDate());
    EXPECT_EQ(reader.cell(0, 4, 4).toText(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(reader.cell(0, 4, 5).toText(), QStringLiteral("012-345"));
    // freexl gives no values of formula cells (C7 holds one): they read as empty.
    EXPECT_EQ(reader.cell(0, 10, 1).toText(), QStringLiteral("012"));
    // All thirteen digits, with no exponent and no decimal part.
    EXPECT_EQ(reader.cell(0, 10, 2).toText(), QStringLiteral("1234567890123"));
}

TEST(LibreOffice, OldWordFilesAreReadWithAConverterOfTheSystem) {
    if (sofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir dir;
    const QString docx = dir.filePath(QStringLiteral("card.docx"));
    samples::wordDocument().save(docx);
    const QString log = convert(dir, QStringLiteral("doc"), {docx});
    const QString doc = dir.filePath(QStringLiteral("card.doc"));
    ASSERT_TRUE(QFileInfo::exists(doc)) << log.toStdString();
    const QString text = office::documentText(doc);
    for (const QString& expected : {QStringLiteral("Художественная гимнастика"),
                                    QStringLiteral("Петрова Мария"), QStringLiteral("Вторая страница")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // Paragraphs end with a carriage return, the last one included, and no line feed may be left
    // from the converter's output.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\r')));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));
}

// Cards one after another, each on pages of its own: a card whose table ends
// at a page's foot is followed by the next card on the next page, never by a
// blank page. Tables of every length bring such a card about.
// A document that ends with blank lines after its last table, as the
// element catalogue does: whatever the table's length, the lines at its end
// print no page of their own.
TEST(LibreOffice, BlankLinesAfterTheLastTableLeaveNoBlankPage) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    QTemporaryDir dir;
    QStringList paths;
    // Twenty-one documents, each a row longer than the one before, so that the table's end moves
    // down the page step by step.
    for (int rows = 40; rows <= 60; ++rows) {
        office::WordDocument doc;
        doc.font().name = QStringLiteral("Times New Roman");
        doc.font().setSize(12);
        doc.typeText(QStringLiteral("Каталог элементов"));
        doc.typeParagraph();
        office::WordTable& t = doc.addTable(rows, 2);
        for (int r = 1; r <= rows; ++r) {
            t.cell(r, 1).setText(QString::number(r));
            t.cell(r, 2).setText(QStringLiteral("Бросок через бедро"));
        }
        for (int blank = 0; blank < 3; ++blank)
            doc.typeParagraph();
        paths << dir.filePath(QStringLiteral("catalogue-%1.docx").arg(rows));
        doc.save(paths.back());
    }
    // One call converts all the documents; a conversion that failed shows below as a page count
    // that is not above 0.
    libreoffice::convert(dir.path(), QStringLiteral("pdf"), paths);
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        // Drops "docx" but keeps the dot: "catalogue-40.docx" becomes "catalogue-40." and then
        // "catalogue-40.pdf".
        const QString pdf = path.chopped(4) + QStringLiteral("pdf");
        const int pages = libreoffice::pdfPageCount(pdf);
        // Must come before the vector is sized: a negative count cast to size_t would ask for an
        // enormous one.
        ASSERT_GT(pages, 0);
        // Pages count from 1, so entry 0 stays unused: three pages take four entries. A page on
        // which no word is found keeps its false and counts as blank.
        std::vector<bool> written(static_cast<size_t>(pages) + 1, false);
        for (const libreoffice::PdfWord& w : libreoffice::pdfWords(pdf))
            written[static_cast<size_t>(w.page)] = true;
        for (int page = 1; page <= pages; ++page)
            EXPECT_TRUE(written[static_cast<size_t>(page)]) << "page " << page << " of " << pages << " is blank";
    }
}

TEST(LibreOffice, APageBreakAfterAFullPageLeavesNoBlankPage) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice (soffice) or pdftotext is not installed";
    office::WordDocument doc;
    doc.font().name = QStringLiteral("Times New Roman");
    doc.font().setSize(12);
    constexpr int kCards = 36;
    for (int card = 1; card <= kCards; ++card) {
        doc.typeText(QStringLiteral("Личная карточка %1").arg(card));
        doc.typeParagraph();
        // Tables run from 31 rows on the first card to 66 on the last, so that they end at many
        // different heights.
        const int rows = 30 + card;
        office::WordTable& t = doc.addTable(rows, 2);
        for (int r = 1; r <= rows; ++r) {
            t.cell(r, 1).setText(QString::number(r));
            t.cell(r, 2).setText(QStringLiteral("Строка карточки %1").arg(card));
        }
        // No break follows the last card, as it would open a page with nothing to print on it.
        if (card < kCards) {
            doc.insertPageBreak();
            doc.typeParagraph();
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cards.docx"));
    doc.save(path);
    libreoffice::convert(dir.path(), QStringLiteral("pdf"), {path});
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const int pages = libreoffice::pdfPageCount(pdf);
    // Asks for at least 37 pages for the 36 cards, so some card must have run over onto a further
    // page; were each to fit on one, the page's foot would hardly be tried.
    ASSERT_GT(pages, kCards);
    std::vector<bool> written(static_cast<size_t>(pages) + 1, false);
    for (const libreoffice::PdfWord& w : libreoffice::pdfWords(pdf))
        written[static_cast<size_t>(w.page)] = true;
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(written[static_cast<size_t>(page)]) << "page " << page << " of " << pages << " is blank";
}
