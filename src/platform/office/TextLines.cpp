#include "platform/office/TextLines.h"

#include <algorithm>
#include <cmath>

namespace office {
namespace {

// A line as wide as its room fits, whatever the rounding of its sum.
constexpr double kTolerance = 0.01;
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
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& p = pieces[i];
        switch (p.kind) {
        case TextPiece::Kind::LineEnd:
            ++lines;
            used = blank = 0;
            empty = true;
            if (i + 1 < pieces.size())
                begins(i + 1);
            break;
        case TextPiece::Kind::Tab: {
            const double stop = tabStop > 0
                                    ? (std::floor((used + blank) / tabStop + kTolerance) + 1) * tabStop
                                    : used + blank;
            if (!empty && stop > fits) {
                ++lines;
                begins(i);
                used = tabStop > 0 ? tabStop : 0;
            } else {
                used = stop;
            }
            blank = 0;
            empty = false;
            break;
        }
        case TextPiece::Kind::Text: {
            if (!empty && used + blank + p.width <= fits) {
                used += blank + p.width;
            } else {
                if (!empty) {
                    ++lines;
                    begins(i);
                }
                // A piece wider than the line breaks at each line's end.
                double width = p.width;
                if (room > 0 && width > fits) {
                    const double whole = std::ceil(width / room - kTolerance / std::max(room, 1.0)) - 1;
                    lines += static_cast<int>(std::max(0.0, whole));
                    width -= whole * room;
                }
                used = width;
            }
            blank = p.blank;
            empty = false;
            break;
        }
        }
    }
    // The end of the last paragraph closes no line of its own.
    if (!pieces.empty() && pieces.back().kind == TextPiece::Kind::LineEnd)
        --lines;
    return std::max(lines, 1);
}

} // namespace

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
