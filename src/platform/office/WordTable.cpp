/*
 * Holds a Word table in memory as a flat vector of cells, with column widths and row formats in
 * vectors beside it. The constructor sizes all three, and the numbers from outside go through
 * check() before they index a vector, so a wrong row or column throws. A cell holds either text, a
 * picture or a link with its shown text, and its setters return the cell so that calls can be
 * chained. A range keeps a reference to its table and passes each formatting call on to the cells
 * of its block.
 */
#include "platform/office/WordTable.h"

#include "platform/office/OfficeError.h"

namespace office {

// Clears the picture and the link, so that the cell has one kind of content at a time; font,
// paragraph format and shading stay as they were.
void WordCell::setText(const QString& text) {
    m_text = text;
    m_picture = Picture();
    m_pictureSize = {};
    m_address.clear();
}

void WordCell::setPicture(const Picture& picture, QSizeF size) {
    m_text.clear();
    m_address.clear();
    m_picture = picture;
    // A size with a zero or negative side counts as empty and gives way to the picture's natural
    // size.
    m_pictureSize = size.isEmpty() ? picture.naturalSize() : size;
}

void WordCell::setHyperlink(const QString& address, const QString& shownText) {
    m_picture = Picture();
    m_pictureSize = {};
    m_address = address;
    m_text = shownText;
}

// The pair "\r\n" is replaced first: "a\r\nb" becomes "a\rb", while replacing the line feed first
// would give "a\r\rb", with an empty paragraph between.
QString WordCell::text() const {
    QString joined = m_text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    joined.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return joined;
}

WordCell& WordCell::setAlignment(Align alignment) {
    m_paragraph.alignment = alignment;
    return *this;
}

WordCell& WordCell::setVerticalAlignment(VerticalAlign alignment) {
    m_vertical = alignment;
    return *this;
}

WordCell& WordCell::setShading(const QColor& color) {
    m_shading = color;
    return *this;
}

WordCell& WordCell::setFontSize(double points) {
    m_font.setSize(points);
    return *this;
}

WordCell& WordCell::setBold(bool bold) {
    m_font.bold = bold;
    return *this;
}

WordCell& WordCell::setKeepLinesWhole(bool whole) {
    m_oneLine = whole;
    return *this;
}

WordCellRange::WordCellRange(WordTable& table, int row1, int col1, int row2, int col2)
    : m_table(table), m_row1(row1), m_col1(col1), m_row2(row2), m_col2(col2) {}

// Both ends are included, so a range from (2, 3) to (4, 5) visits 9 cells. If the second corner
// lies above or left of the first, the loops do not run and nothing is formatted.
template <typename F> WordCellRange& WordCellRange::each(F f) {
    for (int r = m_row1; r <= m_row2; ++r)
        for (int c = m_col1; c <= m_col2; ++c)
            f(m_table.cell(r, c));
    return *this;
}

WordCellRange& WordCellRange::setAlignment(Align alignment) {
    return each([&](WordCell& cell) { cell.setAlignment(alignment); });
}

WordCellRange& WordCellRange::setVerticalAlignment(VerticalAlign alignment) {
    return each([&](WordCell& cell) { cell.setVerticalAlignment(alignment); });
}

WordCellRange& WordCellRange::setShading(const QColor& color) {
    return each([&](WordCell& cell) { cell.setShading(color); });
}

WordCellRange& WordCellRange::setFontSize(double points) {
    return each([&](WordCell& cell) { cell.setFontSize(points); });
}

WordCellRange& WordCellRange::setBold(bool bold) {
    return each([&](WordCell& cell) { cell.setBold(bold); });
}

WordTable::WordTable(int rows, int columns, double textWidth, const CharFormat& font,
                     const ParagraphFormat& paragraph)
    : m_rows(rows), m_columns(columns) {
    // Word refuses a table without rows or columns, and so do we.
    if (rows < 1 || columns < 1 || columns > 63)
        throw Error(QStringLiteral(
                        "Таблица документа должна иметь от 1 строки и от 1 до 63 столбцов (запрошено строк: "
                        "%1, столбцов: %2).")
                        .arg(rows)
                        .arg(columns));
    // Reached after the counts have been checked: a zero would divide by zero here, and a negative
    // one would turn into a huge size in the casts.
    m_widths.assign(static_cast<size_t>(columns), textWidth / columns);
    m_rowFormats.resize(static_cast<size_t>(rows));
    // Each cell starts as a copy of this one, so later changes to one cell's font or paragraph
    // format do not touch the others.
    WordCell prototype;
    prototype.m_font = font;
    prototype.m_paragraph = paragraph;
    m_cells.assign(static_cast<size_t>(rows) * static_cast<size_t>(columns), prototype);
}

void WordTable::check(int row, int column) const {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns)
        throw Error(QStringLiteral("В таблице документа нет ячейки (%1, %2).").arg(row).arg(column));
}

void WordTable::setColumnWidth(int column, double points) {
    // Row 1 stands in for the row that is not asked about; it exists because the constructor
    // refuses a table without rows. The row() methods pass column 1 for the same reason.
    check(1, column);
    m_widths[static_cast<size_t>(column - 1)] = points;
}

double WordTable::columnWidth(int column) const {
    check(1, column);
    return m_widths[static_cast<size_t>(column - 1)];
}

void WordTable::setIndent(double points) {
    m_indent = points;
    m_centered = false;
}

void WordTable::setCentered() {
    m_centered = true;
    m_indent = 0;
}

WordRow& WordTable::row(int row) {
    check(row, 1);
    return m_rowFormats[static_cast<size_t>(row - 1)];
}

const WordRow& WordTable::row(int row) const {
    check(row, 1);
    return m_rowFormats[static_cast<size_t>(row - 1)];
}

void WordTable::setAllowBreakAcrossPages(bool allow) {
    for (auto& r : m_rowFormats)
        r.allowBreakAcrossPages = allow;
}

WordCell& WordTable::cell(int row, int column) {
    check(row, column);
    // Cells lie row after row: with 4 columns, cell (2, 3) is at 1 * 4 + 2 = 6.
    return m_cells[static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) +
                   static_cast<size_t>(column - 1)];
}

const WordCell& WordTable::cell(int row, int column) const {
    check(row, column);
    return m_cells[static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) +
                   static_cast<size_t>(column - 1)];
}

// Checks the two corners at once, so a bad block throws here and not halfway through formatting.
// The result refers to this table and must not outlive it.
WordCellRange WordTable::range(int row1, int column1, int row2, int column2) {
    check(row1, column1);
    check(row2, column2);
    return WordCellRange(*this, row1, column1, row2, column2);
}

} // namespace office
