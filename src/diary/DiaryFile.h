#pragma once

#include <QByteArray>
#include <QString>

namespace diary {

// The text of a file loaded into a diary text page. A path whose last three
// characters are "TXT" in any case is a text file: each of its lines comes
// with a line end, the last one too. Any other path is a Word document, whose
// paragraphs end in a carriage return. Throws sys::NumberedError (75) with a
// sentence for the user when the file cannot be read.
class DiaryFile {
public:
    static bool isTextFile(const QString& path);
    static QString read(const QString& path);
    // The lines of a text file's bytes, each followed by "\r\n": UTF-8 when
    // the bytes are UTF-8 (a byte-order mark dropped), else Windows-1251, the
    // Russian code page text files of this kind are written in.
    static QString textOfBytes(const QByteArray& bytes);
};

} // namespace diary
