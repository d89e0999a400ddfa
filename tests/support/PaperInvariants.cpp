#include "support/PaperInvariants.h"

#include "platform/office/SheetFit.h"
#include "platform/office/TextLines.h"
#include "platform/office/TextWidth.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"
#include "support/PrintedFolder.h"
#include "support/SchoolDocuments.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>

namespace paper {

namespace {

// --- what the checks share ------------------------------------------------------

// Measured widths and line heights differ from the office program's by a
// little: a piece counts as held only with this much to spare (a share of its
// width, and points).
constexpr double kSpareShare = 0.02;
constexpr double kSparePoints = 0.5;
// The tallest row a sheet keeps, points (Excel's 409).
constexpr double kTallestSheetRow = 409;
// A cell's border drawn across a table is longer than this, points.
constexpr double kLeastRule = 20;
// A line of a sheet's cell as Excel and the program count it: 15 pt at 11 pt.
constexpr double kSheetLine = 15.0 / 11.0;
// Calc lays a cell's text out on the screen in 96.8 % of its column (as
// wide as LibreOffice prints it at 100 %) less 2.9 pt of margins, its lines
// in whole pixels with 1.5 pt about them: measured against its optimal
// heights (tests/platform/office/test_LibreOfficeMeasure).
constexpr double kCalcColumn = 0.968 * 5.55 / 5.5645;
constexpr double kCalcMargins = 2.9;
constexpr double kCalcAbout = 1.5;

office::TextWidth& metrics() {
    static office::TextWidth widths;
    return widths;
}

// A cell's text with the font of each character, and where its characters
// stand: at their own widths in a Word document, in a sheet's cell as Calc
// lays it out on the screen to find its lines.
struct Text {
    QString text;
    std::vector<office::CharFormat> font;
    office::TextWidth::Grid grid = office::TextWidth::Grid::Points;
};

Text textOf(const WordCell& cell) {
    Text t;
    for (const Paragraph& p : cell.paragraphs) {
        if (&p != &cell.paragraphs.front()) {
            t.text += QLatin1Char('\n');
            t.font.push_back(t.font.empty() ? office::CharFormat{} : t.font.back());
        }
        t.text += p.text;
        t.font.insert(t.font.end(), p.font.begin(), p.font.end());
    }
    return t;
}

Text textOf(const SheetEntry& cell) {
    return {cell.text, std::vector<office::CharFormat>(size_t(cell.text.size()), cell.font),
            office::TextWidth::Grid::ScreenPixels};
}

office::CharFormat grown(office::CharFormat font, double points) {
    if (points != 0)
        font.setSize(font.size() + points);
    return font;
}

// The width of text[from, from + length) in its fonts, each `grow` points larger.
double widthOf(const Text& t, qsizetype from, qsizetype length, double grow = 0) {
    double width = 0;
    qsizetype start = from;
    for (qsizetype i = from + 1; i <= from + length; ++i) {
        if (i == from + length || !(t.font[size_t(i)] == t.font[size_t(start)])) {
            width += metrics().of(grown(t.font[size_t(start)], grow), t.text.mid(start, i - start), t.grid);
            start = i;
        }
    }
    return width;
}

bool held(double width, double room) {
    return width * (1 + kSpareShare) + kSparePoints <= room;
}

QString shortened(QString text, int most = 40) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
    text = text.simplified();
    return text.size() > most ? text.left(most - 1) + QChar(0x2026) : text;
}

QString points(double value) {
    return QString::number(value, 'f', 1);
}

// Where the links of a text stand.
std::vector<std::pair<qsizetype, qsizetype>> linksIn(const QString& text) {
    static const QRegularExpression link(QStringLiteral("(?:https?|ftp)://\\S+"));
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (auto m = link.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        out.emplace_back(match.capturedStart(), match.capturedEnd());
    }
    return out;
}

// The row of a Word table at an id, or none (a print that its file does not explain).
const WordRow* wordRowAt(const WordLayout& layout, const CellId& id) {
    if (id.table < 0 || size_t(id.table) >= layout.tables.size())
        return nullptr;
    const WordTable& t = layout.tables[size_t(id.table)];
    return size_t(id.row) < t.rows.size() ? &t.rows[size_t(id.row)] : nullptr;
}

// The cell of a Word table at an id, or none.
const WordCell* wordCellAt(const WordLayout& layout, const CellId& id) {
    if (id.table < 0 || size_t(id.table) >= layout.tables.size())
        return nullptr;
    const WordTable& t = layout.tables[size_t(id.table)];
    if (size_t(id.row) >= t.rows.size() || size_t(id.cell) >= t.rows[size_t(id.row)].cells.size())
        return nullptr;
    return &t.rows[size_t(id.row)].cells[size_t(id.cell)];
}

const SheetEntry* sheetCellAt(const SheetLayout& sheet, const CellId& id) {
    return sheet.at(id.row, id.cell);
}

// The room between a cell's margins: its grid columns' width.
double innerWidth(const WordTable& table, const WordCell& cell) {
    double width = 0;
    for (int c = cell.column; c < cell.column + cell.span && c < int(table.grid.size()); ++c)
        width += table.grid[size_t(c)];
    return width - cell.marginLeft - cell.marginRight;
}

double widestColumn(const WordTable& table) {
    double widest = 0, widestAny = 0;
    for (const WordRow& row : table.rows)
        for (const WordCell& cell : row.cells) {
            widestAny = std::max(widestAny, innerWidth(table, cell));
            if (cell.span == 1)
                widest = std::max(widest, innerWidth(table, cell));
        }
    return widest > 0 ? widest : widestAny;
}

double widestColumn(const SheetLayout& sheet) {
    double widest = 0;
    for (int c = 1; c <= sheet.lastColumn; ++c)
        widest = std::max(widest, columnPoints(sheet.width(c)) - 2 * kSheetCellPadding);
    return widest;
}

// A piece printed over two lines, where no line may break.
struct Broken {
    qsizetype start = 0, length = 0; // the piece
    qsizetype cut = 0;               // where the second line begins
    int page = 0;
};

// The words of letters of a cell that its print cut where no line may break.
// LibreOffice cuts a link where its line is full, wherever the link runs
// past it: a link asks no width and is not held whole.
std::vector<Broken> brokenPieces(const QString& text, const std::vector<Line>& lines,
                                 bool* aligned = nullptr) {
    std::vector<Broken> out;
    const Cuts cuts = cutsOf(text, lines);
    if (aligned)
        *aligned = cuts.aligned;
    if (cuts.before.empty())
        return out;
    const std::vector<Piece> all = pieces(text);
    const auto links = linksIn(text);
    for (size_t k = 0; k < cuts.before.size(); ++k) {
        const qsizetype at = cuts.before[k];
        if (at <= 0 || text[at - 1].isSpace() || mayBreakBefore(text, at))
            continue;
        for (const Piece& p : all) {
            if (p.start >= at || p.start + p.length <= at)
                continue;
            bool link = false;
            for (const auto& [from, to] : links)
                link = link || (p.start >= from && p.start + p.length <= to);
            if (!link && lettersOnly(QStringView(text).mid(p.start, p.length)))
                out.push_back({p.start, p.length, at, cuts.pages[k]});
        }
    }
    return out;
}

// Every cell of a print with its text, the room of its table's widest column
// and whether its lines may wrap.
struct CheckedCell {
    CellId id;
    Text text;
    double widest = 0; // the room of its table's widest column
    bool wraps = true;
    double room = 0; // its own
};

std::vector<CheckedCell> checkedCells(const Print& print) {
    std::vector<CheckedCell> out;
    if (print.word) {
        std::vector<double> widest;
        for (const WordTable& t : print.layout.tables)
            widest.push_back(widestColumn(t));
        for (const auto& [id, lines] : print.printed.cells) {
            if (const WordCell* cell = wordCellAt(print.layout, id))
                out.push_back({id, textOf(*cell), widest[size_t(id.table)], true,
                               innerWidth(print.layout.tables[size_t(id.table)], *cell)});
        }
    } else {
        const double widest = widestColumn(print.sheet);
        for (const auto& [id, lines] : print.printed.cells)
            if (const SheetEntry* cell = sheetCellAt(print.sheet, id); cell && cell->isText && !cell->merged)
                out.push_back({id, textOf(*cell), widest, cell->wrap,
                               columnPoints(print.sheet.width(cell->column)) - 2 * kSheetCellPadding});
    }
    return out;
}

QString where(const Print& print, const CellId& id) {
    if (print.word)
        return QStringLiteral("table %1, row %2, cell %3").arg(id.table + 1).arg(id.row + 1).arg(id.cell + 1);
    return QStringLiteral("row %1, column %2").arg(id.row).arg(id.cell);
}

// A row, and the beginning of its text.
QString whereRow(const Print& print, int table, int row) {
    QStringList texts;
    if (print.word) {
        if (size_t(table) < print.layout.tables.size() &&
            size_t(row) < print.layout.tables[size_t(table)].rows.size())
            for (const WordCell& c : print.layout.tables[size_t(table)].rows[size_t(row)].cells)
                if (!c.text().trimmed().isEmpty())
                    texts << c.text();
    } else {
        for (const SheetEntry& c : print.sheet.cells)
            if (c.row == row)
                texts << c.text;
    }
    const QString text = shortened(texts.join(QStringLiteral(" | ")), 50);
    if (print.word)
        return QStringLiteral("table %1, row %2 «%3»").arg(table + 1).arg(row + 1).arg(text);
    return QStringLiteral("row %1 «%2»").arg(row).arg(text);
}

// --- the sizes and the zoom as printed -------------------------------------------

// The smallest size a Word table's text is set at, points (0: no text).
double smallestSize(const Print& print, int table) {
    double smallest = 0;
    for (const WordRow& row : print.layout.tables.at(size_t(table)).rows)
        for (const WordCell& cell : row.cells)
            for (const Paragraph& p : cell.paragraphs)
                for (qsizetype i = 0; i < p.text.size(); ++i)
                    if (!p.text[i].isSpace() && (smallest == 0 || p.font[size_t(i)].size() < smallest))
                        smallest = p.font[size_t(i)].size();
    return smallest;
}

// The zoom a sheet printed at: the width of its cells' lines as printed
// against their width at full size (the middle of all, 0 when none printed).
double printedZoom(const Print& print) {
    std::vector<double> zooms;
    for (const auto& [id, lines] : print.printed.cells) {
        const SheetEntry* cell = sheetCellAt(print.sheet, id);
        // A link's lines print pieces that its written text measures
        // otherwise: the size is read from the other texts.
        if (!cell || !office::links(cell->text).empty())
            continue;
        for (const Line& l : lines) {
            const double full = metrics().of(cell->font, l.text.trimmed());
            if (full > 20)
                zooms.push_back((l.right - l.left) / full);
        }
    }
    if (zooms.empty())
        return 0;
    std::nth_element(zooms.begin(), zooms.begin() + long(zooms.size() / 2), zooms.end());
    return zooms[zooms.size() / 2];
}

// --- the measure of the sharings: a plain greedy fill of lines ---------------------

struct ModelParagraph {
    std::vector<std::pair<double, double>> pieces; // each piece's width and the blank after it
    std::vector<bool> breakAfter;                  // a line ends after the piece
    double lineHeight = 0;
    double spacing = 0;
};

struct ModelCell {
    int column = 0, span = 1;
    double margins = 0;
    double widest = 0; // its widest piece, points
    std::vector<ModelParagraph> paragraphs;
    double fixed = 0; // a picture's height
};

struct ModelRow {
    std::vector<ModelCell> cells;
    int row = 0;      // a sheet's, from 1
    double least = 0; // points
    bool exact = false;
    double cap = std::numeric_limits<double>::infinity();
};

struct Model {
    std::vector<double> widths; // as written, points
    std::vector<double> least;  // each column's widest piece and margins
    std::vector<ModelRow> rows;
    bool sharable = false; // the pieces fit the width with room to share
};

ModelParagraph modelParagraph(const Text& t, qsizetype from, qsizetype to, double spacing) {
    ModelParagraph p;
    p.spacing = spacing;
    const QString text = t.text.mid(from, to - from);
    const Text part{text, std::vector<office::CharFormat>(t.font.begin() + from, t.font.begin() + to),
                    t.grid};
    p.lineHeight = metrics().lineHeight(
        part.font.empty() ? (t.font.empty() ? office::CharFormat{} : t.font.front()) : part.font.front());
    for (const Piece& piece : pieces(text)) {
        const qsizetype end = piece.start + piece.length;
        qsizetype blankEnd = end;
        bool breaks = false;
        while (blankEnd < text.size() && text[blankEnd].isSpace()) {
            breaks = breaks || text[blankEnd] == QLatin1Char('\n');
            ++blankEnd;
        }
        const double blank = blankEnd > end ? widthOf(part, end, std::min(blankEnd, end + 1) - end) : 0;
        p.pieces.emplace_back(widthOf(part, piece.start, piece.length), blank);
        p.breakAfter.push_back(breaks);
    }
    return p;
}

// The widest number that its dashes join ("2008-2009", "345-67-89") in a
// text: the office program may break it after a dash, but the program holds
// it whole, and so does every sharing the checks compare with.
double widestNumber(const Text& t) {
    double widest = 0;
    if (t.font.empty())
        return widest;
    for (const office::HeldPiece& p : office::heldPieces(metrics().pieces(t.font.front(), t.text, t.grid)))
        if (!p.pasted)
            widest = std::max(widest, p.width);
    return widest;
}

ModelParagraph wholeLines(const ModelParagraph& p) {
    ModelParagraph whole = p;
    whole.pieces.clear();
    whole.breakAfter.clear();
    bool open = false;
    for (size_t i = 0; i < p.pieces.size(); ++i) {
        if (!open) {
            whole.pieces.emplace_back(0, 0);
            whole.breakAfter.push_back(false);
        }
        auto& [width, blank] = whole.pieces.back();
        width += blank + p.pieces[i].first;
        blank = p.pieces[i].second;
        open = !p.breakAfter[i];
        whole.breakAfter.back() = p.breakAfter[i];
    }
    return whole;
}

double cellHeight(const ModelCell& cell, double inner) {
    double height = 0;
    for (const ModelParagraph& p : cell.paragraphs) {
        int lines = 1;
        double x = 0;
        for (size_t i = 0; i < p.pieces.size(); ++i) {
            const auto [width, blank] = p.pieces[i];
            if (x > 0 && x + width > inner + 0.01) {
                ++lines;
                x = 0;
            }
            x += width + blank;
            if (p.breakAfter[i] && i + 1 < p.pieces.size()) {
                ++lines;
                x = 0;
            }
        }
        height += lines * p.lineHeight + p.spacing;
    }
    return std::max(height, cell.fixed);
}

// `cap`: no row counts taller (a sheet's row is cut at half a page).
double modelHeight(const Model& model, const std::vector<double>& widths,
                   double cap = std::numeric_limits<double>::infinity()) {
    double total = 0;
    for (const ModelRow& row : model.rows) {
        if (row.exact) {
            total += row.least;
            continue;
        }
        double height = row.least;
        for (const ModelCell& cell : row.cells) {
            double width = 0;
            for (int c = cell.column; c < cell.column + cell.span && c < int(widths.size()); ++c)
                width += widths[size_t(c)];
            height = std::max(height, cellHeight(cell, width - cell.margins));
        }
        total += std::min({height, row.cap, cap});
    }
    return total;
}

// The narrowest a column may be, points: its margins and a little.
constexpr double kNarrowestColumn = 6;

void settle(Model& model) {
    model.least.assign(model.widths.size(), kNarrowestColumn);
    for (const ModelRow& row : model.rows)
        for (const ModelCell& cell : row.cells)
            if (size_t(cell.column) < model.least.size())
                model.least[size_t(cell.column)] =
                    std::max(model.least[size_t(cell.column)],
                             cell.span == 1 ? cell.widest + cell.margins + 1 : cell.margins + 1);
    double least = 0, total = 0;
    for (size_t c = 0; c < model.widths.size(); ++c) {
        least += model.least[c];
        total += model.widths[c];
    }
    model.sharable = model.widths.size() > 1 && least < total - 1;
}

Model wordModel(const WordTable& table) {
    Model model;
    model.widths = table.grid;
    for (const WordRow& row : table.rows) {
        ModelRow r;
        r.least = row.height;
        r.exact = row.exact;
        for (const WordCell& cell : row.cells) {
            if (cell.continued)
                continue;
            ModelCell c;
            c.column = cell.column;
            c.span = cell.span;
            c.margins = cell.marginLeft + cell.marginRight;
            for (const Paragraph& p : cell.paragraphs) {
                const Text t{p.text, p.font};
                ModelParagraph m = modelParagraph(t, 0, p.text.size(), p.spaceBefore + p.spaceAfter);
                if (cell.noWrap) // each line one piece
                    m = wholeLines(m);
                for (const auto& [width, blank] : m.pieces)
                    c.widest = std::max(c.widest, width);
                c.widest = std::max({c.widest, p.picture.width(), widestNumber(t)});
                c.fixed += p.picture.height();
                c.paragraphs.push_back(std::move(m));
            }
            r.cells.push_back(std::move(c));
        }
        model.rows.push_back(std::move(r));
    }
    settle(model);
    return model;
}

// A sheet's table: its columns and its rows below the lines above it.
Model sheetModel(const SheetLayout& sheet) {
    Model model;
    for (int c = 1; c <= sheet.lastColumn; ++c)
        model.widths.push_back(columnPoints(sheet.width(c)) * kCalcColumn);
    std::map<int, ModelRow> rows;
    for (const SheetEntry& cell : sheet.cells) {
        if (cell.row < sheet.tableTop() || cell.merged || sheet.hidden.count(cell.row) ||
            sheet.width(cell.column) <= 0)
            continue;
        ModelRow& row = rows[cell.row];
        row.least = std::max(row.least, kSheetLine * cell.font.size());
        row.cap = kTallestSheetRow;
        ModelCell c;
        c.column = cell.column - 1;
        c.margins = kCalcMargins;
        const Text t = textOf(cell);
        if (cell.wrap && cell.isText) {
            ModelParagraph p = modelParagraph(t, 0, t.text.size(), kCalcAbout);
            p.lineHeight = metrics().screenLineHeight(cell.font);
            for (const auto& [width, blank] : p.pieces)
                c.widest = std::max(c.widest, width);
            c.widest = std::max(c.widest, widestNumber(t));
            c.paragraphs.push_back(std::move(p));
        } else {
            // A text that does not wrap, or a number, stands whole on one line.
            ModelParagraph p;
            p.lineHeight = metrics().screenLineHeight(cell.font);
            p.spacing = kCalcAbout;
            c.widest = widthOf(t, 0, t.text.size());
            p.pieces.emplace_back(0, 0);
            p.breakAfter.push_back(false);
            c.paragraphs.push_back(std::move(p));
        }
        row.cells.push_back(std::move(c));
    }
    for (auto& [r, row] : rows) {
        row.row = r;
        model.rows.push_back(std::move(row));
    }
    settle(model);
    return model;
}

// A small generator of its own, the same on every machine.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    double unit() { return (double(next() >> 11) + 0.5) / double(1ULL << 53); } // (0, 1)

private:
    quint64 m_state;
};

constexpr int kSharings = 200;
// The sharings of a Word table are printed when the measure finds the
// table's own widths this much taller than the shortest of them.
constexpr double kWorthPrinting = 1.05;

// Sharings of the model's width, every column at least its widest piece, the
// shortest first with their heights.
std::vector<std::pair<double, std::vector<double>>> randomSharings(const Model& model, quint64 seed) {
    std::vector<std::pair<double, std::vector<double>>> out;
    if (!model.sharable)
        return out;
    double total = 0, least = 0;
    for (size_t c = 0; c < model.widths.size(); ++c) {
        total += model.widths[c];
        least += model.least[c];
    }
    Random random(seed);
    for (int n = 0; n < kSharings; ++n) {
        // Shares drawn evenly over all the ways to share the room, every
        // other draw leaning towards few columns taking most.
        std::vector<double> share(model.widths.size());
        double sum = 0;
        for (double& s : share) {
            s = -std::log(random.unit());
            if (n % 2)
                s *= s;
            sum += s;
        }
        std::vector<double> widths(model.widths.size());
        for (size_t c = 0; c < widths.size(); ++c)
            widths[c] = model.least[c] + (total - least) * share[c] / sum;
        // A cell across columns keeps its widest piece too.
        bool whole = true;
        for (const ModelRow& row : model.rows)
            for (const ModelCell& cell : row.cells) {
                if (cell.span == 1)
                    continue;
                double width = 0;
                for (int c = cell.column; c < cell.column + cell.span && c < int(widths.size()); ++c)
                    width += widths[size_t(c)];
                whole = whole && width >= cell.widest + cell.margins;
            }
        if (whole)
            out.emplace_back(modelHeight(model, widths), std::move(widths));
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

QString widthsText(const std::vector<double>& widths) {
    QStringList texts;
    for (const double w : widths)
        texts << QString::number(w, 'f', 0);
    return texts.join(QLatin1Char('/'));
}

// --- the zoom a sheet prints at ---------------------------------------------------------

// A sheet printed one page wide: its rows shared and capped as the program's
// rule weighs them, at any zoom.
class SheetPaper {
public:
    explicit SheetPaper(const SheetLayout& sheet) : m_model(sheetModel(sheet)) {
        int lastRow = 0;
        for (const SheetEntry& cell : sheet.cells)
            lastRow = std::max(lastRow, cell.row);
        if (!sheet.heights.empty())
            lastRow = std::max(lastRow, sheet.heights.rbegin()->first);
        std::set<int> modelled;
        for (const ModelRow& row : m_model.rows)
            modelled.insert(row.row);
        for (int r = 1; r <= lastRow; ++r)
            if (!sheet.hidden.count(r) && !modelled.count(r))
                m_fixed += sheet.height(r);
        for (int r = sheet.titleRowFirst; r >= 1 && r <= sheet.titleRowLast; ++r)
            m_titles += sheet.height(r);
        const double printed = sheet.printedWidth();
        for (const double w : m_model.widths)
            m_perPoint += w;
        m_perPoint = printed > 0 ? m_perPoint / printed : 0;
        for (const double least : m_model.least)
            m_least += least;
    }
    const Model& model() const { return m_model; }
    // The model's width for a printed width, points.
    double modelWidth(double printed) const { return printed * m_perPoint; }
    double leastWidth() const { return m_least; }
    // The tallest row on a page of text `height` high at `zoom`: half of
    // what the rows every page repeats leave it.
    double tallest(double height, double zoom) const {
        return std::clamp((height / zoom - m_titles) / 2, kSheetLine * 11, kTallestSheetRow);
    }
    // Pages of text `height` high that the sheet takes at `zoom`, its
    // table's rows at `widths`.
    double pages(const std::vector<double>& widths, double zoom, double height) const {
        return (m_fixed + modelHeight(m_model, widths, tallest(height, zoom))) * zoom / height;
    }

private:
    Model m_model;
    double m_fixed = 0;    // the visible rows outside the table, points
    double m_titles = 0;   // the rows every page repeats
    double m_perPoint = 0; // the model's width of a printed point
    double m_least = 0;    // the columns' widest pieces together
};

// The least zoom the program prints a sheet one page wide at: the least
// whole percent that, 2 % less, still prints at 60 %; lying, its columns a
// hair narrower than that fills.
constexpr double kLeastSheetZoom = 0.62;
// Paper a larger zoom may take over the least zoom's, grown by the ratio of
// the zooms squared, and a quarter of a page that no short sheet counts.
constexpr double kAreaSlack = 1.1;
constexpr double kPageSlack = 0.25;

// The measure here and the program's may differ by a little: a sheet is
// found over the rule only beyond this share of the paper it allows.
constexpr double kZoomPaperSpare = 1.05;

// A sheet printed one page wide: the paper it takes at the zoom it prints
// at, and what the rule allows it there, pages.
struct ZoomPaper {
    double zoom = 0, pages = 0;
    double least = 0;   // at the least zoom, shared as the shortest random sharing
    double allowed = 0; // that grown by the ratio of the zooms squared, and the slack
};

// The rule: no zoom is taken at which the sheet, shared at it, takes more
// than a tenth more paper (and a quarter of a page) than at the least zoom,
// grown by the ratio of the zooms squared. Its rows at its own widths
// against the shortest of random sharings of the least zoom's width (which
// no sharing of the rule's makes shorter by much): none where the sheet does
// not print one page wide, or prints at the least zoom.
std::optional<ZoomPaper> zoomPaper(const SheetLayout& sheet) {
    // At the least zoom the rule has no smaller one to take.
    if (sheet.pagesWide != 1 || sheet.lastColumn < 1 || sheet.zoom() <= kLeastSheetZoom + 0.005)
        return std::nullopt;
    const SheetPaper paper(sheet);
    const Model& model = paper.model();
    if (model.rows.empty())
        return std::nullopt;
    const double lyingRoom = 841.9 - sheet.left - sheet.right;
    const double lyingHeight = 595.3 - sheet.top - sheet.bottom;
    const double leastTotal = paper.modelWidth(lyingRoom / kLeastSheetZoom * 0.99);
    if (leastTotal < paper.leastWidth())
        return std::nullopt;
    Model atLeast = model;
    double own = 0;
    for (const double w : model.widths)
        own += w;
    for (double& w : atLeast.widths)
        w *= leastTotal / own;
    settle(atLeast);
    ZoomPaper out;
    out.zoom = sheet.zoom();
    out.pages = paper.pages(model.widths, out.zoom, sheet.pageHeight - sheet.top - sheet.bottom);
    out.least = paper.pages(atLeast.widths, kLeastSheetZoom, lyingHeight);
    for (const auto& [h, widths] : randomSharings(atLeast, 53))
        out.least = std::min(out.least, paper.pages(widths, kLeastSheetZoom, lyingHeight));
    const double ratio = out.zoom / kLeastSheetZoom;
    out.allowed = out.least * ratio * ratio * kAreaSlack + kPageSlack;
    return out;
}

// The height a Word table prints, points: on each page it touches, from its
// first line's top to its last line's foot.
double printedHeight(const Printed& printed, int table) {
    std::map<int, std::pair<double, double>> extent;
    for (const auto& [id, lines] : printed.cells) {
        if (id.table != table)
            continue;
        for (const Line& l : lines) {
            auto [it, added] = extent.try_emplace(l.page, l.top, l.bottom);
            if (!added) {
                it->second.first = std::min(it->second.first, l.top);
                it->second.second = std::max(it->second.second, l.bottom);
            }
        }
    }
    double height = 0;
    for (const auto& [page, span] : extent)
        height += span.second - span.first;
    return height;
}

// The lowest line printed on a page, points from its top (0: none).
double lowestLine(const Printed& printed, int page) {
    double lowest = 0;
    for (const Line& l : printed.linesOn(page))
        lowest = std::max(lowest, l.bottom);
    return lowest;
}

QString firstWords(const Printed& printed, int page) {
    std::vector<Line> lines = printed.linesOn(page);
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    QStringList texts;
    for (const Line& l : lines) {
        if (texts.size() >= 3)
            break;
        texts << l.text.simplified();
    }
    return shortened(texts.join(QStringLiteral(" | ")), 80);
}

} // namespace

double Print::ownSize(int table) const {
    if (tableSizes.empty())
        return 0;
    return tableSizes[std::min(size_t(table), tableSizes.size() - 1)];
}

std::vector<Sharing> shortestSharings(const WordLayout& layout, int count, quint64 seed) {
    std::vector<Sharing> out(size_t(std::max(count, 0)));
    for (size_t t = 0; t < layout.tables.size(); ++t) {
        const Model model = wordModel(layout.tables[t]);
        const auto sharings = randomSharings(model, seed + t);
        // A table the measure finds about as short as its sharings make it
        // is not printed again: the prints stay few.
        if (sharings.empty() || modelHeight(model, model.widths) < kWorthPrinting * sharings.front().first)
            continue;
        for (size_t k = 0; k < out.size() && k < sharings.size(); ++k)
            out[k][int(t)] = sharings[k].second;
    }
    return out;
}

namespace {

// How much more `height` is than `best`, in percent: what a known
// departure's bound reads.
QString percentOver(double height, double best) {
    return QString::number((height / best - 1) * 100, 'f', 1);
}

} // namespace

// --- 1. words whole -------------------------------------------------------------

QStringList wordsWhole(const Print& print) {
    QStringList out;
    for (const CheckedCell& cell : checkedCells(print)) {
        if (!cell.wraps)
            continue;
        const std::vector<Line>& lines = print.printed.cells.at(cell.id);
        for (const Broken& b : brokenPieces(cell.text.text, lines)) {
            const double width = widthOf(cell.text, b.start, b.length);
            // A word the widest column could hold breaks nowhere.
            if (!held(width, cell.widest))
                continue;
            const QString piece = cell.text.text.mid(b.start, b.length);
            out << QStringLiteral(
                       "%1, page %2, %3: the word «%4|%5» broken over two lines (%6 pt; the widest "
                       "column holds %7 pt)")
                       .arg(print.name)
                       .arg(b.page)
                       .arg(where(print, cell.id), piece.left(b.cut - b.start), piece.mid(b.cut - b.start),
                            points(width), points(cell.widest));
        }
    }
    return out;
}

// --- 2. links take no room ---------------------------------------------------------

QStringList linksTakeNoRoom(const Print& print, const Print& variant) {
    QStringList out;
    if (print.printed.pageCount() > variant.printed.pageCount() + 1)
        out << QStringLiteral("%1: %2 pages with its links, %3 with each a short word (%4 % more)")
                   .arg(print.name)
                   .arg(print.printed.pageCount())
                   .arg(variant.printed.pageCount())
                   .arg(percentOver(print.printed.pageCount(), variant.printed.pageCount()));
    if (print.word) {
        for (size_t t = 0; t < print.layout.tables.size() && t < variant.layout.tables.size(); ++t) {
            const double with = smallestSize(print, int(t)), without = smallestSize(variant, int(t));
            if (with > 0 && without > 0 && with < without - 0.05)
                out << QStringLiteral(
                           "%1, table %2: its text printed at %3 pt with its links, at %4 pt with each "
                           "a short word")
                           .arg(print.name)
                           .arg(t + 1)
                           .arg(points(with), points(without));
        }
    } else {
        const double with = printedZoom(print), without = printedZoom(variant);
        if (with > 0 && without > 0 && with < without - 0.005)
            out << QStringLiteral("%1: printed at %2 % with its links, at %3 % with each a short word")
                       .arg(print.name)
                       .arg(qRound(with * 100))
                       .arg(qRound(without * 100));
    }
    // Every word the variant printed whole prints whole with the links.
    const auto brokenWords = [](const Print& p, const CellId& id, const Text& text) {
        QStringList broken;
        const auto found = p.printed.cells.find(id);
        if (found == p.printed.cells.end())
            return broken;
        for (const Broken& b : brokenPieces(text.text, found->second))
            broken << text.text.mid(b.start, b.length);
        return broken;
    };
    std::map<CellId, CheckedCell> inVariant;
    for (CheckedCell& c : checkedCells(variant))
        inVariant.emplace(c.id, std::move(c));
    for (const CheckedCell& cell : checkedCells(print)) {
        const auto other = inVariant.find(cell.id);
        if (other == inVariant.end() || !cell.wraps)
            continue;
        const QStringList before = brokenWords(variant, cell.id, other->second.text);
        QStringList pieceTexts;
        for (const Piece& p : pieces(other->second.text.text))
            pieceTexts << other->second.text.text.mid(p.start, p.length);
        for (const QString& word : brokenWords(print, cell.id, cell.text))
            if (!before.contains(word) && pieceTexts.contains(word))
                out << QStringLiteral("%1, %2: «%3» broken with the links, whole with each a short word")
                           .arg(print.name, where(print, cell.id), word);
    }
    return out;
}

// --- 3. no page of headings alone -----------------------------------------------------

QStringList noPageOfHeadingsAlone(const Print& print) {
    QStringList out;
    std::set<int> data, table, names;
    // A sheet's page over pages across: the rows its name columns print, and
    // the columns its heading row prints.
    std::map<int, std::set<int>> pageRows, pageColumns;
    for (const auto& [id, lines] : print.printed.cells) {
        if (print.word)
            break;
        for (const Line& l : lines) {
            if (print.sheet.isTitleColumn(id.cell) && id.row > print.sheet.titleRowLast)
                pageRows[l.page].insert(id.row);
            if (print.sheet.isTitleRow(id.row) && !print.sheet.isTitleColumn(id.cell))
                pageColumns[l.page].insert(id.cell);
        }
    }
    // Its rows hold nothing in its columns: the file has no data for it to
    // print (a sparse column over pages across), it was not moved elsewhere.
    const auto nothingToPrint = [&](int page) {
        if (print.word || !pageRows.count(page) || !pageColumns.count(page))
            return false;
        for (const int row : pageRows[page])
            for (const int column : pageColumns[page])
                if (print.sheet.at(row, column))
                    return false;
        return true;
    };
    for (const auto& [id, lines] : print.printed.cells) {
        bool isData = false;
        if (print.word) {
            const WordRow* row = wordRowAt(print.layout, id);
            if (!row)
                continue;
            isData = !row->heading;
        } else {
            isData = id.row > print.sheet.titleRowLast && !print.sheet.isTitleColumn(id.cell) &&
                     id.row >= print.sheet.tableTop();
        }
        for (const Line& l : lines) {
            table.insert(l.page);
            if (isData)
                data.insert(l.page);
            if (!print.word && print.sheet.isTitleColumn(id.cell))
                names.insert(l.page);
        }
    }
    if (data.empty())
        return out;
    // A caption is a line or two; a page of text between tables is no caption.
    constexpr int kCaptionLines = 3;
    const int first = print.word ? *table.begin() : 1;
    const int last = *data.rbegin();
    std::optional<std::set<int>> pictures; // read when a page asks
    for (int page = first; page <= print.printed.pageCount(); ++page) {
        if (data.count(page) || nothingToPrint(page))
            continue;
        // After the last row of data, the closing lines; repeated names there are no closing lines.
        if (page > last && (print.word || !names.count(page)))
            continue;
        if (print.word && page > *table.rbegin())
            continue;
        std::vector<Line> others;
        std::copy_if(print.printed.others.begin(), print.printed.others.end(), std::back_inserter(others),
                     [page](const Line& l) { return l.page == page; });
        if (joinedLines(others).size() > size_t(kCaptionLines))
            continue;
        if (!pictures)
            pictures = picturePages(print.printed.pdf);
        if (pictures->count(page))
            continue;
        out << QStringLiteral("%1, page %2: no row of data, only «%3»")
                   .arg(print.name)
                   .arg(page)
                   .arg(firstWords(print.printed, page));
    }
    return out;
}

// --- 4. rows over pages -----------------------------------------------------------------

QStringList rowsOverPages(const Print& print) {
    QStringList out;
    const auto middle = [&](int page) {
        const double height = size_t(page - 1) < print.printed.pages.size()
                                  ? print.printed.pages[size_t(page - 1)].height()
                                  : (print.word ? print.layout.pageHeight : print.sheet.pageHeight);
        const double top = print.word ? print.layout.top : print.sheet.top;
        const double bottom = print.word ? print.layout.bottom : print.sheet.bottom;
        return top + (height - top - bottom) / 2;
    };
    // Each row's lines on each page it touches: the most of any of its cells.
    std::map<std::pair<int, int>, std::map<int, int>> rowLines; // (table, row) -> page -> lines
    // And how far they reach on each: from the first line's top to the last's foot.
    std::map<std::pair<int, int>, std::map<int, std::pair<double, double>>> rowReach;
    for (const auto& [id, lines] : print.printed.cells) {
        if (print.word) {
            const WordRow* found = wordRowAt(print.layout, id);
            if (!found || found->heading)
                continue;
            const WordRow& row = *found;
            const bool picture = std::any_of(row.cells.begin(), row.cells.end(),
                                             [](const WordCell& c) { return c.hasPicture(); });
            if (picture)
                continue;
        } else if (id.row <= print.sheet.titleRowLast) {
            continue;
        }
        std::map<int, int>& pages = rowLines[{id.table, id.row}];
        std::map<int, int> own;
        for (const Line& l : joinedLines(lines)) {
            ++own[l.page];
            auto [reach, fresh] = rowReach[{id.table, id.row}].try_emplace(l.page, l.top, l.bottom);
            reach->second = {std::min(reach->second.first, l.top), std::max(reach->second.second, l.bottom)};
        }
        for (const auto& [page, count] : own)
            pages[page] = std::max(pages[page], count);
    }
    for (const auto& [row, pages] : rowLines) {
        // A sheet's row never breaks: on pages side by side it prints across.
        if (pages.size() < 2 || !print.word)
            continue;
        QStringList counts;
        bool short_ = false;
        for (const auto& [page, count] : pages) {
            counts << QStringLiteral("%1 on page %2").arg(count).arg(page);
            short_ = short_ || count < 3;
        }
        if (short_)
            out << QStringLiteral("%1, %2: the row split over pages leaves %3")
                       .arg(print.name, whereRow(print, row.first, row.second),
                            counts.join(QStringLiteral(", ")));
    }
    // No row over half a page: a Word row's lines that long are written as
    // rows of a few lines each, kept whole, and a sheet's row is cut at half
    // a page (its lines from there on not printed).
    if (print.word) {
        for (const auto& [row, pages] : rowReach) {
            double reach = 0;
            for (const auto& [page, extent] : pages)
                reach += extent.second - extent.first;
            const int first = pages.begin()->first;
            const double half = middle(first) - print.layout.top;
            if (reach > half + 0.5)
                out << QStringLiteral("%1, %2: its lines reach %3 pt, over half a page (%4 pt), in one row")
                           .arg(print.name, whereRow(print, row.first, row.second), points(reach),
                                points(half));
        }
    } else if (const double zoom = printedZoom(print); zoom > 0) {
        const double half = middle(1) - print.sheet.top;
        std::set<int> rows;
        for (const SheetEntry& cell : print.sheet.cells)
            if (!print.sheet.hidden.count(cell.row))
                rows.insert(cell.row);
        // The zoom is read from the printed lines' widths: a little either way.
        for (const int row : rows)
            if (print.sheet.height(row) * zoom > half * 1.03 + 2)
                out << QStringLiteral("%1, %2: %3 pt high at %4 %, over half a page (%5 pt)")
                           .arg(print.name, whereRow(print, 0, row), points(print.sheet.height(row)))
                           .arg(qRound(zoom * 100))
                           .arg(points(half));
    }
    // A page left half empty before its table goes on, the next page beginning with a row kept whole.
    std::map<int, std::map<int, std::set<int>>> rowsOnPage; // table -> page -> rows beginning there
    std::map<int, std::map<int, std::set<int>>> touched;    // table -> page -> rows printed there
    for (const auto& [row, pages] : rowLines) {
        rowsOnPage[row.first][pages.begin()->first].insert(row.second);
        for (const auto& [page, count] : pages)
            touched[row.first][page].insert(row.second);
    }
    for (const auto& [table, pages] : touched) {
        // A sheet printed over pages across prints the same rows on each page
        // of a band: the band is as full as its fullest page.
        std::map<std::pair<int, int>, double> bandLowest;
        const auto band = [](const std::set<int>& rows) { return std::pair{*rows.begin(), *rows.rbegin()}; };
        for (const auto& [page, rows] : pages) {
            double& lowest = bandLowest[band(rows)];
            lowest = std::max(lowest, lowestLine(print.printed, page));
        }
        std::set<std::pair<int, int>> reported;
        for (auto it = pages.begin(); it != pages.end(); ++it) {
            const int page = it->first;
            // The next page down: the first page whose rows all come after this page's.
            auto next = std::next(it);
            while (next != pages.end() && *next->second.begin() <= *it->second.rbegin())
                ++next;
            if (next == pages.end() || !reported.insert(band(it->second)).second)
                continue;
            const int following = next->first;
            const int firstRow = *next->second.begin();
            const bool kept = rowsOnPage[table][following].count(firstRow) > 0;
            const double lowest = bandLowest[band(it->second)];
            if (kept && lowest > 0 && lowest < middle(page))
                out << QStringLiteral(
                           "%1, page %2: left more than half empty (its last line at %3 pt of %4), "
                           "%5 printed whole on page %6")
                           .arg(print.name)
                           .arg(page)
                           .arg(points(lowest), points(print.printed.pages[size_t(page - 1)].height()),
                                whereRow(print, table, firstRow))
                           .arg(following);
        }
    }
    return out;
}

// --- 5. text set smaller only when needed -----------------------------------------------

QStringList textSmallerOnlyWhenNeeded(const Print& print) {
    QStringList out;
    if (!print.word) {
        const double zoom = printedZoom(print);
        if (zoom > 0 && zoom < 0.6 - 0.005)
            out << QStringLiteral("%1: printed at %2 %, below 60 %").arg(print.name).arg(qRound(zoom * 100));
        if (const auto paper = zoomPaper(print.sheet); paper && paper->pages > paper->allowed * kZoomPaperSpare)
            out << QStringLiteral(
                       "%1: printed at %2 %, its rows take %3 pages where the rule allows %4 (%5 at %6 %, "
                       "grown by the zooms' ratio squared): the zoom is larger than the width shared "
                       "at it is worth")
                       .arg(print.name)
                       .arg(qRound(paper->zoom * 100))
                       .arg(QString::number(paper->pages, 'f', 2), QString::number(paper->allowed, 'f', 2),
                            QString::number(paper->least, 'f', 2))
                       .arg(qRound(kLeastSheetZoom * 100));
        return out;
    }
    for (size_t t = 0; t < print.layout.tables.size(); ++t) {
        const WordTable& table = print.layout.tables[t];
        const double own = print.ownSize(int(t));
        double largest = 0;
        for (const WordRow& row : table.rows)
            for (const WordCell& cell : row.cells)
                for (const Paragraph& p : cell.paragraphs)
                    for (qsizetype i = 0; i < p.text.size(); ++i)
                        if (!p.text[i].isSpace())
                            largest = std::max(largest, p.font[size_t(i)].size());
        if (own <= 0 || largest <= 0 || largest >= own - 0.01)
            continue;
        // The lines at the size the document set, each column's widest.
        const double grow = own - largest;
        std::vector<double> need(table.grid.size(), 0);
        std::vector<QString> widestPiece(table.grid.size());
        for (const WordRow& row : table.rows)
            for (const WordCell& cell : row.cells) {
                if (cell.span != 1 || size_t(cell.column) >= need.size())
                    continue;
                const Text text = textOf(cell);
                for (qsizetype start = 0; start <= text.text.size();) {
                    qsizetype end = text.text.indexOf(QLatin1Char('\n'), start);
                    if (end < 0)
                        end = text.text.size();
                    const double width =
                        widthOf(text, start, end - start, grow) + cell.marginLeft + cell.marginRight;
                    if (width > need[size_t(cell.column)]) {
                        need[size_t(cell.column)] = width;
                        widestPiece[size_t(cell.column)] = text.text.mid(start, end - start);
                    }
                    start = end + 1;
                }
                for (const Paragraph& p : cell.paragraphs)
                    need[size_t(cell.column)] = std::max(
                        need[size_t(cell.column)], p.picture.width() + cell.marginLeft + cell.marginRight);
            }
        double sum = 0;
        for (const double n : need)
            sum += n;
        if (held(sum, table.width())) {
            QStringList widest;
            for (size_t c = 0; c < need.size(); ++c)
                widest << QStringLiteral("«%1» %2").arg(shortened(widestPiece[c], 24), points(need[c]));
            out << QStringLiteral(
                       "%1, table %2: its text set at %3 pt, below its own %4 pt, though its lines fit "
                       "whole at %4 pt (%5 pt of %6 pt: %7)")
                       .arg(print.name)
                       .arg(t + 1)
                       .arg(points(largest), points(own), points(sum), points(table.width()),
                            widest.join(QStringLiteral(", ")));
        }
    }
    return out;
}

// --- 6. near the shortest sharing -----------------------------------------------------------

QStringList nearTheShortestSharing(const Print& print, const std::vector<Print>& sharings) {
    QStringList out;
    if (!print.word) {
        const Model model = sheetModel(print.sheet);
        const auto random = randomSharings(model, 53);
        if (random.empty())
            return out;
        const double chosen = modelHeight(model, model.widths);
        if (chosen > 1.1 * random.front().first + 1)
            out << QStringLiteral("%1: its columns (%2 pt) make its rows %3 pt tall; shared as %4 pt, %5 pt "
                                  "(%6 % taller)")
                       .arg(print.name, widthsText(model.widths), points(chosen),
                            widthsText(random.front().second), points(random.front().first),
                            percentOver(chosen, random.front().first));
        return out;
    }
    for (size_t t = 0; t < print.layout.tables.size(); ++t) {
        const double height = printedHeight(print.printed, int(t));
        double best = 0;
        const Print* bestPrint = nullptr;
        for (const Print& s : sharings) {
            if (size_t(t) >= s.layout.tables.size() || s.layout.tables[t].grid == print.layout.tables[t].grid)
                continue;
            const double h = printedHeight(s.printed, int(t));
            if (h > 0 && (best == 0 || h < best)) {
                best = h;
                bestPrint = &s;
            }
        }
        if (bestPrint && height > 1.1 * best + 2)
            out << QStringLiteral(
                       "%1, table %2: printed %3 pt tall at its columns %4 pt; %5 pt at %6 pt (%7 % "
                       "taller)")
                       .arg(print.name)
                       .arg(t + 1)
                       .arg(points(height), widthsText(print.layout.tables[t].grid), points(best),
                            widthsText(bestPrint->layout.tables[t].grid), percentOver(height, best));
    }
    return out;
}

// --- 7. no empty line in a row --------------------------------------------------------------

QStringList noEmptyLineInARow(const Print& print) {
    QStringList out;
    if (!print.word) {
        // A sheet's row as high as Calc sets the most lines any of its cells
        // prints, with less than two of their lines to spare. Calc lays a
        // row's optimal height out on the screen and prints at the zoom,
        // where a long link or a long word may take a line fewer: a row at
        // Calc's own height prints a line under it, and is right. A merged
        // cell counts in the row it prints in: it only ever asks more height.
        struct Need {
            double height = 0; // of the cell whose lines ask the most
            double line = 0;   // how far apart its lines stand
            int lines = 0;
            int column = 0;
            double empty = 0; // a row this high holds an empty line whichever cell asks
            QString text;     // that cell's, a tab shown as "→"
        };
        std::map<int, Need> needs; // by row
        for (const auto& [id, cellLines] : print.printed.cells) {
            const SheetEntry* cell = sheetCellAt(print.sheet, id);
            if (!cell || print.sheet.hidden.count(id.row))
                continue;
            int count = 0;
            for (const Line& l : joinedLines(cellLines))
                count = std::max(count, lineCount(cellLines, l.page));
            if (count == 0)
                continue;
            // An empty line of its text takes its line and prints nothing.
            if (cell->isText)
                for (QStringView paragraph : QStringView(cell->text).split(QLatin1Char('\n')))
                    count += paragraph.trimmed().isEmpty() ? 1 : 0;
            office::CellStyle style;
            style.fontName = cell->font.name;
            style.fontSize = cell->font.size();
            style.bold = cell->font.bold;
            style.italic = cell->font.italic;
            const double height = office::SheetFit::heightOf(style, count);
            Need& need = needs[id.row];
            const double empty = std::max(need.empty, office::SheetFit::heightOf(style, count + 2));
            if (height > need.height)
                need = {height, office::SheetFit::lineHeight(style),
                        count,  id.cell,
                        empty,  QString(cell->text).replace(QLatin1Char('\t'), QChar(0x2192))};
            need.empty = empty;
        }
        for (const auto& [row, need] : needs) {
            // A row lower than its lines (one cut at half a page) holds no empty line.
            const double set = print.sheet.height(row);
            if (set >= need.empty - 0.05)
                out << QStringLiteral(
                           "%1, %2: %3 pt high where the %4 line(s) its column %5 prints take %6 pt as Calc "
                           "sets them (a line: %7 pt): «%8»")
                           .arg(print.name, whereRow(print, 0, row), points(set))
                           .arg(need.lines)
                           .arg(need.column)
                           .arg(points(need.height), points(need.line), shortened(need.text, 60));
        }
        return out;
    }
    // A Word row: from the rule above it to the rule below it, or, in a
    // table without rules, from its first line to the next row's, against
    // the lines its tallest cell prints.
    std::map<int, std::vector<double>> rules; // by page, drawn when a row asks
    const auto rulesOn = [&](int page) -> const std::vector<double>& {
        auto found = rules.find(page);
        if (found == rules.end())
            found = rules.emplace(page, horizontalRules(print.printed.pdf, page, kLeastRule)).first;
        return found->second;
    };
    for (size_t t = 0; t < print.layout.tables.size(); ++t) {
        const WordTable& table = print.layout.tables[t];
        struct Band {
            int page = 0;
            double top = 0, bottom = 0;
            bool split = false;
        };
        std::map<int, Band> bands;
        for (const auto& [id, lines] : print.printed.cells) {
            if (id.table != int(t) || lines.empty())
                continue;
            Band& b = bands[id.row];
            const Line& first = lines.front();
            if (b.page == 0 || first.page < b.page || (first.page == b.page && first.top < b.top)) {
                b.page = first.page;
                b.top = first.top;
            }
            b.split = b.split || lines.back().page != first.page;
            b.bottom = std::max(b.bottom, lines.back().bottom);
        }
        for (auto it = bands.begin(); it != bands.end(); ++it) {
            const auto next = std::next(it);
            if (next == bands.end() || next->first != it->first + 1)
                continue;
            const Band& band = it->second;
            if (band.split || next->second.page != band.page)
                continue;
            if (size_t(next->first) >= table.rows.size())
                continue;
            const WordRow& row = table.rows[size_t(it->first)];
            const WordRow& below = table.rows[size_t(next->first)];
            if (row.exact || std::any_of(row.cells.begin(), row.cells.end(),
                                         [](const WordCell& c) { return c.hasPicture(); }))
                continue;
            double need = 0, step = 0;
            for (size_t c = 0; c < row.cells.size(); ++c) {
                const auto found = print.printed.cells.find(CellId{int(t), it->first, int(c)});
                const WordCell& cell = row.cells[c];
                double spacing = 0, pitch = 0;
                for (const Paragraph& p : cell.paragraphs) {
                    spacing += p.spaceBefore + p.spaceAfter;
                    for (const office::CharFormat& f : p.font)
                        pitch = std::max(pitch, metrics().lineHeight(f));
                }
                const int count = found == print.printed.cells.end() ? 0 : lineCount(found->second);
                // The lines as far apart as they printed, where the cell prints more than one.
                if (count > 1) {
                    const std::vector<Line> joined = joinedLines(found->second);
                    if (joined.front().page == joined.back().page)
                        pitch = (joined.back().top - joined.front().top) / double(count - 1);
                }
                // An empty paragraph (a line end the school typed last) takes
                // its line and prints nothing.
                int empty = 0;
                for (const Paragraph& p : cell.paragraphs)
                    empty += p.text.trimmed().isEmpty() && p.picture.isEmpty() ? 1 : 0;
                if (empty == int(cell.paragraphs.size()))
                    empty = 0;
                need = std::max(need, (count + empty) * pitch + spacing);
                step = std::max(step, pitch);
            }
            if (!row.exact)
                need = std::max(need, row.height); // the least height its builder set
            const auto tooHigh = [&](double height) { return step > 0 && height > need + step / 2 + 1.5; };
            double height = next->second.top - band.top;
            if (!tooHigh(height))
                continue;
            const std::vector<double>& drawn = rulesOn(band.page);
            if (row.joinedAbove || row.joinedBelow) {
                // A part of a row written as several: no rule between the
                // parts, each from its first line to the next part's.
                if (below.joinedAbove) {
                    if (tooHigh(height))
                        out << QStringLiteral(
                                   "%1, page %2, %3: printed %4 pt high where its lines need %5 pt")
                                   .arg(print.name)
                                   .arg(band.page)
                                   .arg(whereRow(print, int(t), it->first), points(height), points(need));
                    continue;
                }
                // The rule below its last line (which a line's box may reach).
                const auto under = std::find_if(drawn.begin(), drawn.end(),
                                                [&](double y) { return y >= band.bottom - step / 2; });
                if (under != drawn.end() && tooHigh(*under - band.top))
                    out << QStringLiteral("%1, page %2, %3: printed %4 pt high where its lines need %5 pt")
                               .arg(print.name)
                               .arg(band.page)
                               .arg(whereRow(print, int(t), it->first), points(*under - band.top),
                                    points(need));
                continue;
            }
            const auto above =
                std::find_if(drawn.rbegin(), drawn.rend(), [&](double y) { return y <= band.top; });
            const auto under =
                std::find_if(drawn.begin(), drawn.end(), [&](double y) { return y >= band.bottom; });
            // The next row's first line stands at its top only when nothing
            // there is centred or taller than its text.
            const bool plain = std::none_of(below.cells.begin(), below.cells.end(),
                                            [](const WordCell& c) { return c.hasPicture() || !c.topAligned; });
            if (above != drawn.rend() && under != drawn.end() && *under <= next->second.top + 0.5) {
                height = *under - *above;
            } else if (!plain) {
                // No rule found between the two rows (a filled heading's
                // border may read as none; a rule further down is
                // another's, or a picture's edge): not measured.
                continue;
            }
            if (tooHigh(height))
                out << QStringLiteral(
                           "%1, page %2, %3: printed %4 pt high where its lines need %5 pt (a line: %6 pt)")
                           .arg(print.name)
                           .arg(band.page)
                           .arg(whereRow(print, int(t), it->first), points(height), points(need),
                                points(step));
        }
    }
    return out;
}

// --- 8. numbers whole -----------------------------------------------------------------------

namespace {

// The times, scores and numbers joined by dashes of a text that stand on
// their own (a blank, a bracket or a quotation mark before and after, or a
// stop after): "1:02:33,4", "12:05", "3:1", "2008–2009", "345-67-89". One
// glued to a word ("г.2008-2009", "ab/12-34") is pasted text, which a line
// may break.
std::vector<std::pair<qsizetype, qsizetype>> numbersIn(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("(?<![^\\s\\x{00A0}(\\[«\"„“])"
                       "[0-9]+(?:,[0-9]+)?(?:[:\\-\\x{2013}][0-9]+(?:,[0-9]+)?)+"
                       "(?=$|[\\s\\x{00A0})\\]»\"”]|[,.;:!?](?:$|[\\s\\x{00A0})\\]»\"”]))"));
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (auto m = number.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        out.emplace_back(match.capturedStart(), match.capturedEnd());
    }
    return out;
}

// Nothing of a text prints in `part`: blanks, and what prints as nothing.
bool printsNothing(QStringView part) {
    return std::all_of(part.begin(), part.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; });
}

// A line that begins at `at` follows a hyphen or a dash.
bool afterADash(const QString& text, qsizetype at) {
    if (at <= 0)
        return false;
    const char16_t c = text[at - 1].unicode();
    return c == u'-' || (c >= 0x2010 && c <= 0x2015) || c == 0x2212;
}

} // namespace

QStringList numbersWhole(const Print& print) {
    QStringList out;
    for (const CheckedCell& cell : checkedCells(print)) {
        const QString& text = cell.text.text;
        const auto numbers = numbersIn(text);
        if (numbers.empty())
            continue;
        const Cuts cuts = cutsOf(text, print.printed.cells.at(cell.id));
        std::vector<std::pair<qsizetype, qsizetype>> links = linksIn(text);
        for (const auto& link : office::links(text))
            links.push_back(link);
        for (const auto& [from, to] : numbers) {
            const bool inLink = std::any_of(links.begin(), links.end(), [&](const auto& link) {
                return from < link.second && to > link.first;
            });
            // One no column of its table can hold is cut where its line is full.
            if (inLink || !held(widthOf(cell.text, from, to - from), cell.widest))
                continue;
            // LibreOffice breaks after a hyphen or a dash before a digit, as
            // any word processor does, where running text fills the line: a
            // range split there is no fault. One whose first part begins its
            // line is, for then the column is narrower than the range itself;
            // and a time or a score has no place a line may break at all.
            bool beginsItsLine = false;
            bool first = true;
            for (size_t k = 0; k < cuts.before.size(); ++k) {
                const qsizetype at = cuts.before[k];
                if (at <= from || at >= to)
                    continue;
                if (first) {
                    // A heading printed again on the next page reads from the text's start.
                    const qsizetype lineStart = k > 0 && cuts.before[k - 1] < at ? cuts.before[k - 1] : 0;
                    beginsItsLine = printsNothing(QStringView(text).mid(lineStart, from - lineStart));
                    first = false;
                }
                if (afterADash(text, at) && !beginsItsLine)
                    continue;
                out << QStringLiteral("%1, page %2, %3: «%4|%5» split over two lines%6")
                           .arg(print.name)
                           .arg(cuts.pages[k])
                           .arg(where(print, cell.id), text.mid(from, at - from), text.mid(at, to - at),
                                afterADash(text, at) ? QStringLiteral(", its first part beginning its line")
                                                     : QString());
            }
        }
    }
    return out;
}

// --- 9. the text as typed -------------------------------------------------------------------

namespace {

// What prints as nothing and steers where the office program breaks a line
// or joins two words: a zero-width space, non-joiner and joiner, a word
// joiner, a byte order mark, a soft hyphen.
bool printsAsNothing(QChar c) {
    switch (c.unicode()) {
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF:
    case 0x00AD:
        return true;
    default:
        return false;
    }
}

// The text of a run's children: its text, tabs and line breaks as typed.
void runText(const officefiles::XmlNode& run, QString& text) {
    for (const officefiles::XmlNode& c : run.children) {
        if (c.name == QLatin1String("t"))
            text += c.text;
        else if (c.name == QLatin1String("tab"))
            text += QLatin1Char('\t');
        else if (c.name == QLatin1String("br") || c.name == QLatin1String("cr"))
            text += QLatin1Char('\n');
        else if (c.name == QLatin1String("noBreakHyphen"))
            text += QChar(0x2011);
        else if (c.name == QLatin1String("softHyphen"))
            text += QChar(0x00AD);
    }
}

// Each paragraph's text under `node`, its runs joined as the office program
// reads them (a paragraph within one, as in a text box, on its own).
void paragraphTexts(const officefiles::XmlNode& node, QString* paragraph, QStringList& out) {
    for (const officefiles::XmlNode& c : node.children) {
        if (c.name == QLatin1String("p")) {
            QString text;
            paragraphTexts(c, &text, out);
            out << text;
        } else if (c.name == QLatin1String("r") && paragraph) {
            runText(c, *paragraph);
            paragraphTexts(c, nullptr, out); // a text box in a drawing
        } else if (c.name != QLatin1String("pPr") && c.name != QLatin1String("rPr")) {
            paragraphTexts(c, paragraph, out);
        }
    }
}

// Every text a document stores: a Word document's paragraphs (its body,
// headers, footers and notes), a workbook's strings, shared and inline.
QStringList storedTexts(const QString& file) {
    QStringList out;
    const bool word = file.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
    for (const QString& part : officefiles::zipParts(file)) {
        if (!part.endsWith(QLatin1String(".xml")))
            continue;
        if (word && part.startsWith(QLatin1String("word/"))) {
            paragraphTexts(officefiles::parseXml(officefiles::zipPart(file, part)), nullptr, out);
        } else if (!word && (part == QLatin1String("xl/sharedStrings.xml") ||
                             part.startsWith(QLatin1String("xl/worksheets/")))) {
            const officefiles::XmlNode xml = officefiles::parseXml(officefiles::zipPart(file, part));
            for (const QString& name : {QStringLiteral("si"), QStringLiteral("is")})
                for (const officefiles::XmlNode* string : xml.all(name)) {
                    QString text;
                    for (const officefiles::XmlNode* t : string->all(QStringLiteral("t")))
                        text += t->text;
                    out << text;
                }
        }
    }
    return out;
}

// The school typed `stored[at]` there: a text it typed holds the same
// character beside the same character before it or after it.
bool typedThere(const QString& stored, qsizetype at, const QStringList& typed) {
    const QChar c = stored[at];
    for (const QString& t : typed)
        for (qsizetype j = t.indexOf(c); j >= 0; j = t.indexOf(c, j + 1)) {
            const bool before = at > 0 && j > 0 && t[j - 1] == stored[at - 1];
            const bool after = at + 1 < stored.size() && j + 1 < t.size() && t[j + 1] == stored[at + 1];
            if (before || after || stored.size() == 1)
                return true;
        }
    return false;
}

// A text with what prints as nothing shown by its code, about `at`.
QString shownAround(const QString& text, qsizetype at) {
    const qsizetype from = std::max<qsizetype>(0, at - 30);
    QString shown;
    for (qsizetype i = from; i < text.size() && i < at + 30; ++i)
        shown += printsAsNothing(text[i])
                     ? QStringLiteral("<U+%1>").arg(text[i].unicode(), 4, 16, QLatin1Char('0')).toUpper()
                     : QString(text[i]);
    return shortened(shown, 90);
}

} // namespace

QStringList textAsTyped(const Document& document) {
    QStringList out;
    for (const QString& text : storedTexts(document.file)) {
        int added = 0;
        qsizetype first = -1;
        for (qsizetype i = 0; i < text.size(); ++i)
            if (printsAsNothing(text[i]) && !typedThere(text, i, document.typed)) {
                ++added;
                if (first < 0)
                    first = i;
            }
        if (added > 0)
            out << QStringLiteral("%1: «%2» stores %3 character(s) that print as nothing where the school "
                                  "typed none (the first U+%4 after «%5»)")
                       .arg(document.name, shownAround(text, first))
                       .arg(added)
                       .arg(
                           QStringLiteral("%1").arg(text[first].unicode(), 4, 16, QLatin1Char('0')).toUpper(),
                           text.mid(std::max<qsizetype>(0, first - 1), first > 0 ? 1 : 0));
    }
    return out;
}

// --- 10. as high as Calc sets a row ----------------------------------------------------------

QStringList asHighAsCalc(const Print& print, const std::vector<libreoffice::SheetHeights>& calc) {
    QStringList out;
    const double plain = office::SheetFit::lineHeight(office::CellStyle{});
    for (size_t k = 0; k < calc.size(); ++k) {
        // A row's line: its smallest text's (the first sheet's, as read).
        std::map<int, double> line;
        if (k == 0)
            for (const SheetEntry& cell : print.sheet.cells) {
                office::CellStyle style;
                style.fontName = cell.font.name;
                style.fontSize = cell.font.size();
                style.bold = cell.font.bold;
                style.italic = cell.font.italic;
                const double pitch = office::SheetFit::lineHeight(style);
                const auto [at, added] = line.emplace(cell.row, pitch);
                if (!added)
                    at->second = std::min(at->second, pitch);
            }
        const auto lineOf = [&](int row) {
            const auto found = line.find(row);
            return found == line.end() ? plain : found->second;
        };
        for (const QString& v : libreoffice::rowsNotAsHighAsCalc(calc[k], lineOf))
            out << QStringLiteral("%1, sheet %2").arg(print.name, v);
    }
    return out;
}

// --- all of them -------------------------------------------------------------------------------

QStringList checkNames() {
    return {QStringLiteral("words whole"),         QStringLiteral("links take no room"),
            QStringLiteral("no page of headings"), QStringLiteral("rows over pages"),
            QStringLiteral("text smaller"),        QStringLiteral("shortest sharing"),
            QStringLiteral("no empty line"),       QStringLiteral("numbers whole"),
            QStringLiteral("text as typed"),       QStringLiteral("as high as Calc")};
}

namespace {

// Files converted to PDF in `batches` LibreOffice runs side by side, each in
// a folder (and profile) of its own; the PDF of each file.
QHash<QString, QString> printSideBySide(const QString& folder, const QStringList& files, int batches,
                                        QString* log) {
    batches = std::max(1, std::min(batches, int(files.size())));
    // The largest files first, each to the batch with the least so far.
    QStringList sorted = files;
    std::sort(sorted.begin(), sorted.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).size() > QFileInfo(b).size(); });
    std::vector<QStringList> groups(static_cast<size_t>(batches));
    std::vector<qint64> load(size_t(batches), 0);
    for (const QString& f : sorted) {
        const size_t k = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        groups[k] << f;
        load[k] += QFileInfo(f).size() + 20000;
    }
    QHash<QString, QString> pdfs;
    std::vector<std::unique_ptr<QProcess>> runs;
    for (size_t k = 0; k < groups.size(); ++k) {
        const QString out = QDir(folder).filePath(QStringLiteral("print-%1").arg(k + 1));
        QDir().mkpath(out);
        for (const QString& f : groups[k])
            pdfs.insert(f, QDir(out).filePath(QFileInfo(f).completeBaseName() + QStringLiteral(".pdf")));
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(
            libreoffice::sofficePath(),
            QStringList{QStringLiteral("-env:UserInstallation=") +
                            QUrl::fromLocalFile(QDir(out).filePath(QStringLiteral("lo-profile"))).toString(),
                        QStringLiteral("--headless"), QStringLiteral("--norestore"),
                        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                        out} +
                groups[k]);
        runs.push_back(std::move(process));
    }
    for (auto& process : runs) {
        // Far longer than any batch takes, on a machine busy on every core.
        process->waitForFinished(60 * 60 * 1000);
        if (log)
            *log += QString::fromLocal8Bit(process->readAll());
    }
    return pdfs;
}

Print readPrint(const QString& name, const QString& file, const QString& pdf, const Document& doc) {
    Print print;
    print.name = name;
    print.file = file;
    print.word = file.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
    if (print.word)
        print.layout = readWord(file);
    else
        print.sheet = readSheet(file);
    print.printed = readPrinted(pdf, print.word);
    print.tableSizes = doc.tableSizes;
    return print;
}

} // namespace

std::vector<Finding> checkAll(const QString& folder, const std::vector<Document>& documents, int batches,
                              int sharingCount) {
    const QString probes = QDir(folder).filePath(QStringLiteral("probes"));
    QDir().mkpath(probes);
    struct Job {
        const Document* document = nullptr;
        QString probe, variantProbe;
        QStringList sharingProbes;
    };
    std::vector<Job> jobs;
    QStringList files;
    std::vector<Finding> findings;
    for (const Document& d : documents) {
        Job job{&d, {}, {}, {}};
        const QString suffix = QFileInfo(d.file).suffix();
        job.probe = QDir(probes).filePath(d.name + QLatin1Char('.') + suffix);
        if (!writeProbe(d.file, job.probe)) {
            findings.push_back(
                {d.name, QStringLiteral("printed"), {QStringLiteral("%1: cannot be read").arg(d.file)}});
            continue;
        }
        files << job.probe;
        if (!d.variant.isEmpty()) {
            job.variantProbe = QDir(probes).filePath(d.name + QStringLiteral(".variant.") + suffix);
            if (writeProbe(d.variant, job.variantProbe))
                files << job.variantProbe;
        }
        if (suffix == QLatin1String("docx")) {
            const std::vector<Sharing> sharings = shortestSharings(readWord(d.file), sharingCount, 53);
            for (size_t k = 0; k < sharings.size(); ++k) {
                if (sharings[k].empty())
                    continue;
                const QString copy =
                    QDir(probes).filePath(d.name + QStringLiteral(".sharing%1.docx").arg(k + 1));
                if (writeProbe(d.file, copy, sharings[k])) {
                    files << copy;
                    job.sharingProbes << copy;
                }
            }
        }
        jobs.push_back(job);
    }
    QString log;
    const QHash<QString, QString> pdfs = printSideBySide(folder, files, batches, &log);
    // Calc's own optimal heights for every workbook's rows, asked once.
    QStringList workbooks;
    for (const Job& job : jobs)
        if (!job.document->file.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
            workbooks << job.document->file;
    const bool calcAsked = !workbooks.isEmpty() && libreoffice::layoutAvailable();
    if (!workbooks.isEmpty() && !calcAsked)
        qWarning("python3-uno is not installed: the rows are not checked against Calc's optimal heights");
    const std::vector<std::vector<libreoffice::SheetHeights>> calc =
        calcAsked ? libreoffice::calcHeights(workbooks) : std::vector<std::vector<libreoffice::SheetHeights>>{};
    // With $VELKORA_TEST_OUTPUT, each copy and its print are kept for a person to look at.
    for (const QString& file : files) {
        officefiles::keepForInspection(file);
        officefiles::keepForInspection(pdfs.value(file));
    }
    const QStringList names = checkNames();
    for (const Job& job : jobs) {
        const Document& d = *job.document;
        const Print print = readPrint(d.name, job.probe, pdfs.value(job.probe), d);
        if (!print.printed.read || print.printed.pageCount() == 0) {
            findings.push_back({d.name,
                                QStringLiteral("printed"),
                                {QStringLiteral("%1: not printed: %2").arg(d.name, log.right(2000))}});
            continue;
        }
        std::vector<Print> sharings;
        for (const QString& copy : job.sharingProbes)
            sharings.push_back(readPrint(d.name, copy, pdfs.value(copy), d));
        QStringList links;
        if (!job.variantProbe.isEmpty()) {
            const Print variant = readPrint(d.name, job.variantProbe, pdfs.value(job.variantProbe), d);
            links = variant.printed.read
                        ? linksTakeNoRoom(print, variant)
                        : QStringList{QStringLiteral("%1: its variant not printed").arg(d.name)};
        }
        QStringList calcRows;
        if (const qsizetype k = workbooks.indexOf(d.file); calcAsked && k >= 0)
            calcRows = size_t(k) < calc.size()
                           ? asHighAsCalc(print, calc[size_t(k)])
                           : QStringList{QStringLiteral("%1: Calc's optimal heights not read").arg(d.name)};
        const QStringList results[] = {wordsWhole(print),
                                       links,
                                       noPageOfHeadingsAlone(print),
                                       rowsOverPages(print),
                                       textSmallerOnlyWhenNeeded(print),
                                       nearTheShortestSharing(print, sharings),
                                       noEmptyLineInARow(print),
                                       numbersWhole(print),
                                       textAsTyped(d),
                                       calcRows};
        for (int k = 0; k < int(std::size(results)); ++k)
            findings.push_back({d.name, names[k], results[k]});
    }
    return findings;
}

namespace {

// The size each kind's builder sets its tables' text at, by table (the last
// for every table after); the orders take theirs from the order's template.
const std::map<QString, std::vector<double>>& tableSizes() {
    static const std::map<QString, std::vector<double>> sizes = {
        {QStringLiteral("club"), {14}},
        {QStringLiteral("application"), {14}},
        {QStringLiteral("competition-card"), {10}},
        {QStringLiteral("result-card"), {10}},
        {QStringLiteral("statement-word"), {10}},
        {QStringLiteral("personal-card"), {14, 10}},
        {QStringLiteral("personal-card-noted"), {14, 10}},
        {QStringLiteral("training-card"), {12}},
        {QStringLiteral("apparatus-card"), {12}},
        {QStringLiteral("physical-form"), {10}},
        {QStringLiteral("analysis"), {10, 12}},
        {QStringLiteral("analysis-whole"), {10, 12}},
        {QStringLiteral("element-set"), {10}},
        {QStringLiteral("performed"), {10}},
        {QStringLiteral("catalogue"), {10}},
    };
    return sizes;
}

} // namespace

std::vector<Document> documentsOf(const std::vector<school::Written>& written,
                                  const std::vector<school::Written>& variants) {
    std::vector<Document> documents;
    for (const school::Written& w : written) {
        Document d{w.name, w.path, {}, {}, w.data};
        if (!w.links.isEmpty())
            for (const school::Written& v : variants)
                if (v.name == w.name)
                    d.variant = v.path;
        if (const auto found = tableSizes().find(w.kind->name); found != tableSizes().end())
            d.tableSizes = found->second;
        documents.push_back(d);
    }
    return documents;
}

std::vector<Finding> checkSchool(const QString& folder, quint32 seed, const QStringList& kinds, int batches) {
    const printed::Folder written(QDir(folder).filePath(QStringLiteral("school"))),
        variants(QDir(folder).filePath(QStringLiteral("variant")));
    std::vector<school::Written> documents, asWords;
    try {
        documents = school::writeDocuments(school::generate(seed), written, kinds);
        // The variant of the documents that hold a link.
        QStringList linked;
        for (const school::Written& w : documents)
            if (!w.links.isEmpty())
                linked << w.kind->name;
        linked.removeDuplicates();
        if (!linked.isEmpty())
            asWords = school::writeDocuments(school::generate(seed, school::Variant::LinksAsWords), variants,
                                             linked);
    } catch (const std::exception& e) {
        return {
            {QStringLiteral("seed %1").arg(seed), QStringLiteral("written"), {QString::fromUtf8(e.what())}}};
    }
    return checkAll(QDir(folder).filePath(QStringLiteral("paper")), documentsOf(documents, asWords), batches);
}

} // namespace paper
