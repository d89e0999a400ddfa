/*
 * Reads the layout written in a Word document or a workbook's first sheet, and the lines, pictures
 * and rules found in a PDF, so that the two can be set side by side. Colour is the link between
 * them: writeProbe copies a file with cell text in colours that code the cell's place, and
 * readPrinted, given a PDF printed from that copy, turns the colours back into cells. Printed
 * lines then pass through joinedLines to cutsOf, which finds where in the source text the later
 * lines began. Table numbers must be counted alike by readBlocks and probeDocument. The PDF side
 * runs pdftohtml, pdfimages and pdftoppm.
 */
#include "support/PaperPrint.h"

#include "platform/office/LineBreaks.h"
#include "platform/office/TextWidth.h"
#include "platform/office/Zip.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>

namespace paper {

using officefiles::XmlNode;

// --- text as lines break it ----------------------------------------------------

namespace {

// Where LibreOffice ends a full line in `text`: its paragraphs each on their own.
std::vector<qsizetype> breaksOf(const QString& text) {
    // Within a paragraph a place is the index of the character that starts the next line; at a
    // paragraph's end it is the index of the separator, or the text's size. For "ab cd\nef", with
    // a break found before the c, the result is 3, 5, 8. Empty text gives the single place 0.
    std::vector<qsizetype> out;
    qsizetype start = 0;
    // Runs one step past the last character, so that the end of the text closes the last paragraph
    // just as a separator does.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\n') && text[i] != QLatin1Char('\r') &&
            text[i] != QLatin1Char('\v'))
            continue;
        const std::vector<bool> found = office::LineBreaks::used(QStringView(text).mid(start, i - start));
        // The places found count from the paragraph's start, so they are shifted by it to become
        // places in the whole text. Place 0 is passed over because nothing of the paragraph stands
        // before it.
        for (qsizetype p = 1; p < i - start; ++p)
            if (found[static_cast<size_t>(p)])
                out.push_back(start + p);
        out.push_back(i);
        start = i + 1;
    }
    return out;
}

} // namespace

// Cuts the text at the places of breaksOf and trims the blanks off both ends of each stretch. A
// separator falls at the front of the stretch after it and is trimmed there: with breaks 3, 5, 8
// in "ab cd\nef" the pieces are (0, 2), (3, 2) and (6, 2), each a start and a length.
std::vector<Piece> pieces(const QString& text) {
    const std::vector<qsizetype> breaks = breaksOf(text);
    std::vector<Piece> out;
    qsizetype start = 0;
    for (const qsizetype next : breaks) {
        // An empty text or an empty first paragraph gives a break at the start itself, which holds
        // no characters.
        if (next <= start)
            continue;
        qsizetype from = start, to = next;
        while (from < to && text[from].isSpace())
            ++from;
        while (to > from && text[to - 1].isSpace())
            --to;
        if (to > from)
            out.push_back({from, to - from});
        start = next;
    }
    return out;
}

// Both ends of the text count as breakable, as does any place right after a blank, even where
// breaksOf names none. The breaks are worked out anew for the whole text on each call.
bool mayBreakBefore(const QString& text, qsizetype position) {
    if (position <= 0 || position >= text.size())
        return true;
    const std::vector<qsizetype> breaks = breaksOf(text);
    return std::find(breaks.begin(), breaks.end(), position) != breaks.end() || text[position - 1].isSpace();
}

// One hyphen at the end is forgiven, so a piece split off at a hyphen still counts: "Wind-" is
// letters only, while "a--" is not, since only one hyphen is taken off. A lone "-" leaves nothing
// and gives false, as does an empty piece.
bool lettersOnly(QStringView piece) {
    if (piece.endsWith(QLatin1Char('-')))
        piece.chop(1);
    if (piece.isEmpty())
        return false;
    return std::all_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetter(); });
}

// --- a Word document as written ----------------------------------------------------

namespace {

// An inch is 914400 EMU and 72 points, hence 12700 EMU to the point.
constexpr double kEmuPerPoint = 12700;

// Word keeps these lengths in twentieths of a point: "240" gives 12. An empty value or one that is
// no number gives 0.
double twips(const QString& value) {
    return value.toDouble() / 20.0;
}

// A Word on/off element means on by merely being there, so one without a val attribute is on; only
// a missing element or an explicit "0", "false" or "none" is off.
bool switchedOn(const XmlNode* node) {
    if (!node)
        return false;
    const QString v = node->attr(QStringLiteral("val"));
    return v != QLatin1String("0") && v != QLatin1String("false") && v != QLatin1String("none");
}

// Lays the properties written in rPr over the font passed in, which is taken by value, so whatever
// rPr does not mention is inherited. The same function serves the document defaults and the single
// run. An explicit b with val "0" switches an inherited bold off again.
office::CharFormat runFont(const XmlNode* rPr, office::CharFormat font) {
    if (!rPr)
        return font;
    if (const XmlNode* f = rPr->child(QStringLiteral("rFonts"));
        f && !f->attr(QStringLiteral("ascii")).isEmpty())
        font.name = f->attr(QStringLiteral("ascii"));
    // The value already counts half points, so it is stored unscaled: 21 means 10.5 pt.
    if (const XmlNode* s = rPr->child(QStringLiteral("sz")))
        font.halfPoints = s->attr(QStringLiteral("val")).toInt();
    if (const XmlNode* b = rPr->child(QStringLiteral("b")))
        font.bold = switchedOn(b);
    if (const XmlNode* i = rPr->child(QStringLiteral("i")))
        font.italic = switchedOn(i);
    return font;
}

void readRun(const XmlNode& r, const office::CharFormat& base, Paragraph& p) {
    const office::CharFormat font = runFont(r.child(QStringLiteral("rPr")), base);
    const auto add = [&](const QString& text) {
        p.text += text;
        p.font.insert(p.font.end(), static_cast<size_t>(text.size()), font);
    };
    for (const XmlNode& c : r.children) {
        if (c.name == QLatin1String("t")) {
            add(c.text);
        } else if (c.name == QLatin1String("noBreakHyphen")) {
            // A non-breaking hyphen is an element in Word, not a character. It becomes U+2011
            // here, which printedAs later folds to a plain "-" so that it matches its print.
            add(QString(QChar(0x2011)));
        } else if (c.name == QLatin1String("tab")) {
            add(QStringLiteral("\t"));
        } else if (c.name == QLatin1String("br")) {
            // Whatever the kind of break, it becomes a newline, and breaksOf treats that as the
            // end of a paragraph.
            add(QStringLiteral("\n"));
        } else if (c.name == QLatin1String("drawing")) {
            // Only the first extent of a drawing is taken, hence the break. Several drawings in a
            // paragraph are merged by the larger width and the larger height: 100 x 20 and 50 x 60
            // give 100 x 60.
            for (const XmlNode* extent : c.all(QStringLiteral("extent"))) {
                const QSizeF size(extent->attr(QStringLiteral("cx")).toDouble() / kEmuPerPoint,
                                  extent->attr(QStringLiteral("cy")).toDouble() / kEmuPerPoint);
                p.picture = p.picture.expandedTo(size);
                break;
            }
        }
    }
}

// Takes the spacing from the paragraph's own properties and the text from its runs, each run's
// font starting from base. A spacing attribute that is absent reads as 0.
Paragraph readParagraph(const XmlNode& node, const office::CharFormat& base) {
    Paragraph p;
    office::CharFormat font = base;
    if (const XmlNode* pPr = node.child(QStringLiteral("pPr"))) {
        if (const XmlNode* s = pPr->child(QStringLiteral("spacing"))) {
            p.spaceBefore = twips(s->attr(QStringLiteral("before")));
            p.spaceAfter = twips(s->attr(QStringLiteral("after")));
        }
    }
    // Runs may sit inside wrappers such as links, insertions or simple fields, to any depth, so
    // the walk calls itself for those and keeps the runs in reading order. Children of other names
    // are passed over, and deleted text with them.
    std::function<void(const XmlNode&)> walk = [&](const XmlNode& n) {
        for (const XmlNode& c : n.children) {
            if (c.name == QLatin1String("r"))
                readRun(c, font, p);
            else if (c.name == QLatin1String("hyperlink") || c.name == QLatin1String("smartTag") ||
                     c.name == QLatin1String("ins") || c.name == QLatin1String("fldSimple"))
                walk(c);
        }
    };
    walk(node);
    return p;
}

// The inner side margins of a cell in points. They are settled in three steps, each overriding the
// one before: these defaults, the table's tblCellMar, then the cell's own tcMar.
struct Margins {
    double left = 5.4, right = 5.4; // Word's 0.19 cm of a new table
};

// The margins passed in are the fallback for each side on its own: a tcMar that names only the
// left side leaves the right as the table set it.
Margins cellMargins(const XmlNode* mar, Margins margins) {
    if (!mar)
        return margins;
    if (const XmlNode* l = mar->child(QStringLiteral("left")))
        margins.left = twips(l->attr(QStringLiteral("w")));
    if (const XmlNode* r = mar->child(QStringLiteral("right")))
        margins.right = twips(r->attr(QStringLiteral("w")));
    return margins;
}

// Every table of `node`, in the order they start; the paragraphs outside them.
void readBlocks(const XmlNode& node, const office::CharFormat& base, WordLayout& layout) {
    for (const XmlNode& n : node.children) {
        if (n.name == QLatin1String("p")) {
            // Paragraphs directly in the body or in a content control land here; those of a table
            // cell go to the cell instead.
            layout.paragraphs.push_back(readParagraph(n, base));
        } else if (n.name == QLatin1String("sdt") || n.name == QLatin1String("sdtContent")) {
            readBlocks(n, base, layout);
        } else if (n.name == QLatin1String("tbl")) {
            // The table takes its number before its rows are read, so a table nested in one of its
            // cells gets a later one. That is the order of the opening tags, by which
            // probeDocument counts. The table is reached by index throughout, because a nested
            // table makes the vector grow and would leave a reference dangling.
            const size_t index = layout.tables.size();
            layout.tables.emplace_back();
            Margins margins;
            if (const XmlNode* pr = n.child(QStringLiteral("tblPr")))
                margins = cellMargins(pr->child(QStringLiteral("tblCellMar")), margins);
            if (const XmlNode* grid = n.child(QStringLiteral("tblGrid")))
                for (const XmlNode& g : grid->children)
                    if (g.name == QLatin1String("gridCol"))
                        layout.tables[index].grid.push_back(twips(g.attr(QStringLiteral("w"))));
            for (const XmlNode& tr : n.children) {
                if (tr.name != QLatin1String("tr"))
                    continue;
                WordRow row;
                if (const XmlNode* pr = tr.child(QStringLiteral("trPr"))) {
                    row.heading = switchedOn(pr->child(QStringLiteral("tblHeader")));
                    row.cantSplit = switchedOn(pr->child(QStringLiteral("cantSplit")));
                    if (const XmlNode* h = pr->child(QStringLiteral("trHeight"))) {
                        row.height = twips(h->attr(QStringLiteral("val")));
                        row.exact = h->attr(QStringLiteral("hRule")) == QLatin1String("exact");
                    }
                }
                // The grid column where the next cell begins, which is not the cell's number in
                // the row: after a first cell spanning two columns, the second cell has number 1
                // but column 2.
                int column = 0;
                for (const XmlNode& tc : tr.children) {
                    if (tc.name != QLatin1String("tc"))
                        continue;
                    WordCell cell;
                    cell.column = column;
                    Margins own = margins;
                    if (const XmlNode* pr = tc.child(QStringLiteral("tcPr"))) {
                        // A span that is 0 or unreadable counts as 1, so that the column always
                        // moves on.
                        if (const XmlNode* span = pr->child(QStringLiteral("gridSpan")))
                            cell.span = std::max(1, span->attr(QStringLiteral("val")).toInt());
                        // Only "restart" begins a vertical merge. A vMerge with any other value,
                        // or with none, continues the cell above.
                        if (const XmlNode* merge = pr->child(QStringLiteral("vMerge")))
                            cell.continued = merge->attr(QStringLiteral("val")) != QLatin1String("restart");
                        if (const XmlNode* v = pr->child(QStringLiteral("vAlign")))
                            cell.topAligned = v->attr(QStringLiteral("val")) == QLatin1String("top");
                        own = cellMargins(pr->child(QStringLiteral("tcMar")), own);
                        cell.noWrap = switchedOn(pr->child(QStringLiteral("noWrap")));
                        if (const XmlNode* b = pr->child(QStringLiteral("tcBorders"))) {
                            // An edge counts as removed only if it is written as "nil"; an edge
                            // that is not mentioned does not.
                            const auto nil = [b](const char* edge) {
                                const XmlNode* e = b->child(QLatin1String(edge));
                                return e && e->attr(QStringLiteral("val")) == QLatin1String("nil");
                            };
                            // One cell with the edge removed is enough to mark the whole row as
                            // joined to its neighbour.
                            row.joinedAbove = row.joinedAbove || nil("top");
                            row.joinedBelow = row.joinedBelow || nil("bottom");
                        }
                    }
                    cell.marginLeft = own.left;
                    cell.marginRight = own.right;
                    for (const XmlNode& p : tc.children) {
                        if (p.name == QLatin1String("p"))
                            cell.paragraphs.push_back(readParagraph(p, base));
                        else if (p.name == QLatin1String("tbl")) // a table within: read as a table of its own
                            readBlocks(XmlNode{QString(), {}, {p}, QString()}, base, layout);
                    }
                    column += cell.span;
                    row.cells.push_back(std::move(cell));
                }
                layout.tables[index].rows.push_back(std::move(row));
            }
        }
    }
}

} // namespace

QString WordCell::text() const {
    QStringList texts;
    for (const Paragraph& p : paragraphs)
        texts << p.text;
    return texts.join(QLatin1Char('\n'));
}

// A picture size counts only if both its width and its height are above 0.
bool WordCell::hasPicture() const {
    return std::any_of(paragraphs.begin(), paragraphs.end(),
                       [](const Paragraph& p) { return !p.picture.isEmpty(); });
}

// Cells that continue a vertical merge are left out, since the text of a merged cell belongs to
// the row where it starts. Text of blanks alone does not count.
bool WordRow::hasText() const {
    return std::any_of(cells.begin(), cells.end(),
                       [](const WordCell& c) { return !c.continued && !c.text().trimmed().isEmpty(); });
}

double WordTable::width() const {
    double total = 0;
    for (const double w : grid)
        total += w;
    return total;
}

// Fonts start from the fallback set here, are refined by the document defaults in styles.xml, then
// by each run's own properties. A file without a body gives back an empty layout, which callers
// can tell by its having no tables and no paragraphs.
WordLayout readWord(const QString& docx) {
    WordLayout layout;
    office::CharFormat base;
    base.name = QStringLiteral("Times New Roman");
    // Half points again: 10 pt.
    base.halfPoints = 20;
    const XmlNode styles =
        officefiles::parseXml(officefiles::zipPart(docx, QStringLiteral("word/styles.xml")));
    for (const XmlNode* d : styles.all(QStringLiteral("rPrDefault")))
        base = runFont(d->child(QStringLiteral("rPr")), base);
    const XmlNode document =
        officefiles::parseXml(officefiles::zipPart(docx, QStringLiteral("word/document.xml")));
    const auto bodies = document.all(QStringLiteral("body"));
    if (bodies.empty())
        return layout;
    readBlocks(*bodies.front(), base, layout);
    // Each section overwrites the page size and margins of the one before, so the layout ends up
    // with those of the last section found.
    for (const XmlNode* sect : bodies.front()->all(QStringLiteral("sectPr"))) {
        if (const XmlNode* sz = sect->child(QStringLiteral("pgSz"))) {
            layout.pageWidth = twips(sz->attr(QStringLiteral("w")));
            layout.pageHeight = twips(sz->attr(QStringLiteral("h")));
        }
        if (const XmlNode* m = sect->child(QStringLiteral("pgMar"))) {
            layout.top = twips(m->attr(QStringLiteral("top")));
            layout.bottom = twips(m->attr(QStringLiteral("bottom")));
            layout.left = twips(m->attr(QStringLiteral("left")));
            layout.right = twips(m->attr(QStringLiteral("right")));
        }
    }
    return layout;
}

// --- a workbook's first sheet as written ------------------------------------------------

namespace {

// "BC12" as its row and column.
std::pair<int, int> cellAt(const QString& ref) {
    // The letters are digits in base 26 that run from 1 to 26, without a zero: "BC" is 2 * 26 + 3
    // = 55, so "BC12" gives row 12, column 55. Rows and columns count from 1; a reference without
    // digits gives row 0, which probeSheet takes as no cell.
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i)
        column = column * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    return {ref.mid(i).toInt(), column};
}

int columnOf(const QString& letters) {
    return cellAt(letters + QStringLiteral("1")).second;
}

constexpr double kPointsPerInch = 72;

// The text of a shared string or an inline one: its runs' texts.
QString stringText(const XmlNode& si) {
    QString text;
    for (const XmlNode* t : si.all(QStringLiteral("t")))
        text += t->text;
    // A plain string keeps its text in a t of its own, and then that one alone is used, so that t
    // elements nested elsewhere in the item do not add to it. With runs present, the joined texts
    // from the loop stand.
    if (const XmlNode* t = si.child(QStringLiteral("t")); t && si.all(QStringLiteral("r")).empty())
        text = t->text;
    return text;
}

} // namespace

double SheetLayout::width(int column) const {
    const auto found = widths.find(column);
    return found == widths.end() ? kDefaultWidth : found->second;
}

// Gives null for a cell without text, as readSheet does not store those. The pointer leads into
// the cells vector and holds only as long as that vector is not changed.
const SheetEntry* SheetLayout::at(int row, int column) const {
    const auto found = m_index.find({row, column});
    return found == m_index.end() ? nullptr : &cells[found->second];
}

double SheetLayout::height(int row) const {
    const auto found = heights.find(row);
    return found == heights.end() ? defaultHeight : found->second;
}

// Counts from column 1 to the last column that holds text, so formatted but empty columns to the
// right add nothing. Hidden columns have width 0.
double SheetLayout::printedWidth() const {
    double points = 0;
    for (int c = 1; c <= lastColumn; ++c)
        points += columnPoints(width(c));
    return points;
}

// When the sheet is fitted to a number of pages wide, the scale is what makes the columns fill
// them, cut down to a whole percent and never above 100. For one page with 523.3 pt between the
// margins and columns of 700 pt, 74.757 becomes 0.74. Otherwise the sheet's own scale holds.
double SheetLayout::zoom() const {
    const double columns = printedWidth();
    // The tiny addition keeps a quotient that is a whole percent, but comes out a hair below it in
    // floating point, from being cut down to the percent before.
    if (pagesWide > 0 && columns > 0)
        return std::min(1.0, std::floor(pagesWide * (pageWidth - left - right) / columns * 100 + 1e-9) / 100);
    return scale / 100.0;
}

double columnPoints(double characters) {
    // LibreOffice draws a character of the widths Excel keeps as a digit of
    // the default font, Carlito 11 pt.
    return characters * 5.5645;
}

// The order matters: fonts, then cell formats, then shared strings must be read before the rows,
// because a cell refers to its format and text by index, and a format to its font. The page setup
// and the repeated titles follow and do not depend on the cells.
SheetLayout readSheet(const QString& xlsx) {
    SheetLayout layout;
    const XmlNode styles = officefiles::parseXml(officefiles::zipPart(xlsx, QStringLiteral("xl/styles.xml")));
    std::vector<office::CharFormat> fonts;
    for (const XmlNode* list : styles.all(QStringLiteral("fonts")))
        for (const XmlNode& f : list->children) {
            office::CharFormat font;
            font.bold = switchedOn(f.child(QStringLiteral("b")));
            font.italic = switchedOn(f.child(QStringLiteral("i")));
            if (const XmlNode* sz = f.child(QStringLiteral("sz")))
                font.setSize(sz->attr(QStringLiteral("val")).toDouble());
            if (const XmlNode* name = f.child(QStringLiteral("name")))
                font.name = name->attr(QStringLiteral("val"));
            // Every child is stored, even one without size or name, because a format's fontId is
            // the place in this list.
            fonts.push_back(font);
        }
    // What is kept of a cell format: the place of its font in the list above, and whether its text
    // wraps.
    struct Xf {
        int font = 0;
        bool wrap = false;
    };
    std::vector<Xf> xfs;
    for (const XmlNode* list : styles.all(QStringLiteral("cellXfs")))
        for (const XmlNode& x : list->children) {
            Xf xf{x.attr(QStringLiteral("fontId")).toInt(), false};
            if (const XmlNode* a = x.child(QStringLiteral("alignment")))
                xf.wrap = a->attr(QStringLiteral("wrapText")) == QLatin1String("1") ||
                          a->attr(QStringLiteral("wrapText")) == QLatin1String("true");
            xfs.push_back(xf);
        }
    QStringList shared;
    const XmlNode strings =
        officefiles::parseXml(officefiles::zipPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    for (const XmlNode* si : strings.all(QStringLiteral("si")))
        shared << stringText(*si);

    const XmlNode sheet = officefiles::xlsxSheet(xlsx);
    for (const XmlNode* f : sheet.all(QStringLiteral("sheetFormatPr")))
        if (!f->attr(QStringLiteral("defaultRowHeight")).isEmpty())
            layout.defaultHeight = f->attr(QStringLiteral("defaultRowHeight")).toDouble();
    for (const XmlNode* col : sheet.all(QStringLiteral("col"))) {
        const int from = col->attr(QStringLiteral("min")).toInt(),
                  to = col->attr(QStringLiteral("max")).toInt();
        // One col element may cover a range reaching to the sheet's last possible column, so the
        // widths are only filled in up to column 1024.
        for (int c = from; c <= to && c <= 1024; ++c)
            layout.widths[c] = switchedOn(col->child(QStringLiteral("hidden"))) ||
                                       col->attr(QStringLiteral("hidden")) == QLatin1String("1")
                                   ? 0
                                   : col->attr(QStringLiteral("width")).toDouble();
    }
    // The two corners of each merged range, each as row and column: "B2:D3" is kept as (2, 2) and
    // (3, 4), and C3, being (3, 3), lies within.
    std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> merges;
    for (const XmlNode* m : sheet.all(QStringLiteral("mergeCell"))) {
        const QStringList corners = m->attr(QStringLiteral("ref")).split(QLatin1Char(':'));
        if (corners.size() == 2)
            merges.push_back({cellAt(corners[0]), cellAt(corners[1])});
    }
    for (const XmlNode* row : sheet.all(QStringLiteral("row"))) {
        const int r = row->attr(QStringLiteral("r")).toInt();
        if (!row->attr(QStringLiteral("ht")).isEmpty())
            layout.heights[r] = row->attr(QStringLiteral("ht")).toDouble();
        if (row->attr(QStringLiteral("hidden")) == QLatin1String("1") ||
            row->attr(QStringLiteral("hidden")) == QLatin1String("true"))
            layout.hidden.insert(r);
        for (const XmlNode& c : row->children) {
            if (c.name != QLatin1String("c"))
                continue;
            SheetEntry cell;
            std::tie(cell.row, cell.column) = cellAt(c.attr(QStringLiteral("r")));
            // A cell without an s attribute uses format 0. Indexes past the end of a list are held
            // to its last entry, and an empty list gives the defaults, so that at() does not
            // throw.
            const Xf xf =
                xfs.empty() ? Xf{}
                            : xfs.at(std::min<size_t>(c.attr(QStringLiteral("s")).toUInt(), xfs.size() - 1));
            cell.font =
                fonts.empty() ? office::CharFormat{} : fonts.at(std::min<size_t>(xf.font, fonts.size() - 1));
            cell.wrap = xf.wrap;
            const QString type = c.attr(QStringLiteral("t"));
            const XmlNode* v = c.child(QStringLiteral("v"));
            // The type tells where the text is: "s" is an index into the shared strings,
            // "inlineStr" carries the text in the cell, "str" is the text result of a formula.
            // What remains, such as a number, is kept as the raw value and not marked as text.
            if (type == QLatin1String("s") && v) {
                cell.text = shared.value(v->text.toInt());
                cell.isText = true;
            } else if (type == QLatin1String("inlineStr")) {
                if (const XmlNode* is = c.child(QStringLiteral("is")))
                    cell.text = stringText(*is);
                cell.isText = true;
            } else if (type == QLatin1String("str") && v) {
                cell.text = v->text;
                cell.isText = true;
            } else if (v) {
                cell.text = v->text;
            }
            // Cells with a format but no content stop here, before they can push lastColumn out
            // and with it the printed width.
            if (cell.text.isEmpty())
                continue;
            for (const auto& [from, to] : merges)
                cell.merged = cell.merged || (cell.row >= from.first && cell.row <= to.first &&
                                              cell.column >= from.second && cell.column <= to.second);
            layout.lastColumn = std::max(layout.lastColumn, cell.column);
            // The index is the place the cell is about to take, so it is stored before the push,
            // while the cell's row and column can still be read ahead of the move.
            layout.m_index[{cell.row, cell.column}] = layout.cells.size();
            layout.cells.push_back(std::move(cell));
        }
    }
    for (const XmlNode* m : sheet.all(QStringLiteral("pageMargins"))) {
        layout.left = m->attr(QStringLiteral("left")).toDouble() * kPointsPerInch;
        layout.right = m->attr(QStringLiteral("right")).toDouble() * kPointsPerInch;
        layout.top = m->attr(QStringLiteral("top")).toDouble() * kPointsPerInch;
        layout.bottom = m->attr(QStringLiteral("bottom")).toDouble() * kPointsPerInch;
    }
    // A4 upright, in points, whatever paper the sheet names; the two are swapped below once the
    // orientation is known.
    layout.pageWidth = 595.3;
    layout.pageHeight = 841.9;
    bool fitted = false;
    for (const XmlNode* p : sheet.all(QStringLiteral("pageSetUpPr")))
        fitted = fitted || p->attr(QStringLiteral("fitToPage")) == QLatin1String("1");
    for (const XmlNode* s : sheet.all(QStringLiteral("pageSetup"))) {
        layout.landscape = s->attr(QStringLiteral("orientation")) == QLatin1String("landscape");
        layout.overThenDown = s->attr(QStringLiteral("pageOrder")) == QLatin1String("overThenDown");
        const QString wide = s->attr(QStringLiteral("fitToWidth"));
        // The page count matters only if fitting is switched on. An absent fitToWidth means one
        // page; a written 0 means no limit, and zoom then falls back to the scale.
        if (fitted)
            layout.pagesWide = wide.isEmpty() ? 1 : wide.toInt();
        if (!s->attr(QStringLiteral("scale")).isEmpty())
            layout.scale = s->attr(QStringLiteral("scale")).toInt();
    }
    if (layout.landscape)
        std::swap(layout.pageWidth, layout.pageHeight);

    // The rows and columns printed on every page: "Sheet!$A:$B,Sheet!$1:$6".
    const XmlNode workbook =
        officefiles::parseXml(officefiles::zipPart(xlsx, QStringLiteral("xl/workbook.xml")));
    for (const XmlNode* name : workbook.all(QStringLiteral("definedName"))) {
        // A definition without localSheetId reads as 0 and so counts for the first sheet too, the
        // one read here.
        if (name->attr(QStringLiteral("name")) != QLatin1String("_xlnm.Print_Titles") ||
            name->attr(QStringLiteral("localSheetId")).toInt() != 0)
            continue;
        static const QRegularExpression rows(QStringLiteral("\\$(\\d+):\\$(\\d+)"));
        static const QRegularExpression columns(QStringLiteral("\\$([A-Z]+):\\$([A-Z]+)"));
        // Either part may be missing, so they are searched for apart. The sample above gives rows
        // 1 to 6 and columns 1 to 2.
        if (const auto m = rows.match(name->text); m.hasMatch()) {
            layout.titleRowFirst = m.captured(1).toInt();
            layout.titleRowLast = m.captured(2).toInt();
        }
        if (const auto m = columns.match(name->text); m.hasMatch()) {
            layout.titleColumnFirst = columnOf(m.captured(1));
            layout.titleColumnLast = columnOf(m.captured(2));
        }
    }
    return layout;
}

// --- the probe ---------------------------------------------------------------------------

namespace {

// A cell's colour: Word's table (from 1), row and cell; a sheet's row and column.
quint32 wordCode(int table, int row, int cell) {
    // Seven bits of table, twelve of row and five of cell fill the 24 bits of a colour. Table 0,
    // row 2, cell 3 gives 020043 in hex. Counting tables from 1 keeps the first cell of the first
    // table from becoming 0, black, which stands for text outside the cells.
    return (quint32(table + 1) << 17) | (quint32(row) << 5) | quint32(cell);
}
CellId wordCell(quint32 code) {
    return {int(code >> 17) - 1, int((code >> 5) & 0xFFF), int(code & 31)};
}
quint32 sheetCode(int row, int column) {
    // Sixteen bits of row and eight of column: row 5, column 3 gives 000503. Both count from 1, so
    // no cell is black.
    return (quint32(row) << 8) | quint32(column);
}
CellId sheetCell(quint32 code) {
    return {0, int(code >> 8), int(code & 0xFF)};
}
QByteArray hexColour(quint32 code) {
    // Padded with zeros to six digits, as a colour attribute needs: 0x503 becomes "000503".
    return QByteArray::number(code, 16).rightJustified(6, '0').toUpper();
}

// A tag of XML text: where it begins and ends, its name, and whether it
// closes an element or closes itself.
struct Tag {
    qsizetype begin = 0, end = 0; // end: past the '>'
    QByteArray name;
    bool closing = false, empty = false;
};

// The next tag at or after `from`; a tag of begin -1 when none.
Tag nextTag(const QByteArray& xml, qsizetype from) {
    Tag tag;
    tag.begin = xml.indexOf('<', from);
    if (tag.begin < 0) {
        tag.begin = -1;
        return tag;
    }
    qsizetype i = tag.begin + 1;
    // A '>' inside a quoted attribute value does not end the tag, so the quote that is open is
    // remembered, and only the same kind closes it.
    char quote = 0;
    for (; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            break;
        }
    }
    tag.end = i + 1;
    qsizetype n = tag.begin + 1;
    if (n < xml.size() && xml[n] == '/') {
        tag.closing = true;
        ++n;
    }
    qsizetype e = n;
    while (e < tag.end - 1 && xml[e] != ' ' && xml[e] != '/' && xml[e] != '>' && xml[e] != '\n' &&
           xml[e] != '\t' && xml[e] != '\r')
        ++e;
    tag.name = xml.mid(n, e - n);
    // For an element that closes itself the '/' stands right before the '>', which is the last
    // character of the tag.
    tag.empty = tag.end >= 2 && xml[tag.end - 2] == '/';
    return tag;
}

// The tag with its attribute `name` set to `value` (added when missing).
QByteArray withAttribute(QByteArray tag, const QByteArray& name, const QByteArray& value) {
    // The blank before the name keeps a longer name that merely ends the same from matching. With
    // no match, the attribute goes in just before the tag's end: `<c r="B2"/>` with s set to 7
    // becomes `<c r="B2" s="7"/>`.
    const QRegularExpression attribute(
        QStringLiteral("\\s%1=\"[^\"]*\"").arg(QRegularExpression::escape(QString::fromLatin1(name))));
    QString text = QString::fromUtf8(tag);
    const QString set =
        QStringLiteral(" %1=\"%2\"").arg(QString::fromLatin1(name), QString::fromLatin1(value));
    if (text.contains(attribute)) {
        text.replace(attribute, set);
    } else {
        const qsizetype at = text.endsWith(QLatin1String("/>")) ? text.size() - 2 : text.size() - 1;
        text.insert(at, set);
    }
    tag = text.toUtf8();
    return tag;
}

// Reads the value of an attribute in double quotes, or gives an empty array if it is absent. The 3
// added to the name's length covers the blank before it and the equals sign and quote after it.
QByteArray attribute(const QByteArray& tag, const QByteArray& name) {
    const qsizetype at = tag.indexOf(" " + name + "=\"");
    if (at < 0)
        return {};
    const qsizetype from = at + name.size() + 3;
    return tag.mid(from, tag.indexOf('"', from) - from);
}

// document.xml with every run coloured: a table cell's runs in the cell's
// colour, the others black; the tables of `sharing` at their new widths.
QByteArray probeDocument(const QByteArray& xml, const WordLayout& layout, const Sharing& sharing) {
    // Copies the text tag by tag: what lies between tags goes over unchanged, and `at` marks how
    // far the input has been copied. A branch that writes input out itself must move `at` on, or
    // that stretch would appear twice.
    QByteArray out;
    out.reserve(xml.size() + xml.size() / 4);
    // A table whose end tag has not come yet, with the counters of where the scan stands in it.
    // Row and cell start at -1 and go up at each opening tag. Tables nest, so these form a stack,
    // and the outer table's counters still hold when an inner one closes.
    struct Open {
        int table = 0, row = -1, cell = -1, cellInTable = -1, gridColumn = 0;
    };
    std::vector<Open> open;
    int tables = 0;
    qsizetype at = 0;
    bool inRunProperties = false;
    bool dropColour = false;
    const auto colour = [&]() -> QByteArray {
        // A cell beyond what a colour can tell prints black, as outside the tables.
        if (open.empty() || open.back().row < 0 || open.back().cell < 0 || open.back().row > 0xFFF ||
            open.back().cell > 31 || open.back().table > 125)
            return "000000";
        return hexColour(wordCode(open.back().table, open.back().row, open.back().cell));
    };
    const auto twipsOf = [](double points) { return QByteArray::number(qRound(points * 20)); };
    for (Tag tag = nextTag(xml, 0); tag.begin >= 0; tag = nextTag(xml, tag.end)) {
        out += xml.mid(at, tag.begin - at);
        at = tag.end;
        QByteArray text = xml.mid(tag.begin, tag.end - tag.begin);
        const QByteArray& name = tag.name;
        if (name == "w:tbl" && !tag.closing) {
            // Numbers tables by their opening tags, the same order in which readBlocks stores
            // them; `sharing` and the colours rely on both counts agreeing.
            open.push_back({tables++});
        } else if (name == "w:tbl" && tag.closing) {
            if (!open.empty())
                open.pop_back();
        } else if (name == "w:tr" && !tag.closing && !open.empty()) {
            ++open.back().row;
            open.back().cell = -1;
        } else if (name == "w:tc" && !tag.closing && !open.empty()) {
            ++open.back().cell;
            ++open.back().cellInTable;
        } else if (!open.empty() && (name == "w:gridCol" || name == "w:tcW")) {
            const auto found = sharing.find(open.back().table);
            if (found != sharing.end()) {
                const std::vector<double>& grid = found->second;
                if (name == "w:gridCol") {
                    int& k = open.back().gridColumn;
                    if (k < int(grid.size()))
                        text = withAttribute(text, "w:w", twipsOf(grid[size_t(k)]));
                    ++k;
                } else {
                    // The cell's column and span come from the layout, so it must have been read
                    // from this same document. With a grid of 100, 50 and 80 pt, a cell at column
                    // 1 spanning two columns becomes 130 pt wide, written as 2600.
                    const WordTable& table = layout.tables.at(size_t(open.back().table));
                    const WordRow& row = table.rows.at(size_t(open.back().row));
                    const WordCell& cell = row.cells.at(size_t(open.back().cell));
                    double width = 0;
                    for (int c = cell.column; c < cell.column + cell.span && c < int(grid.size()); ++c)
                        width += grid[size_t(c)];
                    text = withAttribute(withAttribute(text, "w:w", twipsOf(width)), "w:type", "dxa");
                }
            }
        } else if (!open.empty() && name == "w:tblW") {
            const auto found = sharing.find(open.back().table);
            if (found != sharing.end()) {
                double width = 0;
                for (const double w : found->second)
                    width += w;
                // The type is set along with the width, because the old one may have been a
                // percentage or automatic, and the number would then be read in another unit.
                // "dxa" means twentieths of a point.
                text = withAttribute(withAttribute(text, "w:w", twipsOf(width)), "w:type", "dxa");
            }
        } else if (name == "w:r" && !tag.closing && !tag.empty) {
            const Tag next = nextTag(xml, tag.end);
            // The run already has properties: the colour goes in right after their opening tag,
            // and the scan goes on from there, so that the run's own colour is met and dropped
            // below. Without properties, the run gets a block of its own holding just the colour.
            if (next.name == "w:rPr" && !next.closing && !next.empty) {
                out += text;
                out += xml.mid(tag.end, next.end - tag.end);
                out += "<w:color w:val=\"" + colour() + "\"/>";
                at = next.end;
                inRunProperties = true;
                tag = next;
                continue;
            }
            text += "<w:rPr><w:color w:val=\"" + colour() + "\"/></w:rPr>";
        } else if (name == "w:rPr" && tag.closing) {
            // The flag is raised only for properties that open a run, so colours in other
            // properties, such as those of a paragraph mark, stay as they are.
            inRunProperties = false;
        } else if (inRunProperties && name == "w:color") {
            dropColour = true;
        }
        // The tag is left out of the output; `at` already points past it, so nothing of it is
        // copied later.
        if (dropColour) {
            dropColour = false;
            continue;
        }
        out += text;
    }
    out += xml.mid(at);
    return out;
}

// The items of the first list `list` of `xml` (its <`item`> elements, whole),
// and where the list closes; -1 when there is no such list.
struct Items {
    // Each item is the element's whole text, from its opening tag to its end. `close` is where the
    // list's closing tag begins, the place to insert further items.
    std::vector<QByteArray> items;
    qsizetype close = -1;
};
Items itemsOf(const QByteArray& xml, const QByteArray& list, const QByteArray& item) {
    Items out;
    Tag t = nextTag(xml, 0);
    // Items are looked for inside the named list only, since the same element name also occurs
    // elsewhere in the styles, as font does in the conditional formats.
    while (t.begin >= 0 && !(t.name == list && !t.closing))
        t = nextTag(xml, t.end);
    if (t.begin < 0 || t.empty)
        return out;
    for (t = nextTag(xml, t.end); t.begin >= 0; t = nextTag(xml, t.end)) {
        if (t.name == list && t.closing) {
            out.close = t.begin;
            break;
        }
        if (t.name != item || t.closing)
            continue;
        qsizetype end = t.end;
        if (!t.empty) {
            Tag u = nextTag(xml, t.end);
            while (u.begin >= 0 && !(u.name == item && u.closing))
                u = nextTag(xml, u.end);
            end = u.begin >= 0 ? u.end : xml.size();
        }
        out.items.push_back(xml.mid(t.begin, end - t.begin));
        // Carries the scan past the whole item, so that its inner tags are not looked at again.
        t.end = end;
    }
    return out;
}

// A font of the styles in colour `rgb`.
QByteArray recoloured(const QByteArray& font, const QByteArray& rgb) {
    static const QRegularExpression colour(QStringLiteral("<color[^>]*/>"));
    QString text = QString::fromUtf8(font);
    const QString set = QStringLiteral("<color rgb=\"FF%1\"/>").arg(QString::fromLatin1(rgb));
    if (text.contains(colour)) {
        text.replace(colour, set);
    } else if (text.endsWith(QLatin1String("/>"))) { // <font/>
        text = QStringLiteral("<font>") + set + QStringLiteral("</font>");
    } else {
        // A font without a colour gets one before its name, or at its end if it has no name
        // either.
        qsizetype at = text.indexOf(QLatin1String("<name"));
        if (at < 0)
            at = text.lastIndexOf(QLatin1String("</font>"));
        text.insert(at, set);
    }
    return text.toUtf8();
}

// The sheet and its styles with every cell's font in the cell's colour: each
// cell gets a format of its own, a copy of its own with its font so coloured.
std::pair<QByteArray, QByteArray> probeSheet(const QByteArray& sheet, const QByteArray& styles) {
    // New fonts and formats are only appended, so the old indexes stay valid for whatever still
    // uses them. With 3 fonts and 5 formats in the file, the first cell gets font 3 and format 5,
    // the next font 4 and format 6. If either list is missing or empty, both parts come back
    // unchanged.
    const Items fonts = itemsOf(styles, "fonts", "font");
    const Items xfs = itemsOf(styles, "cellXfs", "xf");
    if (fonts.items.empty() || xfs.items.empty() || fonts.close < 0 || xfs.close < 0)
        return {sheet, styles};
    QByteArray newFonts, newXfs, out;
    int fontCount = int(fonts.items.size()), xfCount = int(xfs.items.size());
    qsizetype at = 0;
    for (Tag tag = nextTag(sheet, 0); tag.begin >= 0; tag = nextTag(sheet, tag.end)) {
        if (tag.name != "c" || tag.closing)
            continue;
        const QByteArray text = sheet.mid(tag.begin, tag.end - tag.begin);
        const auto [row, column] = cellAt(QString::fromLatin1(attribute(text, "r")));
        // The limits are those of sheetCode. A cell beyond them keeps its own format; since `at`
        // is not moved, its tag is copied along with the next stretch.
        if (row <= 0 || row >= (1 << 16) || column <= 0 || column > 255)
            continue;
        const QByteArray& xf =
            xfs.items[std::min<size_t>(attribute(text, "s").toUInt(), xfs.items.size() - 1)];
        const QByteArray& font =
            fonts.items[std::min<size_t>(attribute(xf, "fontId").toUInt(), fonts.items.size() - 1)];
        newFonts += recoloured(font, hexColour(sheetCode(row, column)));
        const Tag head = nextTag(xf, 0);
        // Only the format's opening tag is changed, and what follows it, such as the alignment
        // with its wrapping, is kept, so that the copy breaks lines as the original does.
        // applyFont makes the new font count.
        newXfs += withAttribute(withAttribute(xf.left(head.end), "fontId", QByteArray::number(fontCount++)),
                                "applyFont", "1") +
                  xf.mid(head.end);
        out += sheet.mid(at, tag.begin - at) + withAttribute(text, "s", QByteArray::number(xfCount++));
        at = tag.end;
    }
    out += sheet.mid(at);

    QByteArray newStyles = styles;
    // The later list first, so that the earlier one's place holds.
    const bool fontsFirst = fonts.close < xfs.close;
    newStyles.insert(fontsFirst ? xfs.close : fonts.close, fontsFirst ? newXfs : newFonts);
    newStyles.insert(fontsFirst ? fonts.close : xfs.close, fontsFirst ? newFonts : newXfs);
    // The count attribute must match the longer list. The tag is searched for afresh each time,
    // because the insertions and the other recount move it.
    const auto recount = [&](const QByteArray& list, int count) {
        Tag t = nextTag(newStyles, 0);
        while (t.begin >= 0 && !(t.name == list && !t.closing))
            t = nextTag(newStyles, t.end);
        newStyles.replace(
            t.begin, t.end - t.begin,
            withAttribute(newStyles.mid(t.begin, t.end - t.begin), "count", QByteArray::number(count)));
    };
    recount("cellXfs", xfCount);
    recount("fonts", fontCount);
    return {out, newStyles};
}

} // namespace

// Writes a copy of the file in which only the parts that carry cell colours or widths differ;
// every other entry is packed as read, in the same order. The extension alone decides between
// document and workbook, and `sharing` has an effect on documents only. False means the file did
// not open or the copy could not be packed or written.
bool writeProbe(const QString& file, const QString& copy, const Sharing& sharing) {
    office::ZipReader zip;
    if (!zip.open(file))
        return false;
    const bool word = file.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
    office::zip::Entries entries;
    const WordLayout layout = word ? readWord(file) : WordLayout{};
    QByteArray sheet, styles;
    if (!word) {
        std::tie(sheet, styles) = probeSheet(zip.read(QStringLiteral("xl/worksheets/sheet1.xml")),
                                             zip.read(QStringLiteral("xl/styles.xml")));
    }
    // A rich text's runs may carry colours of their own, which would win over
    // the cell's: they are taken out.
    for (const QString& name : zip.names()) {
        QByteArray data = zip.read(name);
        if (word && name == QLatin1String("word/document.xml"))
            data = probeDocument(data, layout, sharing);
        else if (!word && name == QLatin1String("xl/worksheets/sheet1.xml"))
            data = sheet;
        else if (!word && name == QLatin1String("xl/styles.xml"))
            data = styles;
        else if (!word && name == QLatin1String("xl/sharedStrings.xml"))
            data =
                QString::fromUtf8(data).remove(QRegularExpression(QStringLiteral("<color[^>]*/>"))).toUtf8();
        entries.emplace_back(name, data);
    }
    try {
        office::zip::writeFileAtomically(copy, office::zip::pack(entries));
    } catch (...) {
        return false;
    }
    return true;
}

// --- where each cell prints ----------------------------------------------------

std::vector<Line> Printed::linesOn(int page) const {
    // The lines come grouped by cell, followed by those outside the cells, not in order down the
    // page.
    std::vector<Line> out;
    for (const auto& [id, lines] : cells)
        for (const Line& l : lines)
            if (l.page == page)
                out.push_back(l);
    for (const Line& l : others)
        if (l.page == page)
            out.push_back(l);
    return out;
}

// Pages count from 1. An empty set also stands for an empty path or a tool that did not finish in
// time.
std::set<int> picturePages(const QString& pdf) {
    std::set<int> pages;
    if (pdf.isEmpty())
        return pages;
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    if (!process.waitForFinished(libreoffice::kToolWait))
        return pages;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The listing opens with two lines of heading. Its columns begin with page, number and type,
    // and only the type "image" counts, which leaves out the masks that go with a picture.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() > 3 && fields[2] == QLatin1String("image"))
            pages.insert(fields[0].toInt());
    }
    return pages;
}

// `word` must fit the kind of file the probe was made from, since the same colour decodes
// differently: 020043 is table 0, row 2, cell 3 of a document, but row 512, column 67 of a sheet.
// Callers must check `read`, which is set only at the very end: after an error part way the lines
// found so far are still in the result.
Printed readPrinted(const QString& pdf, bool word) {
    Printed printed;
    if (!QFile::exists(pdf))
        return printed;
    QProcess process;
    // Zoom 1 makes the tool's units points, and unrounded coordinates keep the fractions that
    // telling close lines apart depends on.
    process.start(QStringLiteral("pdftohtml"),
                  {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                   QStringLiteral("-stdout"), QStringLiteral("-zoom"), QStringLiteral("1"),
                   QStringLiteral("-noroundcoord"), pdf});
    if (!process.waitForFinished(libreoffice::kToolWait) || process.exitCode() != 0)
        return printed;
    QXmlStreamReader xml(process.readAllStandardOutput());
    QHash<QString, quint32> colours; // font id -> colour
    QHash<QString, double> sizes;    // font id -> points
    int page = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        const auto number = [&](const char* name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            page = attributes.value(QLatin1String("number")).toInt();
            // Page numbers start at 1, so page n has its size at index n - 1. Growing the vector
            // fills in only the new places and leaves the earlier sizes alone.
            printed.pages.resize(size_t(page), QSizeF(number("width"), number("height")));
        } else if (xml.name() == QLatin1String("fontspec")) {
            // The colour is written "#RRGGBB"; the "#" is skipped and the rest read as hex. A text
            // names only its font's id, so both maps must be filled before the texts that use
            // them.
            colours.insert(attributes.value(QLatin1String("id")).toString(),
                           attributes.value(QLatin1String("color")).mid(1).toUInt(nullptr, 16));
            sizes.insert(attributes.value(QLatin1String("id")).toString(), number("size"));
        } else if (xml.name() == QLatin1String("text")) {
            Line line;
            line.page = page;
            line.top = number("top");
            line.left = number("left");
            line.bottom = line.top + number("height");
            line.right = line.left + number("width");
            const QString font = attributes.value(QLatin1String("font")).toString();
            const quint32 colour = colours.value(font);
            line.size = sizes.value(font);
            // Bold and italic stretches are child elements of the text, so their contents are read
            // along with it. This moves the reader to the end of the element.
            line.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (line.text.trimmed().isEmpty())
                continue;
            // Black is what probeDocument gives to runs outside the tables; a font that was never
            // declared looks up as 0 and lands here too.
            if (colour == 0)
                printed.others.push_back(line);
            else
                printed.cells[word ? wordCell(colour) : sheetCell(colour)].push_back(line);
        }
    }
    if (xml.hasError())
        return printed;
    for (auto& [id, lines] : printed.cells)
        std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
            if (a.page != b.page)
                return a.page < b.page;
            if (std::abs(a.top - b.top) > 1.5)
                return a.top < b.top;
            return a.left < b.left;
        });
    printed.pdf = pdf;
    printed.read = true;
    return printed;
}

// Draws the page in grey and looks in each row of dots for an unbroken dark run of at least
// `least` points. The results are heights from the top of the page in points. The list is empty if
// the drawing fails or no image results.
std::vector<double> horizontalRules(const QString& pdf, int page, double least) {
    // Drawn two dots to a point: a rule of half a point is a dot high.
    constexpr int kDots = 2;
    std::vector<double> rules;
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                QString::number(72 * kDots), QStringLiteral("-f"), QString::number(page),
                QStringLiteral("-l"), QString::number(page), QStringLiteral("-singlefile"), pdf, base});
    if (pdf.isEmpty() || !draw.waitForFinished(libreoffice::kToolWait) || draw.exitCode() != 0)
        return rules;
    const QImage image = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    // At two dots to a point, a least length of 100 pt asks for 200 dots in a row.
    const int longest = int(least * kDots);
    bool previous = false;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        int run = 0, best = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = line[x] < 128 ? run + 1 : 0;
            best = std::max(best, run);
        }
        const bool rule = best >= longest;
        // The dots of one rule one below the other make one rule.
        if (rule && !previous)
            rules.push_back((y + 0.5) / kDots);
        previous = rule;
    }
    return rules;
}

// Puts together the fragments of one printed line. Each line is compared only with the last one
// kept, so the input must be in order of page, height and left edge, as readPrinted leaves each
// cell's lines. Tops may differ by up to 1.5 pt, measured from the line's first fragment.
std::vector<Line> joinedLines(const std::vector<Line>& lines) {
    std::vector<Line> out;
    for (const Line& l : lines) {
        if (!out.empty() && out.back().page == l.page && std::abs(out.back().top - l.top) <= 1.5) {
            Line& last = out.back();
            last.text += QLatin1Char(' ') + l.text;
            last.left = std::min(last.left, l.left);
            last.right = std::max(last.right, l.right);
            last.bottom = std::max(last.bottom, l.bottom);
        } else {
            out.push_back(l);
        }
    }
    return out;
}

// Page 0 counts the lines of all pages. Fragments side by side count as one line.
int lineCount(const std::vector<Line>& lines, int page) {
    int count = 0;
    for (const Line& l : joinedLines(lines))
        count += page == 0 || l.page == page;
    return count;
}

namespace {

// What a character prints as, for comparing a text with its print.
QChar printedAs(QChar c) {
    if (c == QChar(0x2011) || c == QChar(0x2010))
        return QLatin1Char('-');
    return c;
}

// A printed line with its ligatures ("ﬁ") as the letters they join.
QString withoutLigatures(const QString& text) {
    QString out;
    for (const QChar c : text) {
        // This range holds the Latin ligatures, which a PDF may give as one character where the
        // source text has two or three. Compatibility normalisation spells them out.
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
            out += QString(c).normalized(QString::NormalizationForm_KC);
        else
            out += c;
    }
    return out;
}

} // namespace

Cuts cutsOf(const QString& text, const std::vector<Line>& lines) {
    // Walks the source text and the printed lines together, character by character, ignoring
    // blanks because line ends and joined fragments change them. For "ab cd" printed as "ab" and
    // "cd", the text folds to "abcd" with places 0, 1, 3, 4; the second line starts at folded
    // character 2, so the cut is before place 3.
    Cuts cuts;
    // The text's characters without its blanks, each with its place.
    std::vector<qsizetype> places;
    QString folded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Blanks, and what prints as nothing (a soft hyphen, a zero-width space).
        if (text[i].isSpace() || text[i].category() == QChar::Other_Format)
            continue;
        folded += printedAs(text[i]);
        places.push_back(i);
    }
    qsizetype at = 0;
    const std::vector<Line> joined = joinedLines(lines);
    for (size_t n = 0; n < joined.size(); ++n) {
        const QString line = withoutLigatures(joined[n].text);
        // A heading row printed again on the next page: its text again from the start.
        if (at == folded.size() && n > 0 && joined[n].page != joined[n - 1].page)
            at = 0;
        // A cut is noted only in the midst of the text, neither at its start nor after its end.
        // `before` and `pages` grow together: the page at an index is the one on which the line
        // after that cut stands.
        if (n > 0 && at > 0 && at < folded.size()) {
            cuts.before.push_back(places[size_t(at)]);
            cuts.pages.push_back(joined[n].page);
        }
        for (const QChar c : line) {
            if (c.isSpace() || c.category() == QChar::Other_Format)
                continue;
            // At the first character that does not match, the comparison ends, and the cuts found
            // up to then are returned with `aligned` cleared. Both sides go through printedAs, so
            // the kinds of hyphen compare as equal.
            if (at >= folded.size() || folded[at] != printedAs(c)) {
                cuts.aligned = false;
                return cuts;
            }
            ++at;
        }
    }
    return cuts;
}

} // namespace paper
