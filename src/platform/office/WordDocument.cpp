#include "platform/office/WordDocument.h"

#include "platform/office/OfficeError.h"
#include "platform/office/TableFit.h"
#include "platform/office/TextWidth.h"
#include "platform/office/XmlOut.h"
#include "platform/office/Zip.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace office {
namespace {

long long twips(double points) {
    return std::llround(points * 20);
}
long long emu(double points) {
    return std::llround(points * 12700);
}

QByteArray hex(const QColor& color) {
    return color.name(QColor::HexRgb).mid(1).toUpper().toLatin1();
}

const char* alignName(Align a) {
    switch (a) {
    case Align::Left:
        return "left";
    case Align::Center:
        return "center";
    case Align::Right:
        return "right";
    case Align::Justify:
        return "both";
    }
    return "left";
}

// The cell margin Word gives a new table (108 twips), and the narrowest a
// column's margins may become to keep its longest word on one line: any
// narrower and the words crowd the cell's rules.
constexpr double kCellMargin = 5.4;
constexpr double kNarrowestMargin = 3;
// Where a table's words do not fit even so, its text is set smaller by half
// a point at a time, down to a size still read without effort.
constexpr double kTableTextStep = 0.5;
constexpr double kSmallestTableText = 7;
// The column's width is written in twips: a piece measured to the point is
// given one more for the rounding.
constexpr double kRounding = 0.05;
// What a column's room is given over its lines as measured: the twip of its
// rounding, and Writer's own layout of a line runs up to about a tenth of a
// point over the sum of its characters' advances; a column at the edge of a
// line's width takes a line more there.
constexpr double kLineRoom = 0.15;
// A column that holds a piece whole holds it with this much to spare,
// points: LibreOffice sets a column's edges to a ten-thousandth of its
// table's width and counts part of a cell's border in the cell's room, and
// a word as wide as its column to the point would break there.
constexpr double kWholeSpare = 0.5;
// A larger text may make a table this much longer than its area alone would.
constexpr double kAreaSlack = 1.1;

// A cell's font with its table's text set `smaller` points smaller: never
// below the smallest size, and text already smaller keeps its size.
CharFormat setSmaller(const CharFormat& font, double smaller) {
    if (smaller <= 0)
        return font;
    CharFormat f = font;
    f.setSize(std::max(font.size() - smaller, std::min(font.size(), kSmallestTableText)));
    return f;
}

// A table's columns as written: their widths, the cells' margins, how much
// smaller its text is set than the document set it, and about how high each
// row prints.
struct FittedTable {
    std::vector<double> widths;
    double margin = kCellMargin;
    double smaller = 0;
    std::vector<double> heights;
};

// What a floating picture leaves between its foot and the text below it.
constexpr double kGapBelowPicture = 4;

// The height of the paragraph that ends a document after a table, and of
// the paragraph and the row that join the last rows of a table kept with
// what follows to the rows above (points).
constexpr double kEndLine = 1;
constexpr double kSeam = 0.05; // one twip: the borders of the two parts print as one line

// The text of a run: w:t pieces, and Word's non-breaking hyphen between them.
void runText(XmlOut& x, const QString& text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QChar(0x2011))
            continue;
        if (i > start)
            x.raw("<w:t xml:space=\"preserve\">").text(text.mid(start, i - start)).raw("</w:t>");
        if (i < text.size())
            x.raw("<w:noBreakHyphen/>");
        start = i + 1;
    }
}

const char* kNamespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

} // namespace

QSizeF sizeWithin(QSizeF size, QSizeF room) {
    // A cell of no width (a column set to 0) leaves the picture as it is.
    if (size.isEmpty() || room.width() <= 0 || room.height() <= 0)
        return size;
    const double scale = std::min({1.0, room.width() / size.width(), room.height() / size.height()});
    return scale >= 1.0 ? size : QSizeF(size.width() * scale, size.height() * scale);
}

// Turns the model into the parts of the .docx package.
class WordDocument::Writer {
public:
    explicit Writer(const WordDocument& document) : m_doc(document) {}

    // The document's parts into `archive`, its body compressed as it is written.
    void parts(zip::Builder& archive) {
        makeRoomBelowFloatingPictures();
        keepHeadingsWithTheirTables();
        archive.add(QStringLiteral("[Content_Types].xml"), contentTypes());
        archive.add(QStringLiteral("_rels/.rels"), packageRels());
        archive.add(QStringLiteral("docProps/core.xml"), coreProps());
        archive.add(QStringLiteral("docProps/app.xml"), appProps());
        archive.open(QStringLiteral("word/document.xml"));
        XmlOut body([&archive](const QByteArray& piece) { archive.write(piece); });
        body.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<w:document")
            .raw(kNamespaces)
            .raw("><w:body>");
        for (const Block& block : m_doc.m_blocks) {
            if (block.table)
                table(body, m_doc.m_tables[block.index]);
            else
                paragraph(body, m_doc.m_paragraphs[block.index]);
        }
        section(body);
        body.raw("</w:body></w:document>");
        body.flush();
        archive.close();
        archive.add(QStringLiteral("word/styles.xml"), styles());
        archive.add(QStringLiteral("word/settings.xml"), settings());
        // Known once the body is written: the pictures and links it holds.
        archive.add(QStringLiteral("word/_rels/document.xml.rels"), documentRels());
        for (qsizetype i = 0; i < m_media.size(); ++i)
            archive.add(QStringLiteral("word/media/image%1.png").arg(i + 1), m_media[i]);
    }

private:
    void runProperties(XmlOut& x, const CharFormat& f) {
        x.raw("<w:rPr><w:rFonts w:ascii=\"")
            .text(f.name)
            .raw("\" w:hAnsi=\"")
            .text(f.name)
            .raw("\" w:cs=\"")
            .text(f.name)
            .raw("\"/>");
        if (f.bold)
            x.raw("<w:b/><w:bCs/>");
        if (f.italic)
            x.raw("<w:i/><w:iCs/>");
        if (f.color.isValid())
            x.raw("<w:color w:val=\"").raw(hex(f.color)).raw("\"/>");
        x.raw("<w:sz w:val=\"").num(f.halfPoints).raw("\"/><w:szCs w:val=\"").num(f.halfPoints).raw("\"/>");
        if (f.underline == Underline::Single)
            x.raw("<w:u w:val=\"single\"/>");
        x.raw("</w:rPr>");
    }

    // `exactLine`: points; the paragraph is that high, whatever its font (0: as its font is).
    void paragraphProperties(XmlOut& x, const ParagraphFormat& p, const CharFormat& mark,
                             double exactLine = 0) {
        x.raw("<w:pPr>");
        if (p.keepWithNext)
            x.raw("<w:keepNext/>");
        x.raw("<w:spacing w:before=\"")
            .num(twips(p.spaceBefore))
            .raw("\" w:after=\"")
            .num(twips(p.spaceAfter));
        if (exactLine > 0)
            x.raw("\" w:line=\"").num(twips(exactLine)).raw("\" w:lineRule=\"exact");
        if (p.spaceBeforeAuto)
            x.raw("\" w:beforeAutospacing=\"1");
        if (p.spaceAfterAuto)
            x.raw("\" w:afterAutospacing=\"1");
        x.raw("\"/>");
        if (p.leftIndent != 0 || p.rightIndent != 0 || p.firstLineIndent != 0) {
            x.raw("<w:ind w:left=\"").num(twips(p.leftIndent)).raw("\" w:right=\"").num(twips(p.rightIndent));
            if (p.firstLineIndent > 0)
                x.raw("\" w:firstLine=\"").num(twips(p.firstLineIndent));
            else if (p.firstLineIndent < 0)
                x.raw("\" w:hanging=\"").num(twips(-p.firstLineIndent));
            x.raw("\"/>");
        }
        x.raw("<w:jc w:val=\"").raw(alignName(p.alignment)).raw("\"/>");
        // The paragraph mark carries the font too, so an empty line is as
        // high as the text around it.
        runProperties(x, mark);
        x.raw("</w:pPr>");
    }

    // Text with its tabs, line breaks and paragraph breaks, as runs; a
    // paragraph break closes the paragraph and opens one of the same format.
    void textRuns(XmlOut& x, const QString& text, const CharFormat& font, const ParagraphFormat& format) {
        qsizetype start = 0;
        auto flush = [&](qsizetype end) {
            if (end > start) {
                x.raw("<w:r>");
                runProperties(x, font);
                runText(x, text.mid(start, end - start));
                x.raw("</w:r>");
            }
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\t') || c == QLatin1Char('\v')) {
                flush(i);
                x.raw("<w:r>");
                runProperties(x, font);
                x.raw(c == QLatin1Char('\t') ? "<w:tab/></w:r>" : "<w:br/></w:r>");
                start = i + 1;
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                flush(i);
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                x.raw("</w:p><w:p>");
                paragraphProperties(x, format, font);
                start = i + 1;
            }
        }
        flush(text.size());
    }

    int media(const Picture& picture) {
        const QByteArray& png = picture.png();
        const auto found = m_mediaIndex.constFind(png);
        if (found != m_mediaIndex.constEnd())
            return *found;
        m_media.append(png);
        const int index = static_cast<int>(m_media.size());
        m_mediaIndex.insert(png, index);
        return index;
    }

    QByteArray relationFor(int mediaIndex) { return "rIdImage" + QByteArray::number(mediaIndex); }

    // Where a page's picture may reach. Inline, it fits the text's line
    // between the paragraph's indents; floating, it fits the text width when
    // centred, or, placed from the left, it ends at the right margin, or as
    // far into the right margin as it reaches into the left one. It is never
    // taller than the page's text.
    QSizeF inlineRoom(const ParagraphFormat& f) const {
        const PageSetup& p = m_doc.m_page;
        return {p.textWidth() - f.leftIndent - f.rightIndent - std::max(f.firstLineIndent, 0.0),
                p.textHeight()};
    }
    QSizeF floatingRoom(const FloatingPosition& position) const {
        const PageSetup& p = m_doc.m_page;
        if (!position.left)
            return {p.textWidth(), p.textHeight()};
        const double start = std::max(0.0, p.leftMargin + *position.left);
        const double end = p.leftMargin + p.textWidth() + std::clamp(-*position.left, 0.0, p.rightMargin);
        return {end - start, p.textHeight()};
    }
    static QSizeF ownSize(const Run& run) {
        return run.size.isEmpty() ? run.picture.naturalSize() : run.size;
    }
    QSizeF floatingSize(const Run& run) const { return sizeWithin(ownSize(run), floatingRoom(run.position)); }

    void drawing(XmlOut& x, const Run& run, QSizeF size) {
        const int id = ++m_drawingId;
        const int index = media(run.picture);
        const long long cx = emu(size.width());
        const long long cy = emu(size.height());
        x.raw("<w:r><w:drawing>");
        if (run.kind == Run::Kind::Floating) {
            x.raw("<wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
                  "relativeHeight=\"")
                .num(251658240 + id)
                .raw("\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos "
                     "x=\"0\" y=\"0\"/>");
            if (run.position.left)
                x.raw("<wp:positionH relativeFrom=\"column\"><wp:posOffset>")
                    .num(emu(*run.position.left))
                    .raw("</wp:posOffset></wp:positionH>");
            else
                x.raw("<wp:positionH relativeFrom=\"margin\"><wp:align>center</wp:align></wp:positionH>");
            x.raw("<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>")
                .num(emu(run.position.top))
                .raw("</wp:posOffset></wp:positionV>");
            x.raw("<wp:extent cx=\"")
                .num(cx)
                .raw("\" cy=\"")
                .num(cy)
                .raw("\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/>");
        } else {
            x.raw("<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"")
                .num(cx)
                .raw("\" cy=\"")
                .num(cy)
                .raw("\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>");
        }
        x.raw("<wp:docPr id=\"").num(id).raw("\" name=\"Picture ").num(id).raw("\"/>");
        x.raw("<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect=\"1\"/></wp:cNvGraphicFramePr>"
              "<a:graphic><a:graphicData "
              "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
              "<pic:nvPicPr><pic:cNvPr id=\"")
            .num(id)
            .raw("\" name=\"image")
            .num(index)
            .raw(".png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"")
            .raw(relationFor(index))
            .raw("\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" "
                 "y=\"0\"/><a:ext cx=\"")
            .num(cx)
            .raw("\" cy=\"")
            .num(cy)
            .raw("\"/></a:xfrm><a:prstGeom "
                 "prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData></a:graphic>");
        x.raw(run.kind == Run::Kind::Floating ? "</wp:anchor>" : "</wp:inline>");
        x.raw("</w:drawing></w:r>");
    }

    // The mark takes the font of the paragraph's last run, or the cursor's
    // font for an empty paragraph.
    const CharFormat& markFont(const Paragraph& p) const {
        return p.runs.empty() ? m_doc.m_font : p.runs.back().font;
    }

    // A paragraph that prints nothing but a floating picture, if that.
    static bool blank(const Paragraph& p) {
        return std::all_of(p.runs.begin(), p.runs.end(), [](const Run& run) {
            return run.kind == Run::Kind::Floating || (run.kind == Run::Kind::Text && run.text.isEmpty());
        });
    }

    // A floating picture stands over the blank lines that follow its anchor,
    // never over text: where those lines are not as high as the picture
    // reaches, the last of them is given the space it lacks, so the text
    // begins below the picture whatever its height. (The text of the anchor's
    // own paragraph moves with it and is left as it is.)
    void makeRoomBelowFloatingPictures() {
        const std::vector<Block>& blocks = m_doc.m_blocks;
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (blocks[b].table)
                continue;
            for (const Run& run : m_doc.m_paragraphs[blocks[b].index].runs) {
                if (run.kind != Run::Kind::Floating)
                    continue;
                const double reach = run.position.top + floatingSize(run).height() + kGapBelowPicture;
                double room = 0;
                const Paragraph* last = nullptr;
                for (size_t k = b; k < blocks.size() && !blocks[k].table; ++k) {
                    const Paragraph& p = m_doc.m_paragraphs[blocks[k].index];
                    if (!blank(p))
                        break;
                    room += m_measure.lineHeight(markFont(p)) + p.format.spaceBefore + p.format.spaceAfter;
                    last = &p;
                }
                if (last && reach > room)
                    m_spaceAfter[last] = std::max(m_spaceAfter[last], reach - room);
            }
        }
    }

    // The heading of a table that keeps with it, and the blank lines between
    // them, print on the page of the table's first row.
    void keepHeadingsWithTheirTables() {
        const std::vector<Block>& blocks = m_doc.m_blocks;
        for (size_t b = 1; b < blocks.size(); ++b) {
            if (!blocks[b].table || !m_doc.m_tables[blocks[b].index].keepsWithHeading())
                continue;
            for (size_t k = b; k-- > 0 && !blocks[k].table;) {
                const Paragraph& p = m_doc.m_paragraphs[blocks[k].index];
                const bool pageBreak = std::any_of(p.runs.begin(), p.runs.end(), [](const Run& run) {
                    return run.kind == Run::Kind::PageBreak;
                });
                if (pageBreak)
                    break;
                m_keptWithTable.insert(&p);
                const bool blankLine = std::all_of(p.runs.begin(), p.runs.end(), [](const Run& run) {
                    return run.kind == Run::Kind::Text && run.text.isEmpty();
                });
                if (!blankLine)
                    break;
            }
        }
    }

    // The empty paragraphs at the very end of a document (one must follow a
    // table there, and a document may end with blank lines after its last
    // table or text): where what comes before fills its page, lines of
    // their own would print a blank page.
    bool endsTheDocument(const Paragraph& p) const {
        const std::vector<Block>& blocks = m_doc.m_blocks;
        const auto empty = [](const Paragraph& q) {
            return std::all_of(q.runs.begin(), q.runs.end(), [](const Run& run) {
                return run.kind == Run::Kind::Text && run.text.isEmpty();
            });
        };
        for (size_t b = blocks.size(); b-- > 0;) {
            if (blocks[b].table)
                return false;
            const Paragraph& q = m_doc.m_paragraphs[blocks[b].index];
            if (!empty(q))
                return false;
            if (&q == &p)
                return b > 0;
        }
        return false;
    }

    void paragraph(XmlOut& x, const Paragraph& p) {
        x.raw("<w:p>");
        ParagraphFormat format = p.format;
        if (const auto extra = m_spaceAfter.find(&p); extra != m_spaceAfter.end())
            format.spaceAfter += extra->second;
        if (m_keptWithTable.count(&p))
            format.keepWithNext = true;
        const bool last = endsTheDocument(p);
        // A paragraph that holds nothing but a page break is a point high:
        // after a page its table or text fills to the foot it still fits
        // there, and the page it breaks to is the next one, not a blank one
        // and then the next.
        const bool breakAlone = !p.runs.empty() && std::all_of(p.runs.begin(), p.runs.end(), [](const Run& run) {
            return run.kind == Run::Kind::PageBreak;
        });
        if (last || breakAlone) {
            format.spaceBefore = format.spaceAfter = 0;
            format.spaceBeforeAuto = format.spaceAfterAuto = false;
        }
        paragraphProperties(x, format, markFont(p), last || breakAlone ? kEndLine : 0);
        for (const Run& run : p.runs) {
            switch (run.kind) {
            case Run::Kind::Text:
                if (run.text.isEmpty())
                    break;
                x.raw("<w:r>");
                runProperties(x, run.font);
                runText(x, run.text);
                x.raw("</w:r>");
                break;
            case Run::Kind::Tab:
                x.raw("<w:r>");
                runProperties(x, run.font);
                x.raw("<w:tab/></w:r>");
                break;
            case Run::Kind::LineBreak:
                x.raw("<w:r>");
                runProperties(x, run.font);
                x.raw("<w:br/></w:r>");
                break;
            case Run::Kind::PageBreak:
                x.raw("<w:r><w:br w:type=\"page\"/></w:r>");
                break;
            case Run::Kind::Picture:
                drawing(x, run, sizeWithin(ownSize(run), inlineRoom(p.format)));
                break;
            case Run::Kind::Floating:
                drawing(x, run, floatingSize(run));
                break;
            }
        }
        x.raw("</w:p>");
    }

    // `room`: the width and height a picture may take in the cell;
    // `keepWithNext`: its paragraphs keep with the next (Word keeps the row
    // with the next row, or with what follows the table); `smaller`: points
    // the table's text is set smaller.
    // `part`: the part of the cell's text a row written in parts holds
    // (its pictures and links in the first part); none: the whole cell.
    void cellContent(XmlOut& x, const WordCell& cell, QSizeF room, bool keepWithNext, double smaller,
                     const QString* part = nullptr) {
        ParagraphFormat format = cell.m_paragraph;
        format.keepWithNext = format.keepWithNext || keepWithNext;
        const CharFormat font = setSmaller(cell.m_font, smaller);
        x.raw("<w:p>");
        paragraphProperties(x, format, font);
        if (part) {
            textRuns(x, *part, font, format);
        } else if (!cell.m_picture.isNull()) {
            Run run;
            run.kind = Run::Kind::Picture;
            run.picture = cell.m_picture;
            drawing(x, run, sizeWithin(cell.m_pictureSize, room));
        } else if (!cell.m_address.isEmpty()) {
            const QByteArray id = "rIdLink" + QByteArray::number(m_links.size() + 1);
            m_links.append(cell.m_address);
            x.raw("<w:hyperlink r:id=\"").raw(id).raw("\" w:history=\"1\"><w:r>");
            CharFormat linkFont = font;
            linkFont.underline = Underline::Single;
            linkFont.color = QColor(0x05, 0x63, 0xC1);
            runProperties(x, linkFont);
            x.raw("<w:t xml:space=\"preserve\">")
                .text(cell.m_text)
                .raw("</w:t></w:r></w:hyperlink>");
        } else {
            textRuns(x, cell.m_text, font, format);
        }
        x.raw("</w:p>");
    }

    // The lines of a cell's text: its paragraphs, and the line breaks in them.
    static QStringList cellLines(const QString& text) {
        static const QRegularExpression breaks(QStringLiteral("\r\n|[\r\n\v]"));
        return text.split(breaks);
    }

    // A cell as the sharing of its table's width sees it, its text at its
    // own size: its pieces (each of its lines one piece when it keeps its
    // lines whole), the height of a line, the room its indents take.
    TableFit::Cell modelOf(const WordCell& cell, double* widest) {
        TableFit::Cell m;
        const ParagraphFormat& p = cell.m_paragraph;
        m.indent = p.leftIndent + p.rightIndent + std::max(p.firstLineIndent, 0.0);
        m.tabStop = m_doc.m_defaultTab;
        m.lineHeight = m_measure.lineHeight(cell.m_font);
        *widest = 0;
        if (!cell.m_picture.isNull()) {
            m.pictureWidth = cell.m_pictureSize.width();
            m.pictureHeight = cell.m_pictureSize.height();
            return m;
        }
        const QString& text = cell.m_text;
        const QStringList lines = cellLines(text);
        m.fixed = static_cast<double>(text.count(QLatin1Char('\r')) + text.count(QLatin1Char('\n')) -
                                      text.count(QStringLiteral("\r\n")) + 1) *
                  (p.spaceBefore + p.spaceAfter);
        if (cell.m_oneLine) {
            for (const QString& line : lines) {
                TextPiece piece;
                piece.width = static_cast<float>(m_measure.of(cell.m_font, line));
                m.pieces.push_back(piece);
                m.pieces.push_back({0, 0, TextPiece::Kind::LineEnd});
            }
            m.pieces.pop_back();
        } else if (!text.isEmpty()) {
            m.pieces = m_measure.pieces(cell.m_font, text);
        }
        for (const HeldPiece& piece : heldPieces(m.pieces))
            *widest = std::max(*widest, piece.width);
        return m;
    }

    // The table's columns shared by the one rule (TableFit): at the largest
    // size of its text, down to 7 pt, at which every column holds its widest
    // piece (the margins narrowing to 3 pt first), the width shared where it
    // makes the table shortest. Where even 7 pt is not enough, the widest
    // pieces break alike.
    FittedTable columns(const WordTable& t) {
        const int rows = t.rowCount();
        const int cols = t.columnCount();
        TableFit::Table table;
        std::vector<double> sizes; // each cell's own size
        double largest = 0;
        for (int c = 1; c <= cols; ++c)
            table.preferred.push_back(t.columnWidth(c));
        table.total = std::accumulate(table.preferred.begin(), table.preferred.end(), 0.0);
        // The widest pieces of each column (as many as may ever be let
        // break), with the cell each stands in; a picture is a piece as wide
        // as it is, or as the room the document gave its column.
        constexpr size_t kKept = 48;
        struct Piece {
            double width;
            size_t cell;
            bool pasted = false;
        };
        std::vector<std::vector<Piece>> widest(static_cast<size_t>(cols));
        for (int r = 1; r <= rows; ++r) {
            TableFit::Row row;
            const WordRow& format = t.row(r);
            row.exact = format.height && format.heightRule == RowHeightRule::Exact;
            row.least = format.height.value_or(0);
            for (int c = 1; c <= cols; ++c) {
                const WordCell& cell = t.cell(r, c);
                double wide = 0;
                const size_t k = table.cells.size();
                row.cells.push_back(static_cast<int>(k));
                table.cells.push_back(modelOf(cell, &wide));
                sizes.push_back(cell.m_font.size());
                std::vector<Piece>& column = widest[static_cast<size_t>(c - 1)];
                if (!cell.m_picture.isNull()) {
                    // A picture is made smaller to fit its column: it asks
                    // for half the room the document gives it, and sets no
                    // text smaller for the rest.
                    column.push_back(
                        {std::min(cell.m_pictureSize.width(),
                                  table.preferred[static_cast<size_t>(c - 1)] - 2 * kCellMargin) /
                             2,
                         k});
                    continue;
                }
                if (!cell.m_text.isEmpty())
                    largest = std::max(largest, cell.m_font.size());
                for (const HeldPiece& piece : heldPieces(table.cells[k].pieces))
                    column.push_back({piece.width, k, piece.pasted});
                if (column.size() > 4 * kKept) {
                    std::partial_sort(column.begin(), column.begin() + kKept, column.end(),
                                      [](const Piece& a, const Piece& b) { return a.width > b.width; });
                    column.resize(kKept);
                }
            }
            table.rows.push_back(std::move(row));
        }
        // Each column's pieces at `smaller` points smaller, with a twip for
        // the rounding of the column's width and the spare of a whole piece.
        const auto piecesAt = [&](double smaller, bool pasted = false) {
            std::vector<std::vector<double>> out(static_cast<size_t>(cols));
            for (size_t c = 0; c < widest.size(); ++c)
                for (const Piece& p : widest[c]) {
                    if (p.pasted != pasted)
                        continue;
                    const TableFit::Cell& cell = table.cells[p.cell];
                    out[c].push_back(cell.pictureWidth > 0
                                         ? p.width
                                         : p.width * scaleOf(sizes[p.cell], smaller) + kRounding +
                                               kWholeSpare + cell.indent);
                }
            return out;
        };
        const auto smallest = [&](double smaller) {
            return largest - smaller - kTableTextStep < kSmallestTableText - 1e-9;
        };
        const auto breakingAt = [&](double smaller) {
            std::vector<std::vector<double>> pieces = piecesAt(smaller);
            for (auto& column : pieces)
                for (double& w : column)
                    w += 2 * kNarrowestMargin;
            return TableFit::breaking(pieces, table.total);
        };
        const auto count = [](const std::vector<int>& breaking) {
            return std::accumulate(breaking.begin(), breaking.end(), 0);
        };
        // The table at `smaller` points smaller: its columns' least widths
        // (the pieces let break that no size holds beside the others), the
        // margins they leave, its text at that size.
        struct AtSize {
            double smaller = 0;
            std::vector<double> need;
            double margin = kCellMargin;
            TableFit::Table table;
            std::vector<double> widths; // shared, where nothing changed since
        };
        const auto atSize = [&](double smaller) {
            AtSize at;
            at.smaller = smaller;
            at.need = TableFit::leastOf(piecesAt(smaller), breakingAt(smaller));
            const double sum = std::accumulate(at.need.begin(), at.need.end(), 0.0);
            at.margin = std::clamp((table.total - sum) / (2 * cols), kNarrowestMargin, kCellMargin);
            at.table = table;
            for (size_t k = 0; k < at.table.cells.size(); ++k) {
                const double scale = scaleOf(sizes[k], smaller);
                TableFit::Cell& cell = at.table.cells[k];
                for (TextPiece& piece : cell.pieces) {
                    piece.width = static_cast<float>(piece.width * scale);
                    piece.blank = static_cast<float>(piece.blank * scale);
                }
                cell.lineHeight *= scale;
            }
            // Pasted text (a link, words joined without blanks) asks for no
            // least width: the sharing gives its column room where the lines
            // it saves are worth it, and a piece no wider than its column
            // prints whole.
            at.table.least = at.need;
            for (double& w : at.table.least)
                w += 2 * at.margin;
            at.table.pad.assign(static_cast<size_t>(cols), 2 * at.margin + kLineRoom);
            return at;
        };
        // The size is chosen together with the sharing: the text is set at
        // the largest size, down to 7 pt, at which no more of its words break
        // than at the smallest (a word no size holds beside the others breaks
        // at every size and sets the text no smaller) and the table, shared
        // at that size, is not more than a tenth longer (and a quarter of a
        // page, which no short table counts) than the smallest size's table
        // grown by the ratio of the sizes squared: larger text costs pages in
        // proportion to its area at best, and a size that costs more than
        // that in wrapped lines is not worth them.
        // Weighed without pasted text: a link sets the text no smaller.
        const auto plainOf = [](TableFit::Table model) {
            for (TableFit::Cell& cell : model.cells)
                cell.pieces.erase(std::remove_if(cell.pieces.begin(), cell.pieces.end(),
                                                 [](const TextPiece& p) { return p.pasted; }),
                                  cell.pieces.end());
            return model;
        };
        // A table without pasted text is its own plain table: the widths
        // its plain sharing found are the ones it is written with.
        const bool pasted = std::any_of(table.cells.begin(), table.cells.end(), [](const TableFit::Cell& cell) {
            return std::any_of(cell.pieces.begin(), cell.pieces.end(), [](const TextPiece& p) { return p.pasted; });
        });
        const auto plainHeight = [&](AtSize& at) {
            if (pasted) {
                const TableFit::Table plain = plainOf(at.table);
                return TableFit::height(plain, TableFit::share(plain));
            }
            at.widths = TableFit::share(at.table);
            return TableFit::height(at.table, at.widths);
        };
        double least = 0;
        while (!smallest(least))
            least += kTableTextStep;
        const int fewest = count(breakingAt(least));
        AtSize chosen = atSize(least);
        // The smallest size's height is shared for only where a larger
        // size's table is too long for the least it could be.
        const std::vector<double> lowestRows =
            TableFit::leastHeights(pasted ? plainOf(chosen.table) : chosen.table);
        const double lowestBound = std::accumulate(lowestRows.begin(), lowestRows.end(), 0.0);
        std::optional<double> lowest;
        const double smallestSize = std::max(largest - least, 1.0);
        const auto within = [&](double height, double ratio, double lowestHeight) {
            return height <= lowestHeight * ratio * ratio * kAreaSlack + m_doc.m_page.textHeight() / 4;
        };
        for (double smaller = 0; smaller < least - 1e-9; smaller += kTableTextStep) {
            if (count(breakingAt(smaller)) > fewest)
                continue;
            AtSize at = atSize(smaller);
            const double ratio = (largest - smaller) / smallestSize;
            const double height = plainHeight(at);
            if (!within(height, ratio, lowestBound)) {
                if (!lowest)
                    lowest = plainHeight(chosen);
                if (!within(height, ratio, *lowest))
                    continue;
            }
            chosen = std::move(at);
            break;
        }
        FittedTable fitted;
        fitted.smaller = chosen.smaller;
        fitted.margin = chosen.margin;
        TableFit::Table& model = chosen.table;
        // Margins narrowed to hold the words leave no room to share: they
        // narrow only as far as the table comes out about as short as at
        // the narrowest, weighed without pasted text (a link decides no
        // margin).
        if (fitted.margin < kCellMargin && fitted.margin > kNarrowestMargin) {
            TableFit::Table plain = plainOf(model);
            const auto heightAt = [&](double margin) {
                plain.least = chosen.need;
                for (double& w : plain.least)
                    w += 2 * margin;
                plain.pad.assign(static_cast<size_t>(cols), 2 * margin + kLineRoom);
                return TableFit::height(plain, TableFit::share(plain));
            };
            const double shortest = heightAt(kNarrowestMargin);
            if (heightAt(fitted.margin) > shortest * 1.02 + 1) {
                double margin = kNarrowestMargin;
                for (double m = fitted.margin - 0.5; m > kNarrowestMargin; m -= 0.5)
                    if (heightAt(m) <= shortest * 1.02 + 1) {
                        margin = m;
                        break;
                    }
                fitted.margin = margin;
            }
            model.least = chosen.need;
            for (double& w : model.least)
                w += 2 * fitted.margin;
            model.pad.assign(static_cast<size_t>(cols), 2 * fitted.margin + kLineRoom);
            chosen.widths.clear();
        }
        fitted.widths = chosen.widths.empty() ? TableFit::share(model) : std::move(chosen.widths);
        fitted.heights = TableFit::rowHeights(model, fitted.widths);
        return fitted;
    }

    // How much smaller a cell's text of `size` points is set when its table's is `smaller` points smaller.
    static double scaleOf(double size, double smaller) {
        CharFormat f;
        f.setSize(size);
        return size > 0 ? setSmaller(f, smaller).size() / size : 1;
    }

    void table(XmlOut& x, const WordTable& t) {
        const FittedTable fitted = columns(t);
        const int n = t.rowCount();
        if (!t.keepsWithNext()) {
            tablePart(x, t, fitted, 1, n, 0);
        } else if (n >= 2 && !t.row(n - 1).heading) {
            tablePart(x, t, fitted, 1, n - 1, 0);
            seam(x);
            tablePart(x, t, fitted, n, n, n);
        } else {
            tablePart(x, t, fitted, 1, n, n);
        }
    }

    // The paragraph that joins two parts of one table, and keeps them together.
    void seam(XmlOut& x) {
        ParagraphFormat format;
        format.keepWithNext = true;
        CharFormat font;
        font.setSize(1);
        x.raw("<w:p>");
        paragraphProperties(x, format, font, kSeam);
        x.raw("</w:p>");
    }

    // Rows `first` to `last` of `t` as one table, and a row of no height
    // that keeps with the next before row `seamBefore` (0: none).
    void tablePart(XmlOut& x, const WordTable& t, const FittedTable& fitted, int first, int last,
                   int seamBefore) {
        const double total = std::accumulate(fitted.widths.begin(), fitted.widths.end(), 0.0);
        x.raw("<w:tbl><w:tblPr><w:tblW w:w=\"").num(twips(total)).raw("\" w:type=\"dxa\"/>");
        if (t.centered())
            x.raw("<w:jc w:val=\"center\"/>");
        else if (t.indent() != 0)
            x.raw("<w:tblInd w:w=\"").num(twips(t.indent())).raw("\" w:type=\"dxa\"/>");
        const char* line =
            t.borders() ? "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"auto\"/>" : "w:val=\"nil\"/>";
        x.raw("<w:tblBorders>");
        for (const char* edge : {"top", "left", "bottom", "right", "insideH", "insideV"})
            x.raw("<w:").raw(edge).raw(" ").raw(line);
        x.raw("</w:tblBorders><w:tblLayout w:type=\"fixed\"/><w:tblCellMar><w:left w:w=\"")
            .num(twips(fitted.margin))
            .raw("\" w:type=\"dxa\"/><w:right w:w=\"")
            .num(twips(fitted.margin))
            .raw("\" w:type=\"dxa\"/></w:tblCellMar>"
                 "<w:tblLook w:val=\"04A0\" w:firstRow=\"1\" w:lastRow=\"0\" w:firstColumn=\"1\" "
                 "w:lastColumn=\"0\" w:noHBand=\"0\" w:noVBand=\"1\"/>"
                 "</w:tblPr><w:tblGrid>");
        std::vector<long long> widths;
        for (const double width : fitted.widths) {
            widths.push_back(twips(width));
            x.raw("<w:gridCol w:w=\"").num(widths.back()).raw("\"/>");
        }
        x.raw("</w:tblGrid>");
        // The heading rows repeat at the top of every page the table reaches:
        // below them is the room a row has on a page.
        double room = m_doc.m_page.textHeight();
        for (int r = first; r <= last && t.row(r).heading; ++r)
            room -= fitted.heights[static_cast<size_t>(r - 1)];
        for (int r = first; r <= last; ++r) {
            if (r == seamBefore) {
                x.raw("<w:tr><w:trPr><w:cantSplit/><w:trHeight w:val=\"")
                    .num(twips(kSeam))
                    .raw("\" w:hRule=\"exact\"/></w:trPr>");
                for (const long long width : widths) {
                    x.raw("<w:tc><w:tcPr><w:tcW w:w=\"").num(width).raw("\" w:type=\"dxa\"/></w:tcPr>");
                    seam(x);
                    x.raw("</w:tc>");
                }
                x.raw("</w:tr>");
            }
            const WordRow& row = t.row(r);
            const double height = fitted.heights[static_cast<size_t>(r - 1)];
            const bool exact = row.height && row.heightRule == RowHeightRule::Exact;
            const bool keepWithNext =
                (t.keepsWithNext() && r == t.rowCount()) || (t.keepsWithHeading() && row.heading);
            // A row taller than half the room a page has for it is written as
            // rows of a few lines each, kept whole and joined without a rule
            // between them: it breaks at a page's end between two of them, a
            // few lines on either side, where the office programs would leave
            // a line alone (they keep no lines together inside a row) or
            // leave most of a page empty to keep it whole.
            if (!row.heading && !exact && !keepWithNext && height > room / 2) {
                const std::vector<QStringList> parts = rowParts(t, r, fitted);
                if (parts.size() > 1) {
                    for (size_t k = 0; k < parts.size(); ++k)
                        rowXml(x, t, r, fitted, widths, true, false, &parts[k], k, parts.size());
                    continue;
                }
            }
            // A row no taller than that is kept whole: it leaves at most half
            // a page empty. A row of a set height breaks only when taller
            // than a page.
            const bool cantSplit =
                !row.allowBreakAcrossPages &&
                (row.heading || exact ? height <= m_doc.m_page.textHeight() : height <= room / 2);
            rowXml(x, t, r, fitted, widths, cantSplit, keepWithNext, nullptr, 0, 1);
        }
        x.raw("</w:tbl>");
    }

    // Row `r` as written: whole, or (`parts`) the `part`-th of `count` rows
    // it is written as, each cell holding its part of the text.
    void rowXml(XmlOut& x, const WordTable& t, int r, const FittedTable& fitted,
                const std::vector<long long>& widths, bool cantSplit, bool keepWithNext,
                const QStringList* parts, size_t part, size_t count) {
        const WordRow& row = t.row(r);
        const bool first = part == 0;
        x.raw("<w:tr>");
        const bool height = row.height && first && count == 1;
        if (height || row.heading || cantSplit) {
            x.raw("<w:trPr>");
            if (cantSplit)
                x.raw("<w:cantSplit/>");
            if (height)
                x.raw("<w:trHeight w:val=\"")
                    .num(twips(*row.height))
                    .raw(row.heightRule == RowHeightRule::Exact ? "\" w:hRule=\"exact\"/>"
                                                                : "\" w:hRule=\"atLeast\"/>");
            if (row.heading)
                x.raw("<w:tblHeader/>");
            x.raw("</w:trPr>");
        }
        for (int c = 1; c <= t.columnCount(); ++c) {
            const WordCell& cell = t.cell(r, c);
            x.raw("<w:tc><w:tcPr><w:tcW w:w=\"")
                .num(widths[static_cast<size_t>(c - 1)])
                .raw("\" w:type=\"dxa\"/>");
            // The rows of one row's parts print as one: no rule between them.
            if (count > 1 && t.borders()) {
                x.raw("<w:tcBorders>");
                if (!first)
                    x.raw("<w:top w:val=\"nil\"/>");
                if (part + 1 < count)
                    x.raw("<w:bottom w:val=\"nil\"/>");
                x.raw("</w:tcBorders>");
            }
            if (cell.m_shading.isValid())
                x.raw("<w:shd w:val=\"clear\" w:color=\"auto\" w:fill=\"")
                    .raw(hex(cell.m_shading))
                    .raw("\"/>");
            // Its lines are sized to print whole; said so too for a reader
            // that lays the table out by its content.
            if (cell.m_oneLine)
                x.raw("<w:noWrap/>");
            if (cell.m_vertical == VerticalAlign::Center && count == 1)
                x.raw("<w:vAlign w:val=\"center\"/>");
            else if (cell.m_vertical == VerticalAlign::Bottom && count == 1)
                x.raw("<w:vAlign w:val=\"bottom\"/>");
            x.raw("</w:tcPr>");
            // A picture fits between the cell's margins, and within an exact row's height.
            const double tall = row.height && row.heightRule == RowHeightRule::Exact
                                    ? *row.height
                                    : std::numeric_limits<double>::max();
            const QString* text = parts && (!first || !(*parts)[c - 1].isNull()) ? &(*parts)[c - 1] : nullptr;
            cellContent(x, cell, QSizeF(fitted.widths[static_cast<size_t>(c - 1)] - 2 * fitted.margin, tall),
                        keepWithNext, fitted.smaller, text);
            x.raw("</w:tc>");
        }
        x.raw("</w:tr>");
    }

    // The parts a tall row is written in: for each part, each cell's text in
    // it (a null text: the cell whole, a picture or a link, in the first
    // part). The parts are some eight lines of the row's tallest cell each;
    // the other cells break at the same heights, at the ends of their lines
    // as the rule fills them.
    std::vector<QStringList> rowParts(const WordTable& t, int r, const FittedTable& fitted) {
        constexpr int kPartLines = 8;
        const int columns = t.columnCount();
        struct Lines {
            QString text;
            std::vector<TextPiece> pieces;
            std::vector<size_t> starts;
            double height = 0;
            bool whole = true; // not split: a picture, a link, lines kept whole
        };
        std::vector<Lines> cells(static_cast<size_t>(columns));
        double tallest = 0;
        int lines = 0;
        double pitch = 1;
        for (int c = 1; c <= columns; ++c) {
            const WordCell& cell = t.cell(r, c);
            Lines& l = cells[static_cast<size_t>(c - 1)];
            if (!cell.m_picture.isNull() || !cell.m_address.isEmpty() || cell.m_oneLine ||
                cell.m_text.isEmpty())
                continue;
            const CharFormat font = setSmaller(cell.m_font, fitted.smaller);
            const ParagraphFormat& p = cell.m_paragraph;
            l.whole = false;
            l.text = cell.m_text;
            l.pieces = m_measure.pieces(font, l.text);
            const double roomOf = fitted.widths[static_cast<size_t>(c - 1)] - 2 * fitted.margin - kLineRoom -
                                  p.leftIndent - p.rightIndent - std::max(p.firstLineIndent, 0.0);
            l.starts = lineStarts(l.pieces, roomOf, m_doc.m_defaultTab);
            l.height = m_measure.lineHeight(font);
            const double h = static_cast<double>(l.starts.size()) * l.height;
            if (h > tallest) {
                tallest = h;
                lines = static_cast<int>(l.starts.size());
                pitch = l.height;
            }
        }
        const int count = (lines + kPartLines - 1) / kPartLines;
        if (count < 2)
            return {};
        std::vector<QStringList> parts(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            const double from = std::round(static_cast<double>(k) * lines / count) * pitch;
            const double to = std::round(static_cast<double>(k + 1) * lines / count) * pitch;
            for (int c = 1; c <= columns; ++c) {
                const Lines& l = cells[static_cast<size_t>(c - 1)];
                if (l.whole) {
                    parts[static_cast<size_t>(k)] << (k == 0 ? QString() : QString(QLatin1String("")));
                    continue;
                }
                const auto offset = [&](double at) {
                    const auto line = static_cast<size_t>(std::round(at / l.height));
                    return line >= l.starts.size() ? l.text.size()
                                                   : static_cast<qsizetype>(l.pieces[l.starts[line]].start);
                };
                QString text = l.text.mid(offset(from), offset(to) - offset(from));
                // A part ends where its last line does, not with the break after it.
                while (!text.isEmpty() && (text.back().isSpace() && text.back() != QChar(0x00A0)))
                    text.chop(1);
                parts[static_cast<size_t>(k)] << text;
            }
        }
        return parts;
    }

    void section(XmlOut& x) {
        const PageSetup& p = m_doc.m_page;
        x.raw("<w:sectPr><w:pgSz w:w=\"")
            .num(twips(p.pageWidth()))
            .raw("\" w:h=\"")
            .num(twips(p.pageHeight()));
        if (p.orientation == PageSetup::Orientation::Landscape)
            x.raw("\" w:orient=\"landscape");
        x.raw("\"/><w:pgMar w:top=\"")
            .num(twips(p.topMargin))
            .raw("\" w:right=\"")
            .num(twips(p.rightMargin))
            .raw("\" w:bottom=\"")
            .num(twips(p.bottomMargin))
            .raw("\" w:left=\"")
            .num(twips(p.leftMargin))
            .raw("\" w:header=\"")
            .num(twips(p.headerDistance))
            .raw("\" w:footer=\"")
            .num(twips(p.footerDistance))
            .raw("\" w:gutter=\"0\"/><w:cols w:space=\"708\"/><w:docGrid w:linePitch=\"360\"/></w:sectPr>");
    }

    QByteArray contentTypes() {
        XmlOut x;
        x.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
              "<Default Extension=\"rels\" "
              "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
              "<Default Extension=\"png\" ContentType=\"image/png\"/>"
              "<Override PartName=\"/word/document.xml\" "
              "ContentType=\"application/"
              "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
              "<Override PartName=\"/word/styles.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/>"
              "<Override PartName=\"/word/settings.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
              "<Override PartName=\"/docProps/core.xml\" "
              "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>"
              "<Override PartName=\"/docProps/app.xml\" "
              "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>"
              "</Types>");
        return x.bytes();
    }

    static QByteArray packageRels() {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
               "<Relationship Id=\"rId1\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
               "Target=\"word/document.xml\"/>"
               "<Relationship Id=\"rId2\" "
               "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
               "core-properties\" Target=\"docProps/core.xml\"/>"
               "<Relationship Id=\"rId3\" "
               "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
               "extended-properties\" Target=\"docProps/app.xml\"/>"
               "</Relationships>";
    }

    static QByteArray coreProps() {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<cp:coreProperties "
               "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\""
               " xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\""
               " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:creator>Velkora</dc:creator></"
               "cp:coreProperties>";
    }

    static QByteArray appProps() {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
               "<Properties "
               "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
               "<Application>Velkora</Application></Properties>";
    }

    QByteArray documentRels() {
        XmlOut x;
        x.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
              "<Relationship Id=\"rIdStyles\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
              "Target=\"styles.xml\"/>"
              "<Relationship Id=\"rIdSettings\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
              "Target=\"settings.xml\"/>");
        for (qsizetype i = 0; i < m_media.size(); ++i)
            x.raw("<Relationship Id=\"")
                .raw(relationFor(static_cast<int>(i + 1)))
                .raw("\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"media/image")
                .num(i + 1)
                .raw(".png\"/>");
        for (qsizetype i = 0; i < m_links.size(); ++i)
            x.raw("<Relationship Id=\"rIdLink")
                .num(i + 1)
                .raw("\" "
                     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" "
                     "Target=\"")
                .text(m_links[i])
                .raw("\" TargetMode=\"External\"/>");
        x.raw("</Relationships>");
        return x.bytes();
    }

    QByteArray styles() {
        XmlOut x;
        const CharFormat defaults;
        x.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<w:styles xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
              "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"")
            .text(defaults.name)
            .raw("\" w:hAnsi=\"")
            .text(defaults.name)
            .raw("\" w:eastAsia=\"")
            .text(defaults.name)
            .raw("\" w:cs=\"")
            .text(defaults.name)
            .raw("\"/><w:sz w:val=\"")
            .num(defaults.halfPoints)
            .raw("\"/><w:szCs w:val=\"")
            .num(defaults.halfPoints)
            .raw("\"/><w:lang w:val=\"ru-RU\" w:eastAsia=\"en-US\" w:bidi=\"ar-SA\"/></w:rPr></w:rPrDefault>"
                 "<w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"240\" "
                 "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
                 "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
                 "w:val=\"Normal\"/><w:qFormat/></w:style>"
                 "<w:style w:type=\"character\" w:default=\"1\" w:styleId=\"DefaultParagraphFont\"><w:name "
                 "w:val=\"Default Paragraph Font\"/><w:uiPriority w:val=\"1\"/><w:semiHidden/></w:style>"
                 "<w:style w:type=\"table\" w:default=\"1\" w:styleId=\"TableNormal\"><w:name w:val=\"Normal "
                 "Table\"/><w:semiHidden/>"
                 "<w:tblPr><w:tblInd w:w=\"0\" w:type=\"dxa\"/><w:tblCellMar><w:top w:w=\"0\" "
                 "w:type=\"dxa\"/><w:left w:w=\"108\" w:type=\"dxa\"/>"
                 "<w:bottom w:w=\"0\" w:type=\"dxa\"/><w:right w:w=\"108\" "
                 "w:type=\"dxa\"/></w:tblCellMar></w:tblPr></w:style>"
                 "</w:styles>");
        return x.bytes();
    }

    QByteArray settings() {
        XmlOut x;
        x.raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
              "<w:defaultTabStop w:val=\"")
            .num(twips(m_doc.m_defaultTab))
            .raw("\"/><w:characterSpacingControl w:val=\"doNotCompress\"/>"
                 "<w:compat><w:compatSetting w:name=\"compatibilityMode\" "
                 "w:uri=\"http://schemas.microsoft.com/office/word\" w:val=\"15\"/></w:compat>"
                 "<w:themeFontLang w:val=\"ru-RU\"/></w:settings>");
        return x.bytes();
    }

    const WordDocument& m_doc;
    TextWidth m_measure;
    // Space added below paragraphs, points: the room floating pictures need.
    std::unordered_map<const Paragraph*, double> m_spaceAfter;
    // Headings, and the blank lines below them, kept with their tables.
    std::unordered_set<const Paragraph*> m_keptWithTable;
    QList<QByteArray> m_media;
    QHash<QByteArray, int> m_mediaIndex;
    QStringList m_links;
    int m_drawingId = 0;
};

WordDocument::WordDocument() {
    m_paragraphs.emplace_back();
    m_blocks.push_back({false, 0});
}

ParagraphFormat& WordDocument::paragraph() {
    return current().format;
}

void WordDocument::appendText(const QString& text) {
    if (text.isEmpty())
        return;
    auto& runs = current().runs;
    // Text typed in pieces with one font is one run.
    if (!runs.empty() && runs.back().kind == Run::Kind::Text && runs.back().font == m_font) {
        runs.back().text += text;
        return;
    }
    Run run;
    run.text = text;
    run.font = m_font;
    runs.push_back(std::move(run));
}

void WordDocument::newParagraph() {
    Paragraph next;
    next.format = current().format;
    m_paragraphs.push_back(std::move(next));
    m_blocks.push_back({false, m_paragraphs.size() - 1});
}

void WordDocument::typeText(const QString& text) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\t') && c != QLatin1Char('\v') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            continue;
        appendText(text.mid(start, i - start));
        start = i + 1;
        if (c == QLatin1Char('\t') || c == QLatin1Char('\v')) {
            Run run;
            run.kind = c == QLatin1Char('\t') ? Run::Kind::Tab : Run::Kind::LineBreak;
            run.font = m_font;
            current().runs.push_back(std::move(run));
        } else {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                ++i;
                start = i + 1;
            }
            newParagraph();
        }
    }
    appendText(text.mid(start));
}

void WordDocument::typeParagraph() {
    // An empty paragraph keeps the size of the font in force, as Word's
    // paragraph mark does.
    if (current().runs.empty()) {
        Run mark;
        mark.font = m_font;
        current().runs.push_back(std::move(mark));
    }
    newParagraph();
}

void WordDocument::typeParagraphs(int count) {
    for (int i = 0; i < count; ++i)
        typeParagraph();
}

void WordDocument::insertPageBreak() {
    Run run;
    run.kind = Run::Kind::PageBreak;
    run.font = m_font;
    current().runs.push_back(std::move(run));
}

void WordDocument::insertPicture(const Picture& picture, QSizeF size) {
    if (picture.isNull())
        throw Error(QStringLiteral("Рисунок пуст."));
    Run run;
    run.kind = Run::Kind::Picture;
    run.picture = picture;
    run.size = size;
    run.font = m_font;
    current().runs.push_back(std::move(run));
}

void WordDocument::insertFloatingPicture(const Picture& picture, const FloatingPosition& position,
                                         QSizeF size) {
    if (picture.isNull())
        throw Error(QStringLiteral("Рисунок пуст."));
    Run run;
    run.kind = Run::Kind::Floating;
    run.picture = picture;
    run.size = size;
    run.position = position;
    run.font = m_font;
    current().runs.push_back(std::move(run));
}

int WordDocument::inlinePictureCount() const {
    int count = 0;
    for (const Paragraph& p : m_paragraphs)
        for (const Run& run : p.runs)
            count += run.kind == Run::Kind::Picture ? 1 : 0;
    return count;
}

void WordDocument::floatInlinePicture(int n, const FloatingPosition& position) {
    int seen = 0;
    // In document order: the blocks, not the order in which paragraphs were made.
    for (const Block& block : m_blocks) {
        if (block.table)
            continue;
        for (Run& run : m_paragraphs[block.index].runs) {
            if (run.kind != Run::Kind::Picture || ++seen != n)
                continue;
            run.kind = Run::Kind::Floating;
            run.position = position;
            return;
        }
    }
    throw Error(QStringLiteral("В документе нет рисунка в тексте с номером %1.").arg(n));
}

WordTable& WordDocument::addTable(int rows, int columns) {
    const ParagraphFormat format = current().format;
    // A cell starts from no indent: the body's indents belong to the text
    // around the table, and inside a narrow column they would squeeze its
    // dates and scores onto two lines.
    ParagraphFormat inCell = format;
    inCell.leftIndent = 0;
    inCell.rightIndent = 0;
    inCell.firstLineIndent = 0;
    inCell.keepWithNext = false;
    WordTable table(rows, columns, m_page.textWidth(), m_font, inCell);
    if (current().runs.empty()) {
        m_paragraphs.pop_back();
        m_blocks.pop_back();
    }
    m_tables.push_back(std::move(table));
    m_blocks.push_back({true, m_tables.size() - 1});
    Paragraph after;
    after.format = format;
    m_paragraphs.push_back(std::move(after));
    m_blocks.push_back({false, m_paragraphs.size() - 1});
    return m_tables.back();
}

QByteArray WordDocument::toDocx() const {
    Writer writer(*this);
    zip::Builder archive;
    writer.parts(archive);
    return archive.finish();
}

void WordDocument::save(const QString& path) const {
    zip::writeFileAtomically(path, toDocx());
}

} // namespace office
