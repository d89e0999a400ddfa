#pragma once

#include "platform/office/Picture.h"
#include "platform/office/WordFormat.h"

#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

namespace office {

// One cell of a Word table. What is written into it replaces what it held,
// as Word's Range.Text and Range.Paste do on a cell. A carriage return or a
// line feed in the text starts a new paragraph of the cell; a tab stays a tab.
// The cell's font and paragraph format apply to all of its content; a new
// table takes both from the cursor where it was added.
class WordCell {
public:
    void setText(const QString& text);
    // Points; empty: the picture's own size. A picture larger than the cell
    // is written smaller, keeping its shape.
    void setPicture(const Picture& picture, QSizeF size = {});
    void setHyperlink(const QString& address, const QString& shownText);

    // Every paragraph's text, joined by "\r" (as Word's Range.Text gives it
    // without the cell's end mark).
    QString text() const;
    bool hasPicture() const { return !m_picture.isNull(); }
    const QString& hyperlink() const { return m_address; }

    CharFormat& font() { return m_font; }
    const CharFormat& font() const { return m_font; }
    ParagraphFormat& paragraph() { return m_paragraph; }
    const ParagraphFormat& paragraph() const { return m_paragraph; }
    WordCell& setAlignment(Align alignment);
    WordCell& setVerticalAlignment(VerticalAlign alignment);
    WordCell& setShading(const QColor& color); // invalid: no shading
    WordCell& setFontSize(double points);
    WordCell& setBold(bool bold);
    // Each line of the text stays whole: the column takes the width of the
    // longest line from the other columns where they have it to spare
    // (a name that must not wrap).
    WordCell& setKeepLinesWhole(bool whole);

    VerticalAlign verticalAlignment() const { return m_vertical; }
    const QColor& shading() const { return m_shading; }

private:
    friend class WordTable;
    friend class WordDocument;
    QString m_text;
    Picture m_picture;
    QSizeF m_pictureSize;
    QString m_address;
    CharFormat m_font;
    ParagraphFormat m_paragraph;
    VerticalAlign m_vertical = VerticalAlign::Top;
    QColor m_shading;
    bool m_oneLine = false;
};

enum class RowHeightRule { AtLeast, Exact };

struct WordRow {
    std::optional<double> height; // points; none: as the content needs
    RowHeightRule heightRule = RowHeightRule::AtLeast;
    bool heading = false; // repeated at the top of every page (HeadingFormat)
    // A printed row is kept whole on its page, so that no name or score is
    // cut from its row. A row taller than a page (below the heading rows
    // repeated over it) breaks all the same, where the page ends.
    bool allowBreakAcrossPages = false;
};

class WordTable;

// A block of cells of one table, for formatting many cells at once:
// table.range(2, 3, n, 10).setAlignment(Align::Center).
class WordCellRange {
public:
    WordCellRange(WordTable& table, int row1, int col1, int row2, int col2);
    WordCellRange& setAlignment(Align alignment);
    WordCellRange& setVerticalAlignment(VerticalAlign alignment);
    WordCellRange& setShading(const QColor& color);
    WordCellRange& setFontSize(double points);
    WordCellRange& setBold(bool bold);

private:
    template <typename F> WordCellRange& each(F f);
    WordTable& m_table;
    int m_row1, m_col1, m_row2, m_col2;
};

// A table of the document. Rows and columns count from 1, as in Word.
// Made by WordDocument::addTable; it keeps its place in the document.
class WordTable {
public:
    WordTable(int rows, int columns, double textWidth, const CharFormat& font,
              const ParagraphFormat& paragraph);

    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    // All borders (single thin lines outside and between cells) or none;
    // a new table has them all.
    void setBorders(bool on) { m_borders = on; }
    bool borders() const { return m_borders; }
    // A new table shares the text width equally among its columns. The
    // written table may move width between columns so that each holds its
    // longest word (see WordDocument::addTable); this is the width as set.
    void setColumnWidth(int column, double points);
    double columnWidth(int column) const;
    // The left indent of the rows (Rows.LeftIndent), or the rows centred on
    // the page (Rows.Alignment); the last call wins.
    void setIndent(double points);
    void setCentered();
    double indent() const { return m_indent; }
    bool centered() const { return m_centered; }

    WordRow& row(int row);
    const WordRow& row(int row) const;
    // The same for every row: Table.Rows.AllowBreakAcrossPages and the like.
    void setAllowBreakAcrossPages(bool allow);

    // The paragraph just above the table is its heading: it prints on the
    // page of the table's first row, and a heading row on the page of the
    // row below it (see WordDocument::addTable).
    void setKeepWithHeading(bool keep) { m_keepWithHeading = keep; }
    bool keepsWithHeading() const { return m_keepWithHeading; }
    // The table's last row prints on the page of the paragraph that follows
    // the table: a list stays with its signature (see WordDocument::addTable).
    void setKeepWithNext(bool keep) { m_keepWithNext = keep; }
    bool keepsWithNext() const { return m_keepWithNext; }

    WordCell& cell(int row, int column);
    const WordCell& cell(int row, int column) const;
    WordCellRange range(int row1, int column1, int row2, int column2);

private:
    void check(int row, int column) const;
    int m_rows;
    int m_columns;
    std::vector<double> m_widths;
    std::vector<WordRow> m_rowFormats;
    std::vector<WordCell> m_cells;
    bool m_borders = true;
    double m_indent = 0;
    bool m_centered = false;
    bool m_keepWithHeading = false;
    bool m_keepWithNext = false;
};

} // namespace office
