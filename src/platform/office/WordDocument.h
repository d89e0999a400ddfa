#pragma once

#include "platform/office/Picture.h"
#include "platform/office/WordFormat.h"
#include "platform/office/WordTable.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace office {

// Where a floating picture stands: `top` points below the top of the
// paragraph it is anchored to (negative: above it) and `left` points from the
// left edge of the text column; no `left` centres it between the margins.
// Text is not pushed aside: the picture floats in front of it.
struct FloatingPosition {
    std::optional<double> left;
    double top = 0;
};

// The size of a picture within a box, keeping its shape; never larger than it is.
QSizeF sizeWithin(QSizeF size, QSizeF room);

// A Word document written as .docx, built the way Word's Selection builds one:
// text is typed at a cursor that always stands at the end of the document;
// the font and the paragraph format set at the cursor go on to what is typed
// next, and a new paragraph starts as a copy of the one before. Tables are
// added at the cursor and filled cell by cell; typing then goes on below them.
//
// Everywhere in the document, in the text and in cells, numbers joined by a
// hyphen ("14.11.2026-15.11.2026", "2012-2013", "125-к") and "№" with its
// number print on one line: such a hyphen is written as Word's non-breaking
// hyphen and the blank after "№" as a no-break space. The texts kept in the
// model stay as typed.
class WordDocument {
public:
    WordDocument();

    // --- the cursor ---------------------------------------------------
    CharFormat& font() { return m_font; }
    // The format of the paragraph the cursor is in (also what it has typed so far).
    ParagraphFormat& paragraph();
    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }
    void setDefaultTabStop(double points) { m_defaultTab = points; }
    double defaultTabStop() const { return m_defaultTab; }

    // "\t" types a tab; "\r", "\n" and "\r\n" start a new paragraph (as
    // TypeParagraph); "\v" is a line break inside the paragraph.
    void typeText(const QString& text);
    void typeParagraph();
    void typeParagraphs(int count);
    // A page break: what is typed next begins the next page.
    void insertPageBreak();
    // A picture inline at the cursor; an empty size keeps the picture's own.
    // As a word processor does with a pasted picture, one that is wider than
    // the line between the paragraph's indents, or taller than the page's
    // text, is written smaller to fit, keeping its shape.
    void insertPicture(const Picture& picture, QSizeF size = {});
    // A picture anchored to the cursor's paragraph and floating over the
    // blank lines below it. It fits the page as the writer places it: within
    // the text width when centred; placed from the left, it ends at the right
    // margin, or as far into the right margin as it reaches into the left
    // one; never taller than the page's text. The text that follows the blank
    // lines begins below it, whatever its height: where the blank lines are
    // not as high, the last of them is given the space they lack.
    void insertFloatingPicture(const Picture& picture, const FloatingPosition& position, QSizeF size = {});
    // The pictures standing inline in the text (Document.InlineShapes, without
    // those of table cells), counted in document order.
    int inlinePictureCount() const;
    // InlineShapes(n).ConvertToShape, then the shape's position: the n-th
    // inline picture (from 1) leaves its line and floats at `position`,
    // anchored to the paragraph it stood in, at the size it had. Throws
    // office::Error when there is no such picture.
    void floatInlinePicture(int n, const FloatingPosition& position);

    // A table of rows x columns at the cursor. When the cursor's paragraph is
    // still empty the table takes its place, otherwise it follows it. The
    // cells take the cursor's font and paragraph format, but start from no
    // indent; the columns share the text width. The cursor then stands in a
    // new paragraph below the table. The reference stays valid as long as the
    // document lives.
    //
    // When the document is written, every column is made to hold its longest
    // word on one line (TableFit): its cell margins narrow (to 3 pt at the
    // least), and if need be it takes width from columns with room to spare,
    // then from the margins of the columns whose text wraps anyway, the
    // table's total width staying as set. Where the words (or a cell's lines
    // kept whole) still do not fit, the table's text is written smaller, half
    // a point at a time, down to 7 pt (text set smaller keeps its size; the
    // model keeps the sizes as set); only at 7 pt may a word break.
    // Pictures in cells are made smaller, keeping their shape,
    // to fit between the cell's margins (and within an exact row height).
    // Rows are kept whole on their page unless one would take more than half
    // a page (about: its lines are counted at its cells' fonts and widths).
    // A document that ends with a table ends with a paragraph one point
    // high, so that a table filling its page prints no blank page after it.
    //
    // A table that keeps with its heading (WordTable::setKeepWithHeading)
    // writes "keep with next" on the paragraph above it, on the blank lines
    // between them and on its heading rows. A table that keeps with what
    // follows (WordTable::setKeepWithNext) writes it on its last row, which
    // Word honours. LibreOffice honours it only now and then: never for a
    // table that ran on from the page before, nor for a table of one row,
    // nor always for a short one. So the last row stands in a table of its
    // own, after a row of no height that keeps with it, so that the two move
    // to the next page together; the rows above are joined to them by a
    // paragraph of no height (the borders on either side print as one line).
    // The last row repeats no heading row.
    WordTable& addTable(int rows, int columns);

    // --- the file ------------------------------------------------------
    // Writes the .docx. The file appears whole or not at all: a failure
    // leaves nothing behind and throws office::Error.
    void save(const QString& path) const;
    QByteArray toDocx() const;

    // Counts, for tests and progress.
    int paragraphCount() const { return static_cast<int>(m_paragraphs.size()); }
    int tableCount() const { return static_cast<int>(m_tables.size()); }

private:
    struct Run {
        enum class Kind { Text, Tab, LineBreak, PageBreak, Picture, Floating };
        Kind kind = Kind::Text;
        QString text;
        CharFormat font;
        Picture picture;
        QSizeF size;
        FloatingPosition position;
    };
    struct Paragraph {
        ParagraphFormat format;
        std::vector<Run> runs;
    };
    struct Block {
        bool table = false;
        size_t index = 0;
    };
    class Writer;
    friend class Writer;

    Paragraph& current() { return m_paragraphs.back(); }
    void appendText(const QString& text);
    void newParagraph();

    CharFormat m_font;
    PageSetup m_page;
    double m_defaultTab = cm(1.25);
    std::deque<Paragraph> m_paragraphs;
    std::deque<WordTable> m_tables;
    std::vector<Block> m_blocks;
};

} // namespace office
