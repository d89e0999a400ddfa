#pragma once

#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QString>
#include <QStringList>

#include <vector>

// The words of a document as they print: which of them a line broke.
namespace printed {

// The pieces of a text that a line may not break: the words between
// blanks (a no-break space prints as one) and a link's optional breaks,
// each hyphen inside a word ending a piece, since a line may end there. Word's non-breaking hyphen counts as
// the hyphen it prints.
QStringList unbreakablePieces(QString text);

// The pieces of `written` that print whole fewer times than they are
// written: broken over two lines (or not printed at all).
QStringList brokenWords(const QStringList& written, const std::vector<libreoffice::PdfWord>& words);
// The same of a Word document's paragraphs and its tables' cells.
QStringList brokenWords(const officefiles::Docx& docx, const std::vector<libreoffice::PdfWord>& words);

} // namespace printed
