#include "platform/office/SheetFit.h"

#include "platform/office/SheetUnits.h"
#include "platform/office/TableFit.h"
#include "platform/office/TextWidth.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <deque>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

namespace office {

namespace {

using namespace sheetunits;

// What a number's column adds to its digits as Calc lays them out: with
// the padding a column has over its text's room, some 2.7 pt to spare.
constexpr double kNumberPadding = 0.4;
// What a column's width loses to its cell's margins when its lines are
// filled: Calc's margins take less than its padding adds (see Cuts::characters).
constexpr double kLineMargin = 0;
// A4 less Excel's side margins of 0.7 inch, standing, in points (lying:
// kLandscapeRoom).
constexpr double kPortraitRoom = 595.3 - 2 * 0.7 * 72;
// A4 less Excel's top and bottom margins of 0.75 inch, standing and lying.
constexpr double kPortraitHeight = 841.9 - 2 * 0.75 * 72;
constexpr double kLandscapeHeight = 595.3 - 2 * 0.75 * 72;
// LibreOffice draws a column 6 % wider than Excel prints it: its unit is the
// digit of Calibri's stand-in, 5.56 pt, where Excel takes a whole 7 pixels,
// 5.25 pt. It fits a sheet to its page's width by the columns so drawn, at
// the whole percent that holds them, and on a sheet of several pages tries
// 2 % less, which it keeps where that spares a page at the foot.
constexpr double kDrawnWider = 1.06;
constexpr double kFootStep = 0.98;
// A larger zoom may make a sheet take this much more paper than its area alone would.
constexpr double kAreaSlack = 1.1;
// The widths tried between the largest zoom and the least, each this much wider.
constexpr double kZoomStep = 1.04;

// The font a cell's text is drawn in.
CharFormat fontOf(const CellStyle& style) {
    CharFormat font;
    if (!style.fontName.isEmpty())
        font.name = style.fontName;
    font.setSize(style.fontSize > 0 ? style.fontSize : kDefaultSize);
    font.bold = style.bold;
    font.italic = style.italic;
    return font;
}

// One measurer for the fits of this thread: it keeps the fonts' widths.
TextWidth& measurer() {
    thread_local TextWidth measure;
    return measure;
}

bool isDateFormat(const QString& format) {
    bool quoted = false;
    bool bracket = false;
    for (QChar c : format) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        else if (!quoted && !bracket && QStringLiteral("dDmMyYhHsS").contains(c))
            return true;
    }
    return false;
}

double widestOnOnePage() {
    // The least whole percent that, 2 % less, still prints at kLeastZoom.
    const double percent = std::ceil(Worksheet::kLeastZoom * 100 / kFootStep - 1e-9);
    return kLandscapeRoom / kDrawnWider / (percent / 100);
}

// The columns' width in characters whose printed width (see printedWidthOf) is `points`.
double charactersFor(double points, int columns) {
    return std::max(0.0, (points / 0.75 - 5.0 * columns) / 7);
}

// Calc, which prints the sheets, finds a cell's lines and its row's
// optimal height by laying the text out on the screen (TextWidth's
// ScreenPixels) in the room its column leaves (calcRoom); its lines are
// whole pixels apart, with 1.5 pt about them. A text asks of a column a
// character for each 96.8 % of 5.55 pt it is wide. Measured against Calc's
// optimal heights over random texts, fonts and widths.
constexpr double kCalcCharacter = 5.55 * 0.968;
constexpr double kCalcAbout = 1.5;
// Calc's tab stops in a cell: every 7.2 mm from its line's start.
constexpr double kCalcTab = 7.2 / 25.4 * 72;
// A line holding a tab, as Calc weighs whether it fits (see oneLine).
constexpr double kCalcTabbedLine = 1.12;

// The room for a cell's text in a column `width` characters wide, points.
// Calc lays a cell's text out in whole pixels of the screen: about 2.7 %
// more of them than the column's printed pixels, less four for its margins
// (found where Calc ends the line of words of every width about the room,
// in columns 5 to 67 characters wide); a text fits while it ends within the
// last of them.
double calcRoom(double width) {
    constexpr double kPixel = 0.75;
    const double printed = std::round(Worksheet::printedWidthOf(width) / kPixel);
    return (std::floor(1.0272 * printed - 4.039) + 1) * kPixel - 0.01;
}

// Where a line ends in a run of blanks, Calc keeps on it the blanks that fit
// and one more, and the rest begin the next line (taking their room there,
// so that a word that does not fit beside them leaves them on a line of
// their own): each blank of a run after the first stands as a piece of no
// width of its own, its room hanging after it like a blank's.
std::vector<TextPiece> blankByBlank(std::vector<TextPiece> pieces, const QString& text) {
    // Blanks as the pieces' (a no-break space is none).
    const auto blankAt = [&](qsizetype at) {
        return at >= 0 && at < text.size() && text[at].isSpace() && text[at] != QChar(0x00A0);
    };
    std::vector<TextPiece> out;
    out.reserve(pieces.size());
    std::vector<std::int32_t> movedTo(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        movedTo[i] = static_cast<std::int32_t>(out.size());
        out.push_back(pieces[i]);
        const TextPiece& p = pieces[i];
        // (Blanks alone at a line's start hold all but their last.)
        if (p.kind != TextPiece::Kind::Text || p.blank <= 0 || (p.width > 0 && blankAt(p.start)))
            continue;
        // The run ends where the next piece begins (its Part entries apart).
        std::size_t next = i + 1 + p.parts;
        for (std::size_t k = i + 1; k < next && k < pieces.size(); ++k)
            movedTo[k] = static_cast<std::int32_t>(out.size() + (k - i - 1));
        for (std::size_t k = i + 1; k < next && k < pieces.size(); ++k)
            out.push_back(pieces[k]);
        const qsizetype end = next < pieces.size() ? pieces[next].start : text.size();
        qsizetype first = end;
        while (first > p.start && blankAt(first - 1))
            --first;
        const qsizetype count = end - first;
        if (count >= 2) {
            const auto each = static_cast<float>(p.blank / static_cast<double>(count));
            out[static_cast<std::size_t>(movedTo[i])].blank = each;
            for (qsizetype k = first + 1; k < end; ++k) {
                TextPiece blank;
                blank.start = static_cast<std::int32_t>(k);
                blank.blank = each;
                out.push_back(blank);
            }
        }
        i = next - 1;
    }
    for (TextPiece& p : out)
        if (p.instead >= 0 && static_cast<std::size_t>(p.instead) < movedTo.size())
            p.instead = movedTo[static_cast<std::size_t>(p.instead)];
    return out;
}

// A cell's text as Calc cuts it into pieces, in points.
std::vector<TextPiece> calcPieces(const CellStyle& style, const QString& text) {
    std::vector<TextPiece> pieces = measurer().pieces(fontOf(style), text, TextWidth::Grid::ScreenPixels);
    // Where a piece wider than its line is cut, Calc takes a no-break
    // space's room on the line like any character's.
    for (TextPiece& p : pieces) {
        if (p.kind == TextPiece::Kind::Part && p.width == 0 && p.blank > 0 && p.start < text.size() &&
            text[p.start] == QChar(0x00A0))
            std::swap(p.width, p.blank);
        // Unlike the word processor, Calc ends a line right after a tab,
        // and the blanks after a tab hang at the end of its line.
        p.glued = p.bound = false;
        if (p.kind == TextPiece::Kind::Text && p.start > 0 && p.start < text.size() &&
            text[p.start - 1] == QLatin1Char('\t') && text[p.start] == QLatin1Char(' ')) {
            p.blank += p.width;
            p.width = 0;
        }
    }
    return blankByBlank(std::move(pieces), text);
}

} // namespace

double SheetFit::lineHeight(const CellStyle& style) {
    return measurer().screenLineHeight(fontOf(style));
}

double SheetFit::printedLineHeight(const CellStyle& style) {
    // A little over the font's own: on paper Calc sets the lines by the
    // font's ascender and descender, not in the screen's whole pixels.
    return measurer().lineHeight(fontOf(style), false) * 1.01;
}

double SheetFit::heightOf(const CellStyle& style, int lines) {
    return heightOf(style, lines, lineHeight(style));
}

double SheetFit::heightOf(const CellStyle& style, int lines, double lineHeight) {
    return std::max(standardHeight(style), std::max(lines, 1) * lineHeight + kCalcAbout);
}

double SheetFit::standardHeight(const CellStyle& style) {
    return kStandardHeight * (style.fontSize > 0 ? style.fontSize : kDefaultSize) / kDefaultSize;
}

double SheetFit::widthOf(const CellStyle& style, const QString& text) {
    double widest = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest =
            std::max(widest, measurer().of(fontOf(style), line.toString(), TextWidth::Grid::ScreenPixels));
    return widest / kCalcCharacter;
}

namespace {

// A text's width on one line, points; -1 where it holds a line end. Calc
// asks whether a cell's text fits on one line before it lays it out, and
// there a tab takes no room of its own but makes the whole line about a
// tenth wider (measured against Calc's optimal heights: 6 % to 11 %); a
// text that does not fit is laid out with its tab stops (kCalcTab).
// Its caller keeps it: most of a sheet's texts stand in one row.
double oneLine(const CellStyle& style, const QString& text) {
    if (text.contains(QLatin1Char('\n')))
        return -1;
    if (!text.contains(QLatin1Char('\t')))
        return measurer().once(fontOf(style), text, TextWidth::Grid::ScreenPixels);
    QString without = text;
    without.remove(QLatin1Char('\t'));
    return kCalcTabbedLine * measurer().once(fontOf(style), without, TextWidth::Grid::ScreenPixels);
}

// The lines of a text `measured` wide on one line (see oneLine) in a column
// `width` characters wide; `cut` gives its pieces (calcPieces) where a line
// does not hold it whole.
template <typename Cut> int linesOf(double measured, double width, Cut&& cut) {
    const double room = calcRoom(width);
    if (measured >= 0 && measured <= room)
        return 1;
    return lineCount(cut(), room, kCalcTab);
}

// The texts of one fit, each in its style once: a sheet holds the same
// names, sections and notes row after row, and each is weighed at every
// zoom tried. A text is found by its place, looked up once a cell.
class Cuts {
public:
    // `texts`: about how many texts the sheet holds.
    explicit Cuts(std::size_t texts) : m_places(std::bit_ceil(std::max<std::size_t>(2 * texts, 16)), 0) {}
    struct Cut {
        const CellStyle* style = nullptr;
        QString text;
        std::size_t hash = 0;
        // On one line: its width, points (-1: it holds a line end).
        double measured = -1;
        double natural = 0;  // its widest line, characters
        double linkless = 0; // the same without its links, characters
        bool lineEnd = false;
        std::vector<TextPiece> points, characters;
        bool cut = false, inCharacters = false;
    };
    // The place of `text` in `style`, measured when first met.
    std::size_t find(const CellStyle& style, const QString& text) {
        const std::size_t hash = qHash(text, reinterpret_cast<std::uintptr_t>(&style));
        const std::size_t mask = m_places.size() - 1;
        std::size_t at = hash & mask;
        for (; m_places[at] != 0; at = (at + 1) & mask) {
            const Cut& known = m_cuts[m_places[at] - 1];
            if (known.hash == hash && known.style == &style && known.text == text)
                return m_places[at] - 1;
        }
        if (2 * (m_cuts.size() + 1) > m_places.size()) {
            grow();
            return find(style, text);
        }
        m_places[at] = m_cuts.size() + 1;
        Cut& cut = m_cuts.emplace_back();
        cut.style = &style;
        cut.text = text;
        cut.hash = hash;
        cut.lineEnd = text.contains(QLatin1Char('\n'));
        cut.measured = oneLine(style, text);
        cut.natural = cut.measured >= 0 ? cut.measured / kCalcCharacter : SheetFit::widthOf(style, text);
        cut.linkless = cut.natural;
        const auto inText = links(text);
        if (!inText.empty()) {
            QString around = text;
            for (auto l = inText.rbegin(); l != inText.rend(); ++l)
                around.remove(l->first, l->second - l->first);
            cut.linkless = SheetFit::widthOf(style, around);
        }
        return m_cuts.size() - 1;
    }
    const Cut& operator[](std::size_t at) const { return m_cuts[at]; }
    std::size_t size() const { return m_cuts.size(); }
    // As Calc cuts it, in points.
    const std::vector<TextPiece>& points(std::size_t at) {
        Cut& cut = m_cuts[at];
        if (!cut.cut) {
            cut.cut = true;
            cut.points = calcPieces(*cut.style, cut.text);
        }
        return cut.points;
    }
    // In characters of a column's width: a column `w` wide holds a little
    // over `w` of them (its padding less the cell's margins), which the
    // sharing keeps to spare for the rounding of the width to whole pixels.
    const std::vector<TextPiece>& characters(std::size_t at) {
        Cut& cut = m_cuts[at];
        if (!cut.inCharacters) {
            cut.inCharacters = true;
            cut.characters = inCharacters(points(at));
        }
        return cut.characters;
    }
    // What a column must hold of it (heldPieces), in characters: most texts
    // are asked this alone, and are not kept in characters for it.
    std::vector<HeldPiece> held(std::size_t at) {
        if (m_cuts[at].inCharacters)
            return heldPieces(m_cuts[at].characters);
        return heldPieces(points(at), kCalcCharacter);
    }
    // Its lines in a column `width` characters wide.
    int lines(std::size_t at, double width) {
        return linesOf(m_cuts[at].measured, width,
                       [&]() -> const std::vector<TextPiece>& { return points(at); });
    }

private:
    static std::vector<TextPiece>& inCharacters(std::vector<TextPiece>& pieces) {
        for (TextPiece& p : pieces) {
            p.width = static_cast<float>(p.width / kCalcCharacter);
            p.blank = static_cast<float>(p.blank / kCalcCharacter);
        }
        return pieces;
    }
    static std::vector<TextPiece> inCharacters(const std::vector<TextPiece>& pieces) {
        std::vector<TextPiece> out = pieces;
        inCharacters(out);
        return out;
    }
    void grow() {
        m_places.assign(2 * m_places.size(), 0);
        const std::size_t mask = m_places.size() - 1;
        for (std::size_t k = 0; k < m_cuts.size(); ++k) {
            std::size_t at = m_cuts[k].hash & mask;
            while (m_places[at] != 0)
                at = (at + 1) & mask;
            m_places[at] = k + 1;
        }
    }
    std::deque<Cut> m_cuts; // stays where it is as it grows
    std::vector<std::size_t> m_places; // by hash: a text's place in m_cuts, one on; 0: none
};

} // namespace

int SheetFit::lines(const CellStyle& style, const QString& text, double width) {
    return linesOf(oneLine(style, text), width, [&] { return calcPieces(style, text); });
}

SheetFit::Result SheetFit::fit(const Worksheet& s) {
    Result out;
    const int rowCount = static_cast<int>(s.m_rows.size());
    int n = s.columnCount();
    n = std::max(n, static_cast<int>(s.m_widths.size()));
    for (const auto& [c, rows] : s.m_fitted)
        n = std::max(n, c);

    std::vector<bool> lineRow(static_cast<size_t>(rowCount) + 1, false);
    for (const auto& [first, last] : s.m_lines)
        for (int r = first; r <= std::min(last, rowCount); ++r)
            lineRow[static_cast<size_t>(r)] = true;
    std::vector<bool> autoRow(static_cast<size_t>(rowCount) + 1, false);
    std::vector<bool> fittedRow(static_cast<size_t>(rowCount) + 1, false); // autoFitRows
    for (const auto& [first, last] : s.m_rowFits)
        for (int r = first; r <= std::min(last, rowCount); ++r)
            autoRow[static_cast<size_t>(r)] = fittedRow[static_cast<size_t>(r)] = true;

    // The cells that count: in a fitted column, those it counted when fitted;
    // elsewhere every number and every text that wraps. A text that does not
    // wrap in a column of a set width runs over or is cut: it asks nothing.
    struct Counted {
        int row, column;
        const CellStyle* style;
        std::size_t text; // a text's place in `cuts`
        bool isText;      // a text, not a number or a truth value
        bool wraps;
        double natural; // its widest line, characters
    };
    Cuts cuts(s.m_texts.size());
    std::vector<Counted> counted;
    std::vector<std::vector<size_t>> byColumn(static_cast<size_t>(n) + 1);
    std::vector<std::size_t> wrapsIn(static_cast<size_t>(n) + 1, 0); // by column: its cells that wrap
    std::vector<double> natural(static_cast<size_t>(n) + 1, 0.0);
    const auto fitted = [&](int c) { return s.m_fitted.count(c) > 0; };
    std::vector<const std::vector<int>*> snapshot(static_cast<size_t>(n) + 1, nullptr);
    struct NumberKey {
        std::uint32_t style;
        std::uint64_t value;
        bool operator==(const NumberKey&) const = default;
    };
    struct NumberHash {
        std::size_t operator()(const NumberKey& k) const {
            return std::hash<std::uint64_t>()(k.value * 31 + k.style);
        }
    };
    std::unordered_map<NumberKey, double, NumberHash> numberWidths;
    for (const auto& [c, rows] : s.m_fitted)
        snapshot[static_cast<size_t>(c)] = &rows;
    for (int r = 1; r <= rowCount; ++r) {
        const Worksheet::Row& row = s.m_rows[static_cast<size_t>(r - 1)];
        if (row.hidden || lineRow[static_cast<size_t>(r)])
            continue;
        for (int c = 1; c <= static_cast<int>(row.cells.size()); ++c) {
            const Worksheet::Cell& cell = row.cells[static_cast<size_t>(c - 1)];
            if (cell.type == Worksheet::Type::Empty)
                continue;
            if (!s.m_merges.empty() && s.inMultiColumnMerge(r, c))
                continue;
            const std::vector<int>* rows = snapshot[static_cast<size_t>(c)];
            if (rows && !std::binary_search(rows->begin(), rows->end(), r))
                continue;
            const CellStyle& style = s.m_styles[cell.style];
            Counted k{r, c, &style, 0, cell.type == Worksheet::Type::Text, false, 0};
            switch (cell.type) {
            case Worksheet::Type::Empty:
                break;
            case Worksheet::Type::Text:
                k.text = cuts.find(style, s.m_texts[cell.index]);
                k.wraps = rows || style.wrap;
                k.natural = cuts[k.text].natural;
                break;
            case Worksheet::Type::Boolean:
                k.natural = widthOf(style, QStringLiteral("ИСТИНА"));
                break;
            case Worksheet::Type::Number:
            case Worksheet::Type::Formula: {
                const double value = cell.type == Worksheet::Type::Number
                                         ? cell.number
                                         : const_cast<Worksheet&>(s).formulaValue(cell.index).value_or(0);
                // A sheet repeats its sums and counts row after row: each
                // number of a style is written out and measured once.
                const auto [known, added] = numberWidths.try_emplace(
                    NumberKey{cell.style, std::bit_cast<std::uint64_t>(value)}, 0.0);
                if (added) {
                    QString shown;
                    if (isDateFormat(style.numberFormat))
                        shown = style.numberFormat.contains(QLatin1Char('h'))
                                    ? QStringLiteral("00.00.0000 00:00:00")
                                    : QStringLiteral("00.00.0000");
                    else if (style.numberFormat.contains(QLatin1String("0.00")))
                        shown = QString::number(value, 'f', 2);
                    else
                        shown = QString::number(value, 'g', 11);
                    known->second = widthOf(style, shown);
                }
                k.natural = known->second;
                break;
            }
            }
            // A link asks its column for no width: the column is as wide as
            // the text around it makes it, and the link breaks where it may.
            const double own =
                cell.type == Worksheet::Type::Text && k.wraps ? cuts[k.text].linkless : k.natural;
            natural[static_cast<size_t>(c)] = std::max(natural[static_cast<size_t>(c)], padded(own));
            byColumn[static_cast<size_t>(c)].push_back(counted.size());
            if (k.wraps && fitted(c))
                autoRow[static_cast<size_t>(r)] = true;
            wrapsIn[static_cast<size_t>(c)] += k.wraps ? 1 : 0;
            counted.push_back(std::move(k));
        }
    }

    // The last column holding something a row prints: those after it hold
    // only what hidden rows (a collapsed group's) hold.
    int shown = 0;
    for (const Counted& k : counted)
        shown = std::max(shown, k.column);
    const auto hiddenWidth = [&](const std::vector<double>& w) {
        double points = 0;
        for (int c = shown + 1; shown > 0 && c <= static_cast<int>(w.size()); ++c)
            points += Worksheet::printedWidthOf(w[static_cast<size_t>(c - 1)]);
        return points;
    };
    // Each column's own width: as set, or as fitted (its widest line, up
    // to a readable width), or the standard.
    std::vector<double> own(static_cast<size_t>(n), kStandardWidth);
    for (int c = 1; c <= n; ++c) {
        const size_t i = static_cast<size_t>(c - 1);
        if (fitted(c))
            own[i] = byColumn[static_cast<size_t>(c)].empty()
                         ? kStandardWidth
                         : std::min(natural[static_cast<size_t>(c)], Worksheet::kReadableWidth);
        else if (c <= static_cast<int>(s.m_widths.size()) && s.m_widths[i] >= 0)
            own[i] = s.m_widths[i];
    }
    // Its widest piece: the cells that fit their column on one line have
    // none wider than that, and need measuring only where the column may
    // narrow below them.
    // A cell that is not a wrapping text is one piece.
    const auto onePiece = [&](size_t k) {
        const Counted& cell = counted[k];
        if (cell.isText) {
            // A text that does not wrap, in a column of a set width, runs
            // over or is cut where its column ends: it keeps what it shows.
            return static_cast<float>(std::min(
                cell.natural, (own[static_cast<size_t>(cell.column - 1)] - kFitPadding) / kExcelNarrower));
        }
        // Digits need less room than a text: a number shows whole with a
        // little to spare.
        return static_cast<float>((cell.natural + kNumberPadding - kFitPadding) / kExcelNarrower);
    };
    const auto wrapsText = [&](size_t k) {
        return counted[k].isText && counted[k].wraps;
    };
    // Each column's pieces, of pasted text and the others apart, with the
    // padding a piece needs to print whole: the widest, as many as count.
    // A text that stands in many rows of a column is weighed there once.
    const auto widestOf = [](std::vector<double>& widths) {
        std::sort(widths.begin(), widths.end(), std::greater<>());
        widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
        if (widths.size() > 48)
            widths.resize(48);
    };
    std::vector<int> weighedIn(cuts.size(), 0); // the last column a text was weighed in
    std::vector<std::vector<double>> pieceWidths, linkWidths, setWidths;
    for (int c = 1; c <= n; ++c) {
        std::vector<double> plain, pasted;
        for (const size_t k : byColumn[static_cast<size_t>(c)]) {
            if (!wrapsText(k)) {
                plain.push_back(padded(onePiece(k)));
                continue;
            }
            if (std::exchange(weighedIn[counted[k].text], c) == c)
                continue;
            for (const HeldPiece& p : cuts.held(counted[k].text))
                (p.pasted ? pasted : plain).push_back(padded(p.width));
        }
        widestOf(plain);
        widestOf(pasted);
        pieceWidths.push_back(std::move(plain));
        linkWidths.push_back(std::move(pasted));
        // A width its builder set is not narrowed to print the sheet one
        // page wide: over pages across it keeps it.
        setWidths.push_back(pieceWidths.back());
        const size_t i = static_cast<size_t>(c - 1);
        if (!fitted(c) && c <= static_cast<int>(s.m_widths.size()) && s.m_widths[i] >= 0)
            setWidths.back().push_back(own[i]);
    }

    // How the sheet prints: one page wide at the zoom its own widths take,
    // never under the least zoom, its pieces that the page cannot hold even
    // so let break; over pages across where neither its own widths nor its
    // pieces (and the widths its builder set) fit one page at the least zoom.
    const auto printed = [](const std::vector<double>& w) {
        double points = 0;
        for (const double width : w)
            points += Worksheet::printedWidthOf(width);
        return points;
    };
    const double ownWidth = std::accumulate(own.begin(), own.end(), 0.0);
    double total = ownWidth;
    double widestTotal = ownWidth; // the width at the least zoom
    bool acrossPages = false;
    out.setup = Worksheet::PrintSetup{};
    std::vector<double> least = TableFit::leastOf(pieceWidths, {});
    if (s.m_printed) {
        out.setup.a4 = true;
        out.setup.pagesWide = 1;
        out.setup.titles = {s.m_titles.firstRow, s.m_titles.lastRow, 0, 0};
        // A hair less than the page holds: LibreOffice rounds each column.
        const double widest = charactersFor(widestOnOnePage(), n) * 0.99;
        const std::vector<double> set = TableFit::leastOf(setWidths, {});
        if (printed(own) > widestOnOnePage() && std::accumulate(set.begin(), set.end(), 0.0) > widest) {
            // Over pages across, every piece is held, pasted text too: no
            // page's width is shared.
            acrossPages = true;
            least = set;
            for (size_t c = 0; c < least.size(); ++c)
                for (const double w : linkWidths[c])
                    least[c] = std::max(least[c], w);
        } else {
            // The sheet prints at the largest zoom, down to the least, at
            // which no more pieces break than at the least: a piece no zoom
            // holds beside the others breaks however the sheet prints and
            // sets the zoom no smaller; pasted text asks for no width.
            const auto count = [&](double width) {
                const std::vector<int> b = TableFit::breaking(pieceWidths, width);
                return std::accumulate(b.begin(), b.end(), 0);
            };
            const int fewest = count(widest);
            double narrow = std::min(ownWidth, widest), wide = widest;
            if (count(narrow) > fewest) {
                while (wide - narrow > 0.05) {
                    const double middle = (narrow + wide) / 2;
                    (count(middle) > fewest ? narrow : wide) = middle;
                }
                narrow = wide;
            }
            total = std::min(std::max(ownWidth, narrow), widest);
            widestTotal = widest;
            least = TableFit::leastOf(pieceWidths, TableFit::breaking(pieceWidths, narrow));
        }
    } else {
        least = TableFit::leastOf(pieceWidths, TableFit::breaking(pieceWidths, ownWidth));
    }

    // The heading rows every page repeats.
    double titleRows = 0;
    for (int r = s.m_titles.firstRow; r >= 1 && r <= std::min(s.m_titles.lastRow, rowCount); ++r)
        titleRows += s.m_rows[static_cast<size_t>(r - 1)].height.value_or(kStandardHeight);
    // The rule: the width shared where the rows come out shortest.
    const auto sharing = [&](const std::vector<double>& preferred, double width) {
        TableFit::Table table;
        table.preferred = preferred;
        table.least = least;
        table.pad.assign(static_cast<size_t>(n), kLineMargin);
        table.total = std::max(width, 0.0);
        // A text of a style is one cell of the table wherever it stands:
        // the rows that hold it are told apart by their places.
        std::vector<int> cellOf(counted.size(), -1);
        std::vector<int> modelOf(cuts.size(), -1);
        for (size_t k = 0; k < counted.size(); ++k) {
            const Counted& cell = counted[k];
            if (!cell.wraps || !autoRow[static_cast<size_t>(cell.row)])
                continue;
            if (cell.natural + kLineMargin <= least[static_cast<size_t>(cell.column - 1)] &&
                !cuts[cell.text].lineEnd)
                continue; // one line at any width the column may take
            if (modelOf[cell.text] >= 0) {
                cellOf[k] = modelOf[cell.text];
                continue;
            }
            TableFit::Cell model;
            model.pieces = cuts.characters(cell.text);
            model.tabStop = kCalcTab / kCalcCharacter;
            model.lineHeight = lineHeight(*cell.style);
            model.fixed = standardHeight(*cell.style) - model.lineHeight;
            cellOf[k] = modelOf[cell.text] = static_cast<int>(table.cells.size());
            table.cells.push_back(std::move(model));
        }
        std::vector<int> rowOf(static_cast<size_t>(rowCount) + 1, -1);
        for (size_t k = 0; k < counted.size(); ++k) {
            if (cellOf[k] < 0)
                continue;
            const int r = counted[k].row;
            if (rowOf[static_cast<size_t>(r)] < 0) {
                rowOf[static_cast<size_t>(r)] = static_cast<int>(table.rows.size());
                TableFit::Row row;
                row.cells.assign(static_cast<size_t>(n), -1);
                table.rows.push_back(std::move(row));
            }
            TableFit::Row& row = table.rows[static_cast<size_t>(rowOf[static_cast<size_t>(r)])];
            row.cells[static_cast<size_t>(counted[k].column - 1)] = cellOf[k];
        }
        return table;
    };
    std::vector<double> widths;
    if (acrossPages) {
        out.setup.pagesWide = 0;
        out.setup.overThenDown = true;
        const bool names = s.m_titles.firstColumn > 0 &&
                           printed(std::vector<double>(own.begin() + s.m_titles.firstColumn - 1,
                                                       own.begin() + std::min(s.m_titles.lastColumn, n))) <=
                               kLandscapeRoom / 2;
        if (names) {
            out.setup.titles.firstColumn = s.m_titles.firstColumn;
            out.setup.titles.lastColumn = s.m_titles.lastColumn;
        }
        double room = kLandscapeRoom;
        if (names)
            for (int c = s.m_titles.firstColumn; c <= std::min(s.m_titles.lastColumn, n); ++c)
                room -= Worksheet::printedWidthOf(
                    std::max(own[static_cast<size_t>(c - 1)], least[static_cast<size_t>(c - 1)]));
        const double widest = std::floor((room / kWiderElsewhere / 0.75 - 5) / 7);
        widths.resize(static_cast<size_t>(n));
        for (int c = 1; c <= n; ++c) {
            const size_t i = static_cast<size_t>(c - 1);
            widths[i] = std::max(own[i], std::min(least[i], std::max(widest, own[i])));
            // A text too tall for the tallest row widens its column as far as
            // it must, up to what a page holds beside the name columns. The
            // widths tried are no narrower than its own: a text on one line
            // there is so at each, and each text of the column is weighed once.
            std::vector<std::size_t> texts;
            bool oneLineTooTall = false;
            if (widths[i] < widest && wrapsIn[static_cast<size_t>(c)] > 0) {
                const double ownRoom = calcRoom(widths[i]);
                for (const size_t k : byColumn[static_cast<size_t>(c)]) {
                    const Counted& cell = counted[k];
                    if (!cell.wraps || !autoRow[static_cast<size_t>(cell.row)])
                        continue;
                    const Cuts::Cut& text = cuts[cell.text];
                    if (text.measured >= 0 && text.measured <= ownRoom)
                        oneLineTooTall = oneLineTooTall || heightOf(*text.style, 1) > kMaxHeight;
                    else
                        texts.push_back(cell.text);
                }
                std::sort(texts.begin(), texts.end());
                texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
            }
            const auto fitsRows = [&](double width) {
                if (oneLineTooTall)
                    return false;
                for (const std::size_t t : texts)
                    if (heightOf(*cuts[t].style, cuts.lines(t, width)) > kMaxHeight)
                        return false;
                return true;
            };
            if (widths[i] < widest && !fitsRows(widths[i])) {
                double low = widths[i], high = widest;
                if (fitsRows(high)) {
                    while (high - low > 0.1) {
                        const double middle = (low + high) / 2;
                        (fitsRows(middle) ? high : low) = middle;
                    }
                }
                widths[i] = std::ceil(high * 10 - 1e-6) / 10;
            }
        }
        // Their width together shared by the rule, the name columns that
        // every page repeats kept as they are, no column wider than a page.
        TableFit::Table table = sharing(widths, std::accumulate(widths.begin(), widths.end(), 0.0));
        for (int c = 1; c <= n; ++c) {
            const size_t i = static_cast<size_t>(c - 1);
            const bool name = names && c >= s.m_titles.firstColumn && c <= s.m_titles.lastColumn;
            table.least[i] = name ? widths[i] : std::min(table.least[i], widths[i]);
            // A name column printed on every page gains nothing by more
            // width: what it took would be taken from every page.
            if (name)
                for (TableFit::Row& row : table.rows)
                    row.cells[i] = -1;
        }
        table.tallest = std::clamp((kLandscapeHeight - titleRows) / 2, kStandardHeight, kMaxHeight);
        // Weighed without pasted text: a link takes no room from the others.
        for (TableFit::Cell& cell : table.cells)
            cell.pieces.erase(std::remove_if(cell.pieces.begin(), cell.pieces.end(),
                                             [](const TextPiece& p) { return p.pasted; }),
                              cell.pieces.end());
        const std::vector<double> shared = TableFit::share(table);
        for (size_t i = 0; i < widths.size() && i < shared.size(); ++i)
            widths[i] = std::floor(std::min(shared[i], std::max(widest, widths[i])) * 100 + 1e-6) / 100;
    } else {
        // The sheet at `width` characters: its columns at least as wide as
        // the pieces that width holds, the width shared by the rule, and the
        // paper it takes printed one page wide at the zoom the width gives.
        struct Shared {
            std::vector<double> least, widths;
            double zoom = 1, pages = 0;
        };
        const std::vector<double> leastAtTotal = least;
        double visibleRows = 0;
        for (int r = 1; r <= rowCount; ++r)
            if (!s.m_rows[static_cast<size_t>(r - 1)].hidden && !lineRow[static_cast<size_t>(r)])
                visibleRows += s.m_rows[static_cast<size_t>(r - 1)].height.value_or(kStandardHeight);
        // `bound`: the paper no sharing at that width takes less of, its
        // rows each at their least, not shared.
        const auto shareAt = [&](double width, bool bound = false) {
            Shared at;
            least = s.m_printed ? TableFit::leastOf(pieceWidths, TableFit::breaking(pieceWidths, width))
                                : leastAtTotal;
            TableFit::Table table = sharing(own, width);
            double page = kPortraitHeight;
            if (s.m_printed) {
                // Rows over half a page are cut at the page's foot (see
                // below): the width goes first where it spares a row that.
                const double printedTotal = 5.25 * table.total + 3.75 * n;
                const bool lying = (printedTotal - hiddenWidth(own)) * kDrawnWider > kPortraitRoom;
                at.zoom =
                    std::min(1.0, (lying ? kLandscapeRoom : kPortraitRoom) / (printedTotal * kDrawnWider));
                page = lying ? kLandscapeHeight : kPortraitHeight;
                table.tallest = std::clamp((page / at.zoom - titleRows) / 2, kStandardHeight, kMaxHeight);
            }
            if (!bound)
                at.widths = TableFit::share(table);
            if (s.m_printed) {
                double height = visibleRows;
                const std::vector<double> heights =
                    bound ? TableFit::leastHeights(table) : TableFit::rowHeights(table, at.widths);
                for (const double h : heights)
                    height += std::min(h, table.tallest) - kStandardHeight;
                at.pages = height * at.zoom / page;
            }
            at.least = least;
            return at;
        };
        // The zoom is chosen together with the sharing: the largest, down to
        // the least, at which the sheet shared at it takes no more than a
        // tenth more paper (and a quarter of a page, which no short sheet
        // counts) than at the least zoom, grown by the ratio of the zooms
        // squared (a larger print costs paper in proportion to its area at
        // best; one that costs more than that in wrapped lines is not worth
        // them).
        //
        // The widths tried step by 4 % from the sheet's own to the widest;
        // fewer pages come with the wider ones, so the first that holds the
        // rule is found by halving the steps, each sharing made once.
        Shared chosen;
        if (s.m_printed && total < widestTotal - 0.05) {
            std::vector<double> tried{total};
            while (tried.back() < widestTotal)
                tried.push_back(std::min(tried.back() * kZoomStep, widestTotal));
            std::vector<std::optional<Shared>> made(tried.size());
            const auto at = [&](std::size_t k) -> Shared& {
                if (!made[k])
                    made[k] = shareAt(tried[k]);
                return *made[k];
            };
            // The least zoom's paper is shared for only where its bound
            // leaves the rule undecided.
            const std::size_t last = tried.size() - 1;
            std::optional<Shared> leastBound;
            const auto holds = [&](std::size_t k) {
                const Shared& shared = at(k);
                const auto within = [&](const Shared& least60) {
                    const double ratio = shared.zoom / std::max(least60.zoom, 1e-6);
                    return shared.pages <= least60.pages * ratio * ratio * kAreaSlack + 0.25;
                };
                if (!made[last]) {
                    if (!leastBound)
                        leastBound = shareAt(tried[last], true);
                    if (within(*leastBound))
                        return true;
                }
                return within(at(last));
            };
            // The sheet's own width first: most sheets take no more paper
            // at it than the rule allows.
            std::size_t low = 1, high = last; // `high` holds it
            if (holds(0))
                high = 0;
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                if (holds(middle))
                    high = middle;
                else
                    low = middle + 1;
            }
            chosen = std::move(at(high));
        } else {
            chosen = shareAt(total);
        }
        least = chosen.least;
        widths = chosen.widths;
        for (double& w : widths)
            w = std::floor(w * 100 + 1e-6) / 100;
    }
    out.widths = widths;
    // A row no taller than half a page, below the heading rows that every
    // page repeats: a page is never left more than half empty for a row that
    // does not fit below the others (a sheet's row never breaks), and what a
    // longer text does not hold is cut at the row's foot.
    double tallest = kMaxHeight;
    if (s.m_printed) {
        // Columns that hold nothing but what hidden rows hold print empty:
        // they decide no orientation.
        out.setup.landscape = (printed(widths) - hiddenWidth(widths)) * kDrawnWider > kPortraitRoom;
        const double page = out.setup.landscape ? kLandscapeHeight : kPortraitHeight;
        const double zoom = acrossPages
                                ? 1.0
                                : std::min(1.0, (out.setup.landscape ? kLandscapeRoom : kPortraitRoom) /
                                                    (printed(widths) * kDrawnWider));
        tallest = std::clamp((page / zoom - titleRows) / 2, kStandardHeight, kMaxHeight);
    }

    // The rows' heights at those widths, and the texts that now wrap: the
    // hidden rows' too, which show so when their group is opened.
    std::vector<double> needed(static_cast<size_t>(rowCount) + 1, 0.0);
    std::vector<double> standard(static_cast<size_t>(rowCount) + 1, kStandardHeight);
    std::vector<double> pitchOf(static_cast<size_t>(rowCount) + 1, printedLineHeight(CellStyle{}));
    // A counted cell's lines from what the counting found of it (the
    // counted cells stand in the order of the rows and columns).
    std::size_t next = 0;
    const auto linesAt = [&](int r, int c, const CellStyle& style, const QString& text, double width) {
        while (next < counted.size() &&
               (counted[next].row < r || (counted[next].row == r && counted[next].column < c)))
            ++next;
        if (next == counted.size() || counted[next].row != r || counted[next].column != c ||
            !counted[next].isText)
            return cuts.lines(cuts.find(style, text), width);
        return cuts.lines(counted[next].text, width);
    };
    // Each style's lines, on the screen and on paper, found once.
    std::vector<std::pair<double, double>> linesIn(s.m_styles.size(), {-1.0, 0.0});
    const auto linesOfStyle = [&](std::uint32_t index) -> const std::pair<double, double>& {
        std::pair<double, double>& found = linesIn[index];
        if (found.first < 0)
            found = {lineHeight(s.m_styles[index]), printedLineHeight(s.m_styles[index])};
        return found;
    };
    const double plainPitch = printedLineHeight(CellStyle{});
    for (int r = 1; r <= rowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (lineRow[i] && !fittedRow[i])
            continue;
        const Worksheet::Row& row = s.m_rows[i - 1];
        double lowest = kStandardHeight;
        std::vector<std::pair<int, int>> wrapping; // column, lines
        double need = 0;
        double linePitch = plainPitch;
        for (int c = 1; c <= static_cast<int>(row.cells.size()); ++c) {
            const Worksheet::Cell& cell = row.cells[static_cast<size_t>(c - 1)];
            const CellStyle& style = s.m_styles[cell.style];
            if (cell.type != Worksheet::Type::Empty || style.fontSize > 0)
                lowest = std::max(lowest, standardHeight(style));
            if (cell.type != Worksheet::Type::Text || (!s.m_merges.empty() && s.inMultiColumnMerge(r, c)))
                continue;
            const std::vector<int>* rows = snapshot[static_cast<size_t>(c)];
            const bool counts = rows && std::binary_search(rows->begin(), rows->end(), r);
            if (!counts && !style.wrap)
                continue;
            if (counts)
                autoRow[i] = true;
            const int count = linesAt(r, c, style, s.m_texts[cell.index], widths[static_cast<size_t>(c - 1)]);
            if (count > 1 && !style.wrap)
                wrapping.emplace_back(c, count);
            const auto& [screenLine, printedLine] = linesOfStyle(cell.style);
            const double h = heightOf(style, count, screenLine);
            if (h > need) {
                need = h;
                linePitch = printedLine;
            }
        }
        if (!autoRow[i])
            continue;
        for (const auto& [c, count] : wrapping)
            out.wrapped.emplace_back(r, c);
        standard[i] = lowest;
        needed[i] = std::max(lowest, need);
        pitchOf[i] = linePitch;
    }
    // A wrapped text merged across columns takes the lines it needs there.
    for (const Worksheet::Merge& m : s.m_merges) {
        if (m.row1 != m.row2 || m.column1 == m.column2 || m.row1 > rowCount ||
            !fittedRow[static_cast<size_t>(m.row1)])
            continue;
        const Worksheet::Cell* cell = s.find(m.row1, m.column1);
        if (!cell || cell->type != Worksheet::Type::Text || !s.m_styles[cell->style].wrap)
            continue;
        double width = 0;
        for (int c = m.column1; c <= std::min(m.column2, n); ++c)
            width += widths[static_cast<size_t>(c - 1)];
        width += (m.column2 - m.column1) * 5.0 / 7;
        const CellStyle& style = s.m_styles[cell->style];
        const int count = cuts.lines(cuts.find(style, s.m_texts[cell->index]), width);
        needed[static_cast<size_t>(m.row1)] =
            std::max(needed[static_cast<size_t>(m.row1)], heightOf(style, count));
    }
    for (int r = 1; r <= rowCount; ++r) {
        const size_t i = static_cast<size_t>(r);
        if (!autoRow[i])
            continue;
        double need = needed[i];
        if (need > tallest) {
            // Cut between two lines: the spreadsheet draws every line that
            // begins inside its row, over the row below if need be, and the
            // lines begin at the row's top one after another, as far apart
            // as they print.
            need = std::max(1.0, std::floor(tallest / pitchOf[i] + 1e-9)) * pitchOf[i];
        }
        const bool taller = need > standard[i] + 0.01;
        if (fittedRow[i])
            out.heights.emplace_back(r, taller ? std::optional<double>(need) : std::nullopt);
        else if (taller && need > s.m_rows[i - 1].height.value_or(0))
            out.heights.emplace_back(r, need);
        if (taller)
            out.fromTop.push_back(r);
    }
    return out;
}

} // namespace office
