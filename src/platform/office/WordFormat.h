#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

namespace office {

// Lengths in Word documents are in points; this is Word's CentimetersToPoints.
constexpr double cm(double centimetres) {
    return centimetres * 72.0 / 2.54;
}

enum class Align { Left, Center, Right, Justify };
enum class VerticalAlign { Top, Center, Bottom };
enum class Underline { None, Single };

// The font of text typed at the cursor or written into a cell.
struct CharFormat {
    QString name = QStringLiteral("Calibri");
    int halfPoints = 22; // Word keeps sizes in half points: 10.5 pt is 21
    bool bold = false;
    bool italic = false;
    Underline underline = Underline::None;
    QColor color; // invalid: automatic (black)

    double size() const { return halfPoints / 2.0; }
    void setSize(double points) { halfPoints = static_cast<int>(points * 2 + 0.5); }
    bool operator==(const CharFormat&) const = default;
};

// The format of a paragraph. Set at the cursor it applies to the paragraph
// the cursor is in, and every paragraph typed after it starts as a copy.
struct ParagraphFormat {
    Align alignment = Align::Left;
    double leftIndent = 0; // points
    double rightIndent = 0;
    double firstLineIndent = 0;
    double spaceBefore = 0; // points
    double spaceAfter = 0;
    bool spaceBeforeAuto = false;
    bool spaceAfterAuto = false;
    // Kept on one page with the paragraph that follows (KeepWithNext); in a
    // table cell it keeps the cell's row with what follows the row.
    bool keepWithNext = false;
    bool operator==(const ParagraphFormat&) const = default;
};

// One page set-up for the whole document. A new document is A4 portrait with
// the margins Word gives a new document here.
struct PageSetup {
    enum class Orientation { Portrait, Landscape };
    Orientation orientation = Orientation::Portrait;
    double shortSide = cm(21.0); // points
    double longSide = cm(29.7);
    double topMargin = cm(2.0);
    double bottomMargin = cm(2.0);
    double leftMargin = cm(3.0);
    double rightMargin = cm(1.5);
    double headerDistance = cm(1.25);
    double footerDistance = cm(1.25);

    double pageWidth() const { return orientation == Orientation::Portrait ? shortSide : longSide; }
    double pageHeight() const { return orientation == Orientation::Portrait ? longSide : shortSide; }
    double textWidth() const { return pageWidth() - leftMargin - rightMargin; }
    double textHeight() const { return pageHeight() - topMargin - bottomMargin; }
};

// Word's colour numbers: 0x00BBGGRR for a plain colour, or a theme colour
// (0xD0 in the top byte, the theme index, then darkening and lightening bytes),
// such as -603930625, background 1 darkened by 25 %. Only the two background
// and text theme colours are known here; another theme colour gives grey.
QColor wordColor(std::int32_t value);

} // namespace office
