#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace diary {

// The text of a file loaded into a diary text page. A path whose last three
// characters are "TXT" in any case is a text file: each of its lines comes
// with a line end, the last one too. Any other path is a Word document, whose
// paragraphs end in a carriage return.
//
// A page holds what a person writes, so what a file may bring is bounded:
// only a regular file is opened, a text file larger than kMostTextFileBytes
// is refused before it is read, and a text of more than kMostCharacters is
// refused as soon as it is seen to be one (a .docx is never unpacked whole).
// Every failure throws sys::NumberedError with a sentence for the user that
// names the file (53 for a file not found, 75 for the rest); nothing of a
// refused file reaches the page.
class DiaryFile {
public:
    static constexpr qint64 kMostCharacters = 5'000'000;
    static constexpr qint64 kMostTextFileBytes = 20LL << 20;

    // Told how far the reading has come: `done` of `total` bytes, a total
    // of 0 when it cannot be known.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    static bool isTextFile(const QString& path);
    static QString read(const QString& path, const Progress& progress = {});
    // The lines of a text file's bytes, each followed by "\r\n": UTF-8 when
    // the bytes are UTF-8 (a byte-order mark dropped), else Windows-1251, the
    // Russian code page text files of this kind are written in.
    static QString textOfBytes(const QByteArray& bytes);
};

} // namespace diary
