#pragma once

#include "core/OfficeJob.h"
#include "support/LibreOffice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace office {
class WordDocument;
class Workbook;
} // namespace office
namespace sys {
class RecordingShell;
}

namespace printed {

// The folder a printing test writes its documents into, each file under the
// name the test gives it, so that the PDFs LibreOffice makes of them in one
// run are found by the same names.
class Folder {
public:
    explicit Folder(QString path);

    const QString& path() const { return m_path; }
    // `name`.`extension` in the folder.
    QString file(const QString& name, const char* extension) const;
    QString word(const QString& name, const std::function<void(office::WordDocument&)>& write) const;
    QString excel(const QString& name, const std::function<void(office::Workbook&)>& write) const;
    // Every file converted to PDF in the folder in one LibreOffice run; what
    // LibreOffice printed, to show when a PDF is missing. Each workbook's
    // rows are first held against Calc's optimal heights for them (where
    // python3-uno answers): a row lower than its lines or an empty line
    // higher is a failed expectation.
    QString printAll(const QStringList& files) const;
    // The PDF printed of the document `name`.
    QString pdf(const QString& name) const { return file(name, "pdf"); }
    // What printAll printed of the document `name` (kept for inspection, with
    // the document itself):
    // none when LibreOffice printed no PDF or one without a word.
    struct Printed {
        QString pdf;
        std::vector<libreoffice::PdfWord> words;
        int pages = 0;
    };
    std::optional<Printed> printed(const QString& name) const;
    // A job's document, the last handed to the recording shell, copied under
    // `name`; empty (and a failed expectation) when the job handed none over.
    QString handedOver(const QString& name, core::OfficeJob::Outcome outcome,
                       sys::RecordingShell& shell) const;

private:
    QString m_path;
};

} // namespace printed
