/*
 * Unpacks parts of .docx and .xlsx packages, turns their XML into a plain tree of nodes, and reads
 * from that tree the values the tests compare. Zip access comes first, then parseXml(), and on top
 * of these readDocx() walks the document body while xlsxStyle() follows indexes from a cell into
 * the style lists. The Word helpers pass a map of relationship ids down from document to table to
 * paragraph, so that map is filled before the body is read. Lookups return pointers into a parsed
 * tree, so the tree has to outlive them and stay unchanged. Lengths of a Word document come out in
 * points, whatever unit the file stores.
 */
#include "support/OfficeFiles.h"

#include "platform/office/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>

namespace officefiles {

// Looks at direct children only and returns the first match. The null result for a missing element
// is what lets the readers below keep a field's default.
const XmlNode* XmlNode::child(const QString& childName) const {
    for (const XmlNode& c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::all(const QString& descendantName) const {
    std::vector<const XmlNode*> out;
    // A std::function because the lambda has to call itself. The node the search starts from is
    // never tested, only what lies under it.
    std::function<void(const XmlNode&)> walk = [&](const XmlNode& n) {
        for (const XmlNode& c : n.children) {
            if (c.name == descendantName)
                out.push_back(&c);
            // Goes on below a match too, so an element nested in one of the same name is also
            // found, after its outer one.
            walk(c);
        }
    };
    walk(*this);
    return out;
}

// The returned root is a nameless node above the document element, so a caller reaches even the
// outermost element through child() or all(). Empty input gives a root without children.
XmlNode parseXml(const QByteArray& xml) {
    XmlNode root;
    // The path of open elements, innermost last. Its pointers go into the children vectors: a
    // vector grows only while its owner is on top, when none of its elements is on the stack, so a
    // reallocation never moves a node that is still open.
    std::vector<XmlNode*> stack{&root};
    QXmlStreamReader reader(xml);
    // A parse error ends the loop as well, and the tree then holds what was read up to that point.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            XmlNode node;
            node.name = reader.name().toString();
            // Keyed by local name: "w:val" is found as "val" and "r:id" as "id". Two attributes
            // that differ only in prefix would share a key, the later one winning.
            for (const auto& a : reader.attributes())
                node.attributes.insert(a.name().toString(), a.value().toString());
            stack.back()->children.push_back(std::move(node));
            stack.push_back(&stack.back()->children.back());
        } else if (reader.isEndElement()) {
            // The reader reports an end only for an element it has started, so the root itself is
            // never popped.
            stack.pop_back();
        } else if (reader.isCharacters()) {
            // Appended, not assigned: the reader may deliver an element's characters in several
            // pieces, split for instance by a child element.
            stack.back()->text += reader.text();
        }
    }
    return root;
}

void keepForInspection(const QString& file, const QString& name) {
    const QString folder = qEnvironmentVariable("VELKORA_TEST_OUTPUT");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath(name.isEmpty() ? QFileInfo(file).fileName() : name);
    // QFile::copy() does not overwrite, so without this a copy left by an earlier run would stay
    // in place of the new one.
    QFile::remove(target);
    QFile::copy(file, target);
}

QByteArray zipPart(const QString& file, const QString& part) {
    office::ZipReader zip;
    if (!zip.open(file))
        return {};
    return zip.read(part);
}

QStringList zipParts(const QString& file) {
    office::ZipReader zip;
    return zip.open(file) ? zip.names() : QStringList();
}

// An empty paragraph still adds its separator: "a" followed by an empty one reads "a\r".
QString DocxCell::text() const {
    QStringList texts;
    for (const auto& p : paragraphs)
        texts << p.text;
    return texts.join(QLatin1Char('\r'));
}

namespace {

// A twip is a twentieth of a point: "11906" gives 595.3. A missing attribute arrives as an empty
// string and gives 0.
double points(const QString& twips) {
    return twips.toDouble() / 20.0;
}

// Reads only what the run itself sets; styles are not followed, so a field left at its default
// means the run says nothing about it. The size stays in half points: 24 stands for 12 pt.
DocxRun runProperties(const XmlNode* rPr) {
    DocxRun run;
    if (!rPr)
        return run;
    if (const XmlNode* f = rPr->child(QStringLiteral("rFonts")))
        run.font = f->attr(QStringLiteral("ascii"));
    if (const XmlNode* s = rPr->child(QStringLiteral("sz")))
        run.halfPoints = s->attr(QStringLiteral("val")).toInt();
    // A switch is on by being present: <w:b/> counts as bold, and only a val of "0" or "false"
    // turns it off.
    auto on = [&](const char* key) {
        const XmlNode* n = rPr->child(QString::fromLatin1(key));
        return n && n->attr(QStringLiteral("val")) != QLatin1String("0") &&
               n->attr(QStringLiteral("val")) != QLatin1String("false");
    };
    run.bold = on("b");
    run.italic = on("i");
    if (const XmlNode* u = rPr->child(QStringLiteral("u")))
        run.underline = u->attr(QStringLiteral("val")) != QLatin1String("none");
    if (const XmlNode* c = rPr->child(QStringLiteral("color")))
        run.color = c->attr(QStringLiteral("val"));
    return run;
}

// Appends one run to the paragraph. Called in document order, it keeps the paragraph's text equal
// to its runs' texts joined. Page breaks and pictures add no character, only a flag or a count.
void readRun(const XmlNode& r, DocxParagraph& p) {
    DocxRun run = runProperties(r.child(QStringLiteral("rPr")));
    for (const XmlNode& c : r.children) {
        if (c.name == QLatin1String("t")) {
            // As stored: what a reader copies out of the document.
            run.text += c.text;
        } else if (c.name == QLatin1String("noBreakHyphen")) {
            // Word's own mark of the non-breaking hyphen.
            run.text += QChar(0x2011);
        } else if (c.name == QLatin1String("tab")) {
            run.text += QLatin1Char('\t');
        } else if (c.name == QLatin1String("br")) {
            // A break without a type is a line break, so only "page" is singled out.
            if (c.attr(QStringLiteral("type")) == QLatin1String("page"))
                p.pageBreak = true;
            else
                run.text += QLatin1Char('\v');
        } else if (c.name == QLatin1String("drawing")) {
            // An anchored drawing floats; one without an anchor counts as standing in the line.
            if (const XmlNode* anchor = c.child(QStringLiteral("anchor"))) {
                ++p.floatingPictures;
                const XmlNode* v = anchor->child(QStringLiteral("positionV"));
                const XmlNode* offset = v ? v->child(QStringLiteral("posOffset")) : nullptr;
                // Offsets are in EMU, 12700 to a point: 127000 gives 10 pt. A picture without a
                // numeric offset gets 0, which keeps this list in step with floatingPictures.
                p.floatingTops.push_back(offset ? offset->text.toDouble() / 12700.0 : 0.0);
            } else
                ++p.pictures;
        }
    }
    p.text += run.text;
    p.runs.push_back(run);
}

DocxParagraph readParagraph(const XmlNode& node, const QMap<QString, QString>& links) {
    DocxParagraph p;
    // Set first, so a paragraph without a jc element reads as "left" and not as an empty string.
    p.alignment = QStringLiteral("left");
    if (const XmlNode* pPr = node.child(QStringLiteral("pPr"))) {
        if (const XmlNode* jc = pPr->child(QStringLiteral("jc")))
            p.alignment = jc->attr(QStringLiteral("val"));
        p.keepWithNext = pPr->child(QStringLiteral("keepNext")) != nullptr;
        if (const XmlNode* ind = pPr->child(QStringLiteral("ind"))) {
            p.leftIndent = points(ind->attr(QStringLiteral("left")));
            p.rightIndent = points(ind->attr(QStringLiteral("right")));
        }
        if (const XmlNode* s = pPr->child(QStringLiteral("spacing"))) {
            p.spaceBefore = points(s->attr(QStringLiteral("before")));
            p.spaceAfter = points(s->attr(QStringLiteral("after")));
        }
    }
    for (const XmlNode& c : node.children) {
        if (c.name == QLatin1String("r")) {
            readRun(c, p);
        } else if (c.name == QLatin1String("hyperlink")) {
            // An id that the map lacks gives an empty target, and with several links in a
            // paragraph the last one stays.
            p.hyperlink = links.value(c.attr(QStringLiteral("id")));
            // A link's runs lie one level deeper, so without this loop its words would be missing
            // from the paragraph's text.
            for (const XmlNode& r : c.children)
                if (r.name == QLatin1String("r"))
                    readRun(r, p);
        }
    }
    return p;
}

// The table's properties are read before its rows because each cell starts from the table's
// margin.
DocxTable readTable(const XmlNode& node, const QMap<QString, QString>& links) {
    DocxTable t;
    if (const XmlNode* pr = node.child(QStringLiteral("tblPr"))) {
        // The top edge alone decides whether the table counts as bordered.
        if (const XmlNode* b = pr->child(QStringLiteral("tblBorders")))
            t.borders = b->child(QStringLiteral("top")) &&
                        b->child(QStringLiteral("top"))->attr(QStringLiteral("val")) != QLatin1String("nil");
        if (const XmlNode* jc = pr->child(QStringLiteral("jc")))
            t.alignment = jc->attr(QStringLiteral("val"));
        if (const XmlNode* ind = pr->child(QStringLiteral("tblInd")))
            t.indent = points(ind->attr(QStringLiteral("w")));
        if (const XmlNode* mar = pr->child(QStringLiteral("tblCellMar")))
            if (const XmlNode* left = mar->child(QStringLiteral("left")))
                t.cellMargin = points(left->attr(QStringLiteral("w")));
    }
    if (const XmlNode* grid = node.child(QStringLiteral("tblGrid")))
        for (const XmlNode& g : grid->children)
            t.grid.push_back(points(g.attr(QStringLiteral("w"))));
    for (const XmlNode& tr : node.children) {
        if (tr.name != QLatin1String("tr"))
            continue;
        DocxRow row;
        if (const XmlNode* pr = tr.child(QStringLiteral("trPr"))) {
            row.heading = pr->child(QStringLiteral("tblHeader"));
            row.cantSplit = pr->child(QStringLiteral("cantSplit"));
            if (const XmlNode* h = pr->child(QStringLiteral("trHeight"))) {
                row.height = points(h->attr(QStringLiteral("val")));
                row.heightRule = h->attr(QStringLiteral("hRule"));
            }
        }
        for (const XmlNode& tc : tr.children) {
            if (tc.name != QLatin1String("tc"))
                continue;
            DocxCell cell;
            // Both sides start from the table's margin and are replaced one by one: with 5.4 pt in
            // the table and only a left of 0 in the cell, the result is 0 and 5.4.
            cell.leftMargin = cell.rightMargin = t.cellMargin;
            if (const XmlNode* pr = tc.child(QStringLiteral("tcPr"))) {
                if (const XmlNode* w = pr->child(QStringLiteral("tcW")))
                    cell.width = points(w->attr(QStringLiteral("w")));
                if (const XmlNode* s = pr->child(QStringLiteral("shd")))
                    cell.fill = s->attr(QStringLiteral("fill"));
                if (const XmlNode* v = pr->child(QStringLiteral("vAlign")))
                    cell.verticalAlignment = v->attr(QStringLiteral("val"));
                if (const XmlNode* m = pr->child(QStringLiteral("tcMar"))) {
                    if (const XmlNode* left = m->child(QStringLiteral("left")))
                        cell.leftMargin = points(left->attr(QStringLiteral("w")));
                    if (const XmlNode* right = m->child(QStringLiteral("right")))
                        cell.rightMargin = points(right->attr(QStringLiteral("w")));
                }
            }
            // Takes the paragraphs directly in the cell; those of a table nested in it are left
            // out.
            for (const XmlNode& p : tc.children)
                if (p.name == QLatin1String("p"))
                    cell.paragraphs.push_back(readParagraph(p, links));
            row.cells.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
    }
    return t;
}

} // namespace

// The pointers go into body, so they hold only while this Docx lives and body is not changed.
// Positions count paragraphs alone, skipping tables between them, and text in table cells is not
// included.
std::vector<const DocxParagraph*> Docx::paragraphs() const {
    std::vector<const DocxParagraph*> out;
    for (const auto& b : body)
        if (!b.isTable)
            out.push_back(&b.paragraph);
    return out;
}

std::vector<const DocxTable*> Docx::tables() const {
    std::vector<const DocxTable*> out;
    for (const auto& b : body)
        if (b.isTable)
            out.push_back(&b.table);
    return out;
}

QStringList Docx::paragraphTexts() const {
    QStringList out;
    for (const auto* p : paragraphs())
        out << p->text;
    return out;
}

Docx readDocx(const QString& path) {
    Docx docx;
    QMap<QString, QString> links;
    const XmlNode rels = parseXml(zipPart(path, QStringLiteral("word/_rels/document.xml.rels")));
    // Takes relationships of whatever type; only the ids that hyperlinks name are looked up later.
    for (const XmlNode* r : rels.all(QStringLiteral("Relationship")))
        links.insert(r->attr(QStringLiteral("Id")), r->attr(QStringLiteral("Target")));
    const XmlNode document = parseXml(zipPart(path, QStringLiteral("word/document.xml")));
    // The document part has to hold a body element, since front() needs at least one match.
    const XmlNode* body = document.all(QStringLiteral("body")).front();
    for (const XmlNode& n : body->children) {
        if (n.name == QLatin1String("p")) {
            DocxBlock b;
            b.paragraph = readParagraph(n, links);
            docx.body.push_back(std::move(b));
        } else if (n.name == QLatin1String("tbl")) {
            DocxBlock b;
            b.isTable = true;
            b.table = readTable(n, links);
            docx.body.push_back(std::move(b));
        } else if (n.name == QLatin1String("sectPr")) {
            // Only a sectPr directly under the body arrives here, which is the last section's; one
            // that ends an earlier section sits in a paragraph's properties. Width and height are
            // kept as stored: 11906 by 16838 gives 595.3 by 841.9 pt.
            if (const XmlNode* sz = n.child(QStringLiteral("pgSz"))) {
                docx.pageWidth = points(sz->attr(QStringLiteral("w")));
                docx.pageHeight = points(sz->attr(QStringLiteral("h")));
                docx.landscape = sz->attr(QStringLiteral("orient")) == QLatin1String("landscape");
            }
            if (const XmlNode* m = n.child(QStringLiteral("pgMar"))) {
                docx.topMargin = points(m->attr(QStringLiteral("top")));
                docx.bottomMargin = points(m->attr(QStringLiteral("bottom")));
                docx.leftMargin = points(m->attr(QStringLiteral("left")));
                docx.rightMargin = points(m->attr(QStringLiteral("right")));
                docx.headerDistance = points(m->attr(QStringLiteral("header")));
                docx.footerDistance = points(m->attr(QStringLiteral("footer")));
            }
        }
    }
    const XmlNode settings = parseXml(zipPart(path, QStringLiteral("word/settings.xml")));
    for (const XmlNode* t : settings.all(QStringLiteral("defaultTabStop")))
        docx.defaultTabStop = points(t->attr(QStringLiteral("val")));
    // Counts stored files, not uses: one image part shown twice adds one here but two to the
    // paragraphs' picture counts.
    for (const QString& part : zipParts(path))
        if (part.startsWith(QLatin1String("word/media/")))
            ++docx.mediaCount;
    return docx;
}

XmlNode xlsxSheet(const QString& path) {
    return parseXml(zipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
}

// A cell names its format by position: its "s" picks an entry of cellXfs, and that entry's ids
// pick a font, a fill and a border from their own lists. With s="3" the fourth entry is used.
XlsxStyle xlsxStyle(const QString& path, const QString& cell) {
    XlsxStyle style;
    const XmlNode sheet = xlsxSheet(path);
    // Stays 0, the workbook's default format, when the cell is not in the sheet or carries no "s".
    int index = 0;
    for (const XmlNode* c : sheet.all(QStringLiteral("c")))
        if (c->attr(QStringLiteral("r")) == cell)
            index = c->attr(QStringLiteral("s")).toInt();
    const XmlNode styles = parseXml(zipPart(path, QStringLiteral("xl/styles.xml")));
    const XmlNode* cellXfs = styles.all(QStringLiteral("cellXfs")).front();
    std::vector<const XmlNode*> xfs;
    for (const XmlNode& x : cellXfs->children)
        xfs.push_back(&x);
    // at() throws std::out_of_range for an index beyond the list, so a wrong index stops the test
    // instead of reading another format.
    const XmlNode* xf = xfs.at(static_cast<size_t>(index));
    // Ids count from 0 in the order of the list, and a missing id reads as 0, the first entry. The
    // pointer stays valid after the temporary vector is gone because it goes into the styles tree.
    auto nth = [&](const char* list, const QString& id) -> const XmlNode* {
        const XmlNode* parent = styles.all(QString::fromLatin1(list)).front();
        return &parent->children.at(static_cast<size_t>(id.toInt()));
    };
    const XmlNode* font = nth("fonts", xf->attr(QStringLiteral("fontId")));
    style.bold = font->child(QStringLiteral("b"));
    style.italic = font->child(QStringLiteral("i"));
    if (const XmlNode* sz = font->child(QStringLiteral("sz")))
        style.fontSize = sz->attr(QStringLiteral("val")).toDouble();
    if (const XmlNode* name = font->child(QStringLiteral("name")))
        style.fontName = name->attr(QStringLiteral("val"));
    const XmlNode* fill = nth("fills", xf->attr(QStringLiteral("fillId")));
    // A colour given by theme or index has no rgb attribute and leaves the fill empty.
    if (const XmlNode* pattern = fill->child(QStringLiteral("patternFill")))
        if (const XmlNode* fg = pattern->child(QStringLiteral("fgColor")))
            style.fill = fg->attr(QStringLiteral("rgb"));
    const XmlNode* border = nth("borders", xf->attr(QStringLiteral("borderId")));
    // The order of this list fixes the order of the letters: lines at the left and bottom give
    // "LB". An edge element without a style draws no line, so its presence alone is not enough.
    for (const auto& [edge, letter] : {std::pair{"left", 'L'}, {"right", 'R'}, {"top", 'T'}, {"bottom", 'B'}})
        if (const XmlNode* e = border->child(QString::fromLatin1(edge));
            e && !e->attr(QStringLiteral("style")).isEmpty())
            style.borders += QLatin1Char(letter);
    if (const XmlNode* alignment = xf->child(QStringLiteral("alignment"))) {
        style.horizontal = alignment->attr(QStringLiteral("horizontal"));
        style.vertical = alignment->attr(QStringLiteral("vertical"));
        style.wrap = alignment->attr(QStringLiteral("wrapText")) == QLatin1String("1");
    }
    const QString formatId = xf->attr(QStringLiteral("numFmtId"));
    // Unlike the lists above, number formats are matched by id and not by position. A built-in
    // format that the file does not spell out has no entry here and leaves numberFormat empty.
    for (const XmlNode* f : styles.all(QStringLiteral("numFmt")))
        if (f->attr(QStringLiteral("numFmtId")) == formatId)
            style.numberFormat = f->attr(QStringLiteral("formatCode"));
    return style;
}

} // namespace officefiles
