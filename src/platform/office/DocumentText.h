#pragma once

#include <QString>

#include <functional>

namespace office {

// What reading a document's text may cost. Documents come from outside: a
// .docx of one megabyte can unpack into a gigabyte of text.
struct DocumentTextOptions {
    // The most characters (UTF-16 units) of text; a document with more is
    // refused once it has given that many, before it is read to the end.
    qint64 maxCharacters = 16'000'000;
    // The most the document's main part (word/document.xml) may take
    // unpacked; it is parsed as it is unpacked, never held whole.
    qint64 maxPartBytes = 128LL << 20;
    // Told how far the reading has come: `done` of `total` (bytes); a
    // total of 0 when it cannot be known (an old .doc's converter).
    std::function<void(qint64 done, qint64 total)> progress;
};

// The text of a Word document, as Word's Content.Text gives it: every
// paragraph ends with a carriage return ("\r") alone, tabs stay tabs. Line
// and page breaks inside a paragraph become "\r" as well, and each paragraph
// of a table cell is a paragraph of its own (Word's cell end marks are left
// out), so that the text reads well in a text box.
//
// A .docx is read here. A .doc (Word 97-2003) is read through a program of
// the system that knows the format (antiword, catdoc or LibreOffice), when
// one is installed. Only a regular file is opened (sys::InputFile). Throws
// office::Error with a message for the user, naming the file, when the file
// cannot be read, is beyond the options' limits, or is an old .doc of which
// the converter gave no text.
QString documentText(const QString& path, const DocumentTextOptions& options = {});

} // namespace office
