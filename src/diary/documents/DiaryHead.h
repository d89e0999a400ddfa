#pragma once

#include <QString>

namespace office {
class WordDocument;
}

namespace diary {

// The way every diary document opens: left indent 0.25 cm, no paragraph
// spacing, a left margin of 1.5 cm, and, centred in Times New Roman, the
// athlete's name in bold 16 pt, then the section in plain 14 pt and an empty
// line. The cursor is left centred, plain, at 14 pt.
class DiaryHead {
public:
    static void write(office::WordDocument& document, const QString& athlete, const QString& section);
    // The shade of table header rows and number columns (Word's -603930625).
    static constexpr int kHeaderShade = -603930625;
};

} // namespace diary
