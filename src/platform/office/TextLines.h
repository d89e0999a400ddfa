#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace office {

// A piece of text that a line cannot break: what stands between two places
// where the office programs may end a line (TextWidth::pieces finds them).
// The blanks after a piece hang at a line's end and take room only before
// another piece on the same line.
struct TextPiece {
    enum class Kind : std::uint8_t {
        Text,
        Tab,     // moves on to the next tab stop
        LineEnd, // a line break, or the end of a paragraph
        // One character of the Text piece before it (whose `parts` they
        // are): where a piece wider than a whole line is cut, as the office
        // program cuts it, where the line is full.
        Part,
    };
    float width = 0; // points, or any unit the line's room is given in
    float blank = 0; // the blanks after it
    Kind kind = Kind::Text;
    // Pasted text: a piece of a link, or words joined by punctuation without
    // a blank ("г.Нижний", "Кубок,города"). It asks for no width of its own
    // and sets no text smaller: its column is as wide as the sharing makes
    // it, and a piece wider than that breaks where its lines end.
    bool pasted = false;
    // No line may end before it (a word after a tab, where the office
    // program lets no line end): where it does not fit, the line ends
    // before the tab, or the piece is cut.
    bool glued = false;
    // Glued with no place to end a line before it at all (a no-break space
    // after a tab): where the line cannot end before the tab either, the
    // piece is cut where the line is full.
    bool bound = false;
    // It and the piece after it are one number, the office program's break
    // between them notwithstanding ("2008-|2009", "345-|67-|89"): a column
    // is never made narrower than the two together.
    bool holdsNext = false;
    // It follows a "/": LibreOffice's break finder, asked for the place
    // before the first character that does not fit, gives the place after a
    // "/" only when the character after it fits too and no blank stands
    // within reach before it (see instead). Where it does not, the line
    // ends at the place before.
    bool afterSlash = false;
    std::uint16_t parts = 0; // how many Part entries follow it
    std::int32_t start = 0;  // where it begins in its text
    // After a "/": where its line does not hold it, LibreOffice ends the line
    // after the blank before it (at this piece), if one stands within reach,
    // whether or not its first character fits; not between a tab and the
    // word right after it, nor at the line's start (there the piece is cut
    // where the line is full). -1: here.
    std::int32_t instead = -1;
};

// What of a text a column must hold on one line: each piece, numbers joined
// by a dash as one, as wide as they print, and whether it is pasted text.
struct HeldPiece {
    double width = 0;
    bool pasted = false;
};
// `unit`: the widths counted in it, each piece's as a piece holds it.
std::vector<HeldPiece> heldPieces(const std::vector<TextPiece>& pieces, double unit = 1);

// The lines a text takes in a line `room` wide, as the office programs fill
// them: piece after piece while it fits; a piece wider than a whole line
// starts a line of its own and is cut where each line is full (between its
// parts; one without them, in lines of its width over the room). A
// paragraph takes at least one line, an empty one too. `tabStop`: the
// distance between tab stops.
int lineCount(const std::vector<TextPiece>& pieces, double room, double tabStop = 35.4);

// The room past which no line of the text breaks: its longest line
// unbroken. In this room or any wider the text takes the lines it takes in
// the widest.
double unbrokenRoom(const std::vector<TextPiece>& pieces, double tabStop = 35.4);

// What of a text its lines must hold: its pieces' widths together, blanks
// aside (a piece that may be cut into its parts, the less of its own width
// and theirs), and its widest piece or part.
struct TextBulk {
    double width = 0;
    double widest = 0;
};
TextBulk bulkOf(const std::vector<TextPiece>& pieces);

// The fewest lines any text of that bulk takes in a line `room` wide: where
// no piece is wider than the room, as many as its width fills (no line
// holds more of it than the room); else one. Never more than lineCount.
inline int leastLines(const TextBulk& bulk, double room) {
    if (room <= 0 || room < bulk.widest)
        return 1;
    // A little more room than a line holds, whatever the rounding of its sum.
    const double lines = std::ceil(bulk.width / (room + 0.01) - 1e-9);
    return lines > 1 ? static_cast<int>(lines) : 1;
}

// The pieces that begin each line, as lineCount fills them.
std::vector<std::size_t> lineStarts(const std::vector<TextPiece>& pieces, double room, double tabStop = 35.4);

// The least room in which the text takes no more lines than it does in
// `room`: the room may narrow to it and no line is added. At most `room`.
double tightRoom(const std::vector<TextPiece>& pieces, double room, double tabStop = 35.4);

// The least room above `room` at which the text takes fewer lines, or 0
// when no room does (its lines end where its paragraphs do).
double nextFewerLines(const std::vector<TextPiece>& pieces, double room, double tabStop = 35.4);

} // namespace office
