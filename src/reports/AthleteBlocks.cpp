/*
 * Writes athlete blocks one below the other on a single sheet, with m_row carrying the next free
 * row from one add() to the next. The calls go writeTitle(), then add() for each athlete, then
 * finish(), which must come last because it fits the columns to the contents present. BlockLayout
 * decides the headers, the alignment and the widths, so the reports differ only in the layout and
 * rows they pass in.
 */
#include "reports/AthleteBlocks.h"

#include "platform/office/Worksheet.h"

#include <algorithm>

namespace reports {
namespace {

const QColor& headerFill() {
    static const QColor fill = office::themeBackground1(-0.149998474074526);
    return fill;
}

const QColor& detailFill() {
    static const QColor fill = office::themeBackground1(-0.0499893185216834);
    return fill;
}

} // namespace

AthleteBlocks::AthleteBlocks(office::Worksheet& sheet, BlockLayout layout)
    : m_sheet(sheet), m_layout(std::move(layout)) {}

void AthleteBlocks::writeTitle() {
    m_sheet.setText(1, 1, QStringLiteral("№"));
    m_sheet.setText(1, 2, QStringLiteral("ФИО"));
    m_sheet.range(1, 1, 1, 2).setHorizontalAlignment(office::HorizontalAlign::Center);
}

// Example: a first athlete with three detail rows takes row 2 for the name, row 3 for the headers
// and rows 4 to 6 for the details; rows 3 to 6 are grouped and m_row becomes 7.
void AthleteBlocks::add(const AthleteBlock& block) {
    const int n = m_layout.columns();
    const int r = m_row;
    m_sheet.setNumber(r, 1, block.number);
    m_sheet.setText(r, 2, block.name);
    m_sheet.range(r, 1, r, 2).setBold();

    const int header = r + 1;
    for (int c = 1; c <= n; ++c)
        m_sheet.setText(header, c, m_layout.headers[c - 1]);
    m_sheet.range(header, 1, header, n)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(headerFill());

    int row = header + 1;
    int number = 1;
    for (const auto& values : block.rows) {
        m_sheet.setNumber(row, 1, number);
        // values[0] belongs to column 2. A short row leaves its last cells unwritten, and values
        // beyond the last header are dropped.
        for (int c = 2; c <= n && c - 2 < static_cast<int>(values.size()); ++c)
            put(m_sheet, row, c, values[static_cast<size_t>(c - 2)]);
        ++row;
        ++number;
    }
    // Without detail rows the range would end above its own start, so the formatting is skipped;
    // the header row is still grouped below.
    if (row > header + 1) {
        m_sheet.range(header + 1, 1, row - 1, n).setBorders(office::AllEdges).setFill(detailFill());
        for (int c = 1; c <= n; ++c)
            if (std::find(m_layout.uncentred.begin(), m_layout.uncentred.end(), c) ==
                m_layout.uncentred.end())
                m_sheet.range(header + 1, c, row - 1, c)
                    .setHorizontalAlignment(office::HorizontalAlign::Center);
    }
    m_sheet.groupRows(header, row - 1, true);
    m_row = row;
}

void AthleteBlocks::finish() {
    // A fixed column is not fitted first: a name fitted and wrapped there
    // would stay wrapped in the narrower column.
    for (int c = 1; c <= m_layout.columns(); ++c) {
        // The first entry for a column wins if the layout names it twice.
        const auto fixed = std::find_if(m_layout.fixed.begin(), m_layout.fixed.end(),
                                        [c](const BlockLayout::Width& w) { return w.column == c; });
        if (fixed == m_layout.fixed.end())
            m_sheet.autoFitColumns(c, c);
        else
            m_sheet.setColumnWidth(c, fixed->width);
    }
    m_sheet.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 2});
}

} // namespace reports
