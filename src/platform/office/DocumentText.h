#pragma once

#include <QString>

namespace office {

// The text of a Word document, as Word's Content.Text gives it: every
// paragraph ends with a carriage return ("\r") alone, tabs stay tabs. Line
// and page breaks inside a paragraph become "\r" as well, and each paragraph
// of a table cell is a paragraph of its own (Word's cell end marks are left
// out), so that the text reads well in a text box.
//
// A .docx is read here. A .doc (Word 97-2003) is read through a program of
// the system that knows the format (antiword, catdoc or LibreOffice), when
// one is installed. Throws office::Error with a message for the user when
// the file cannot be read.
QString documentText(const QString& path);

} // namespace office
