#include "platform/office/TextLines.h"

#include <algorithm>
#include <cmath>

namespace office {
namespace {

// A line as wide as its room fits, whatever the rounding of its sum.
constexpr double kTolerance = 1e-3;
// Rooms are found to this much.
constexpr double kPrecision = 0.05;

// The room past which no line of the text breaks: its longest line unbroken.
double unbrokenRoom(const std::vector<TextPiece>& pieces, double tabStop) {
    double widest = 0, used = 0, blank = 0;
    for (const TextPiece& p : pieces) {
        switch (p.kind) {
        case TextPiece::Kind::LineEnd:
            widest = std::max(widest, used);
            used = blank = 0;
            break;
        case TextPiece::Kind::Tab:
            used = tabStop > 0 ? (std::floor((used + blank) / tabStop + kTolerance) + 1) * tabStop : used;
            blank = 0;
            break;
        case TextPiece::Kind::Text:
            used += blank + p.width;
            blank = p.blank;
            break;
        case TextPiece::Kind::Part:
            break;
        }
    }
    return std::max(widest, used);
}

} // namespace

namespace {

// Fills the lines, telling `begins` the piece that begins each line after the first.
template <typename F>
int fill(const std::vector<TextPiece>& pieces, double room, double tabStop, F&& begins) {
    const double fits = room + kTolerance;
    int lines = 1;
    double used = 0;  // the line's text, without its hanging blanks
    double blank = 0; // blanks after the last piece
    bool empty = true;
    // The last place on the line where it may end, other than its start: a
    // piece that may not begin a line and does not fit goes back there.
    std::size_t lastBreak = 0;
    const std::size_t n = pieces.size();
    const auto newLine = [&](std::size_t at) {
        ++lines;
        begins(at);
        used = blank = 0;
        empty = true;
        lastBreak = 0;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const TextPiece& p = pieces[i];
        switch (p.kind) {
        case TextPiece::Kind::Part:
            break;
        case TextPiece::Kind::LineEnd:
            if (i + 1 < n)
                newLine(i + 1);
            else
                ++lines;
            break;
        case TextPiece::Kind::Tab: {
            const double stop = tabStop > 0
                                    ? (std::floor((used + blank) / tabStop + kTolerance) + 1) * tabStop
                                    : used + blank;
            if (!empty && stop > fits) {
                newLine(i);
                used = tabStop > 0 ? tabStop : 0;
            } else {
                if (!empty)
                    lastBreak = i;
                used = stop;
            }
            blank = 0;
            empty = false;
            break;
        }
        case TextPiece::Kind::Text: {
            if (!empty && used + blank + p.width <= fits) {
                used += blank + p.width;
                if (!p.glued)
                    lastBreak = i;
            } else if (!empty && p.glued && lastBreak > 0) {
                // It may not begin a line: the line ends where it last may.
                const std::size_t at = lastBreak;
                newLine(at);
                i = at - 1;
                continue;
            } else {
                if (!empty)
                    newLine(i);
                double width = p.width;
                if (width > fits && p.parts > 0) {
                    // Cut where each line is full, a character at least a line.
                    width = 0;
                    double hanging = 0;
                    for (std::size_t k = i + 1; k <= i + p.parts && k < n; ++k) {
                        const TextPiece& c = pieces[k];
                        if (width > 0 && c.width > 0 && width + hanging + c.width > fits) {
                            ++lines;
                            begins(k);
                            width = hanging = 0;
                        }
                        if (c.width > 0) {
                            width += hanging + c.width;
                            hanging = 0;
                        }
                        hanging += c.blank;
                    }
                } else if (room > 0 && width > fits) {
                    const double whole = std::ceil(width / room - kTolerance / std::max(room, 1.0)) - 1;
                    lines += static_cast<int>(std::max(0.0, whole));
                    width -= whole * room;
                }
                used = width;
            }
            blank = p.blank;
            empty = false;
            i += p.parts;
            break;
        }
        }
    }
    return std::max(lines, 1);
}

} // namespace

std::vector<HeldPiece> heldPieces(const std::vector<TextPiece>& pieces) {
    std::vector<HeldPiece> out;
    bool joins = false; // the piece before holds this one
    float blank = 0;    // the blanks after the piece before
    for (const TextPiece& p : pieces) {
        if (p.kind == TextPiece::Kind::Part)
            continue;
        if (p.kind != TextPiece::Kind::Text) {
            joins = false;
            continue;
        }
        if (joins) {
            out.back().width += blank + p.width;
            out.back().pasted = out.back().pasted && p.pasted;
        } else {
            out.push_back({p.width, p.pasted});
        }
        joins = p.holdsNext;
        blank = p.blank;
    }
    return out;
}

int lineCount(const std::vector<TextPiece>& pieces, double room, double tabStop) {
    return fill(pieces, room, tabStop, [](std::size_t) {});
}

std::vector<std::size_t> lineStarts(const std::vector<TextPiece>& pieces, double room, double tabStop) {
    std::vector<std::size_t> starts{0};
    fill(pieces, room, tabStop, [&](std::size_t i) { starts.push_back(i); });
    return starts;
}

double tightRoom(const std::vector<TextPiece>& pieces, double room, double tabStop) {
    const int lines = lineCount(pieces, room, tabStop);
    double low = 0, high = std::min(room, unbrokenRoom(pieces, tabStop));
    if (lineCount(pieces, high, tabStop) > lines)
        return room;
    while (high - low > kPrecision) {
        const double middle = (low + high) / 2;
        (lineCount(pieces, middle, tabStop) <= lines ? high : low) = middle;
    }
    return high;
}

double nextFewerLines(const std::vector<TextPiece>& pieces, double room, double tabStop) {
    const int lines = lineCount(pieces, room, tabStop);
    double high = unbrokenRoom(pieces, tabStop);
    if (high <= room || lineCount(pieces, high, tabStop) >= lines)
        return 0;
    double low = room;
    while (high - low > kPrecision) {
        const double middle = (low + high) / 2;
        (lineCount(pieces, middle, tabStop) < lines ? high : low) = middle;
    }
    return high;
}

} // namespace office
