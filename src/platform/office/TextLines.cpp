#include "platform/office/TextLines.h"

#include <algorithm>
#include <cmath>

namespace office {
namespace {

// A line as wide as its room fits, whatever the rounding of its sum.
constexpr double kTolerance = 1e-3;
// Rooms are found to this much.
constexpr double kPrecision = 0.05;

} // namespace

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

namespace {

// Fills the lines, telling `begins` the piece that begins each line after
// the first, as LibreOffice fills them: it finds the first character that
// does not fit and asks its line-break finder for the place before it.
template <typename F>
int fill(const std::vector<TextPiece>& pieces, double room, double tabStop, F&& begins) {
    const double fits = room + kTolerance;
    int lines = 1;
    double used = 0;  // the line's text, without its hanging blanks
    double blank = 0; // blanks after the last piece
    bool empty = true;
    bool blanks = false; // a blank or a tab stands on the line
    std::size_t lineStart = 0;
    // The last place on the line where it may end, other than its start: a
    // piece that may not begin a line and does not fit goes back there.
    std::size_t lastBreak = 0;
    const std::size_t n = pieces.size();
    const auto newLine = [&](std::size_t at) {
        ++lines;
        begins(at);
        used = blank = 0;
        empty = true;
        blanks = false;
        lineStart = at;
        lastBreak = 0;
    };
    // Piece `i`'s characters from `used` on, a new line where each is full.
    const auto cut = [&](std::size_t i) {
        const TextPiece& p = pieces[i];
        double width = used;
        double hanging = empty ? 0 : blank;
        bool first = empty;
        for (std::size_t k = i + 1; k <= i + p.parts && k < n; ++k) {
            const TextPiece& c = pieces[k];
            if (!first && c.width > 0 && width + hanging + c.width > fits) {
                newLine(k);
                width = hanging = 0;
            }
            if (c.width > 0) {
                width += hanging + c.width;
                hanging = 0;
                first = false;
            }
            hanging += c.blank;
        }
        return width;
    };
    // A word right after a tab: Writer ends no line between them.
    const auto rightAfterTab = [&](std::size_t k) {
        return k > 0 && pieces[k - 1].kind == TextPiece::Kind::Tab &&
               pieces[k].start == pieces[k - 1].start + 1;
    };
    // Where the line ends for piece `i` after a "/" that does not fit, where
    // a blank stands before it on the line: after the blank, or where the
    // blank is a tab right before a word, before the tab (Writer ends no
    // line between them); 0 where the blank is not on the line.
    const auto afterBlank = [&](const TextPiece& p, std::size_t i) -> std::size_t {
        if (p.instead <= static_cast<std::int32_t>(lineStart) || static_cast<std::size_t>(p.instead) >= i)
            return 0;
        const auto at = static_cast<std::size_t>(p.instead);
        if (!rightAfterTab(at))
            return at;
        return lastBreak > lineStart ? lastBreak : 0;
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
            blanks = true;
            break;
        }
        case TextPiece::Kind::Text: {
            const double first = p.parts > 0 && i + 1 < n ? pieces[i + 1].width : p.width;
            // Where the line holds the piece's text up to a no-break space and
            // nothing but text before it, LibreOffice cuts the piece where the
            // line is full rather than end the line before it.
            double upToNoBreak = -1;
            if (!blanks && !empty && p.parts > 0) {
                double w = 0;
                for (std::size_t k = i + 1; k <= i + p.parts && k < n; ++k) {
                    if (pieces[k].width <= 0 && pieces[k].blank > 0) {
                        upToNoBreak = w + pieces[k].blank;
                        break;
                    }
                    w += pieces[k].width;
                }
            }
            if (!empty && used + blank + p.width <= fits) {
                used += blank + p.width;
                if (!p.glued)
                    lastBreak = i;
            } else if (const std::size_t at = !empty ? afterBlank(p, i) : 0; at > 0) {
                // After a "/" LibreOffice ends the line after the blank
                // before, whether or not the character after the "/" fits.
                newLine(at);
                i = at - 1;
                continue;
            } else if (!empty && p.afterSlash &&
                       (p.instead < 0 || rightAfterTab(static_cast<std::size_t>(p.instead))) &&
                       lastBreak > 0 && used + blank + first > fits) {
                // Not even its first character fits: the line does not end
                // after the "/", but where it last may before it.
                const std::size_t back = lastBreak;
                newLine(back);
                i = back - 1;
                continue;
            } else if (!empty && p.glued && lastBreak > 0) {
                // It may not begin a line: the line ends where it last may.
                const std::size_t back = lastBreak;
                newLine(back);
                i = back - 1;
                continue;
            } else if (!empty && p.bound && p.parts > 0) {
                used = cut(i);
            } else if (!empty && p.instead >= 0 && used + blank + first <= fits) {
                // The blank before the "/" stands before the line (or is the
                // tab right before its word): the piece is cut where the line
                // is full.
                used = p.parts > 0 ? cut(i) : used + blank + p.width;
            } else if (upToNoBreak >= 0 && used + blank + upToNoBreak <= fits) {
                used = cut(i);
            } else {
                if (!empty)
                    newLine(i);
                double width = p.width;
                if (width > fits && p.parts > 0) {
                    // Cut where each line is full, a character at least a line.
                    width = cut(i);
                } else if (room > 0 && width > fits) {
                    const double whole = std::ceil(width / room - kTolerance / std::max(room, 1.0)) - 1;
                    lines += static_cast<int>(std::max(0.0, whole));
                    width -= whole * room;
                }
                used = width;
            }
            blank = p.blank;
            if (blank > 0)
                blanks = true;
            empty = false;
            i += p.parts;
            break;
        }
        }
    }
    return std::max(lines, 1);
}

} // namespace

std::vector<HeldPiece> heldPieces(const std::vector<TextPiece>& pieces, double unit) {
    const auto in = [unit](float width) { return unit == 1 ? width : static_cast<float>(width / unit); };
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
            out.back().width += blank + in(p.width);
            out.back().pasted = out.back().pasted && p.pasted;
        } else {
            out.push_back({in(p.width), p.pasted});
        }
        joins = p.holdsNext;
        blank = in(p.blank);
    }
    return out;
}

TextBulk bulkOf(const std::vector<TextPiece>& pieces) {
    TextBulk bulk;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const TextPiece& p = pieces[i];
        if (p.kind == TextPiece::Kind::Part)
            bulk.widest = std::max(bulk.widest, static_cast<double>(p.width));
        if (p.kind != TextPiece::Kind::Text)
            continue;
        bulk.widest = std::max(bulk.widest, static_cast<double>(p.width));
        double parts = 0;
        for (std::size_t k = i + 1; k <= i + p.parts && k < pieces.size(); ++k)
            parts += pieces[k].width;
        bulk.width += p.parts > 0 ? std::min(static_cast<double>(p.width), parts) : p.width;
    }
    return bulk;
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
