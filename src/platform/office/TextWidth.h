#pragma once

#include "platform/office/TextLines.h"
#include "platform/office/WordFormat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace office {

// How wide text comes out in a document, in points, measured with the font
// the document names (or the one the system stands in for it with, as the
// office program does). Without a GUI application the width is estimated
// from the font size. One measurer keeps the metrics of the fonts it has met
// and the widths of the pieces it has measured.
class TextWidth {
public:
    // Where the characters stand. A document's text is laid out at their
    // own widths; a spreadsheet's cell at the screen's, each character's
    // advance a whole pixel at 96 dots an inch of a font sized in whole
    // pixels, as Calc lays out a cell to find its lines and its height.
    enum class Grid : std::uint8_t { Points, ScreenPixels };

    double of(const CharFormat& font, const QString& text, Grid grid = Grid::Points);
    // The same for a text its caller keeps the width of: not kept here.
    double once(const CharFormat& font, QStringView text, Grid grid = Grid::Points);
    // The height of one line of single-spaced text in `font`, as the word
    // processor sets it (`withGap`), or as a sheet's cell prints it.
    double lineHeight(const CharFormat& font, bool withGap = true);
    // A line of a spreadsheet's cell as Calc sets it: the font's ascender
    // and descender each in whole pixels, in points.
    double screenLineHeight(const CharFormat& font);

    // The text as pieces a line cannot break, with the places between them
    // where the office program may end a line (LineBreaks): after a blank,
    // after a hyphen, after a "\\" of a path, after the "/" and "?" of a link
    // where LibreOffice breaks it, never inside a time, a score or a sum with
    // a no-break space. Numbers joined by a dash are marked to be held whole;
    // a long piece comes with the parts it is cut into where a line is full.
    // A tab moves to the next tab stop; "\v", "\r", "\n" and "\r\n" end a
    // line, as a paragraph's end does.
    std::vector<TextPiece> pieces(const CharFormat& font, const QString& text, Grid grid = Grid::Points);
    // The widest of what a column must hold of it (heldPieces).
    double widestPiece(const CharFormat& font, const QString& text);

private:
    struct Face {
        std::shared_ptr<QFontMetricsF> metrics; // none: estimated
        double size = 0;
        bool bold = false;
        double pixels = 0;                       // ScreenPixels: the font's size in whole pixels; 0: points
        double ascent = 0, descent = 0, gap = 0; // once known
        QHash<QString, double> widths;
        QHash<char16_t, double> advances; // each character's, at kScale
        std::vector<double> listed;       // the same below kListed, -1 where not yet known
    };
    static constexpr char16_t kListed = 0x0500;
    Face& face(const CharFormat& font, Grid grid = Grid::Points);
    void knowLines(Face& face, const CharFormat& font);
    static double measure(Face& face, const QString& text); // kept for the next time
    static double measureNow(Face& face, QStringView text);
    // What measureNow makes of a text whose characters' advances sum to `advances`.
    static double widthOf(const Face& face, double advances);
    static double advance(Face& face, QChar c);
    QHash<QString, Face> m_faces;
    // The widths of a piece's characters (as measureNow gives them, and
    // their advances), kept from piece to piece.
    std::vector<double> m_each, m_advances;
    // The faces asked for last, in m_faces while it is not shared with a
    // copy and nothing has been added to it since.
    struct Last {
        Face* face = nullptr;
        CharFormat format;
        Grid grid = Grid::Points;
        Last() = default;
        Last(const Last&) {}
        Last& operator=(const Last&) {
            face = nullptr;
            return *this;
        }
    };
    std::array<Last, 4> m_recent;
    std::size_t m_nextRecent = 0;
};

// Where the links stand in `text`: from where, to where.
std::vector<std::pair<qsizetype, qsizetype>> links(const QString& text);

} // namespace office
