#include "platform/office/Worksheet.h"

#include "platform/office/Formula.h"
#include "platform/office/OfficeError.h"
#include "platform/office/SheetFit.h"
#include "platform/office/SheetUnits.h"
#include "platform/office/TextWidth.h"

#include <algorithm>
#include <cmath>

namespace office {

namespace {
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
using namespace sheetunits;
} // namespace

// ---------------------------------------------------------------- CellRange

CellRange::CellRange(Worksheet& sheet, int row1, int column1, int row2, int column2)
    : m_sheet(sheet), m_row1(std::min(row1, row2)), m_col1(std::min(column1, column2)),
      m_row2(std::max(row1, row2)), m_col2(std::max(column1, column2)) {
    sheet.check(m_row1, m_col1);
    sheet.check(m_row2, m_col2);
}

CellRange& CellRange::setBold(bool bold) {
    m_sheet.restyle(*this, [bold](CellStyle& s) { s.bold = bold; });
    return *this;
}

CellRange& CellRange::setItalic(bool italic) {
    m_sheet.restyle(*this, [italic](CellStyle& s) { s.italic = italic; });
    return *this;
}

CellRange& CellRange::setFontSize(double points) {
    m_sheet.restyle(*this, [points](CellStyle& s) { s.fontSize = points; });
    return *this;
}

CellRange& CellRange::setFontName(const QString& name) {
    m_sheet.restyle(*this, [&name](CellStyle& s) { s.fontName = name; });
    return *this;
}

CellRange& CellRange::setFontColor(const QColor& color) {
    m_sheet.restyle(*this, [&color](CellStyle& s) { s.fontColor = color; });
    return *this;
}

CellRange& CellRange::setHorizontalAlignment(HorizontalAlign alignment) {
    m_sheet.restyle(*this, [alignment](CellStyle& s) { s.horizontal = alignment; });
    return *this;
}

CellRange& CellRange::setVerticalAlignment(CellVerticalAlign alignment) {
    m_sheet.restyle(*this, [alignment](CellStyle& s) { s.vertical = alignment; });
    return *this;
}

CellRange& CellRange::setWrapText(bool wrap) {
    m_sheet.restyle(*this, [wrap](CellStyle& s) { s.wrap = wrap; });
    return *this;
}

CellRange& CellRange::setBorders(std::uint8_t edges) {
    m_sheet.restyle(*this, [edges](CellStyle& s) { s.edges |= edges; });
    return *this;
}

CellRange& CellRange::setFill(const QColor& color) {
    m_sheet.restyle(*this, [&color](CellStyle& s) { s.fill = color; });
    return *this;
}

CellRange& CellRange::setNumberFormat(const QString& format) {
    m_sheet.restyle(*this, [&format](CellStyle& s) { s.numberFormat = format; });
    return *this;
}

CellRange& CellRange::merge() {
    if (m_row1 == m_row2 && m_col1 == m_col2)
        return *this;
    m_sheet.changing();
    auto& merges = m_sheet.m_merges;
    // A merge over cells already merged replaces those merges, as in Excel.
    merges.erase(std::remove_if(merges.begin(), merges.end(),
                                [&](const Worksheet::Merge& m) {
                                    return !(m.row2 < m_row1 || m.row1 > m_row2 || m.column2 < m_col1 ||
                                             m.column1 > m_col2);
                                }),
                 merges.end());
    merges.push_back({m_row1, m_col1, m_row2, m_col2});
    for (int r = m_row1; r <= m_row2; ++r)
        for (int c = m_col1; c <= m_col2; ++c)
            if (r != m_row1 || c != m_col1)
                m_sheet.clear(r, c);
    return *this;
}

// ---------------------------------------------------------------- Worksheet

Worksheet::Worksheet(const QString& name) : m_name(name) {
    m_styles.emplace_back();
    m_styleIndex.emplace(CellStyle{}, 0);
}

void Worksheet::check(int row, int column) const {
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw Error(QStringLiteral("На листе Excel нет ячейки (%1, %2).").arg(row).arg(column));
}

Worksheet::Row& Worksheet::rowAt(int row) {
    check(row, 1);
    changing();
    if (static_cast<int>(m_rows.size()) < row)
        m_rows.resize(static_cast<size_t>(row));
    return m_rows[static_cast<size_t>(row - 1)];
}

Worksheet::Cell& Worksheet::at(int row, int column) {
    check(row, column);
    changing();
    Row& r = rowAt(row);
    if (static_cast<int>(r.cells.size()) < column)
        r.cells.resize(static_cast<size_t>(column));
    return r.cells[static_cast<size_t>(column - 1)];
}

const Worksheet::Cell* Worksheet::find(int row, int column) const {
    if (row < 1 || row > static_cast<int>(m_rows.size()) || column < 1)
        return nullptr;
    const Row& r = m_rows[static_cast<size_t>(row - 1)];
    if (column > static_cast<int>(r.cells.size()))
        return nullptr;
    return &r.cells[static_cast<size_t>(column - 1)];
}

std::uint32_t Worksheet::intern(const CellStyle& style) {
    const auto found = m_styleIndex.find(style);
    if (found != m_styleIndex.end())
        return found->second;
    const auto index = static_cast<std::uint32_t>(m_styles.size());
    m_styles.push_back(style);
    m_styleIndex.emplace(style, index);
    return index;
}

void Worksheet::restyle(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    // Most ranges hold few distinct styles: each is changed once.
    std::unordered_map<std::uint32_t, std::uint32_t> changed;
    for (int r = range.firstRow(); r <= range.lastRow(); ++r) {
        for (int c = range.firstColumn(); c <= range.lastColumn(); ++c) {
            Cell& cell = at(r, c);
            const auto found = changed.find(cell.style);
            if (found != changed.end()) {
                cell.style = found->second;
                continue;
            }
            CellStyle style = m_styles[cell.style];
            change(style);
            const std::uint32_t index = intern(style);
            changed.emplace(cell.style, index);
            cell.style = index;
        }
    }
}

void Worksheet::setNumber(int row, int column, double value) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    cell.type = std::isfinite(value) ? Type::Number : Type::Empty;
    cell.number = std::isfinite(value) ? value : 0;
}

void Worksheet::setText(int row, int column, const QString& text) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    if (text.isEmpty()) {
        cell.type = Type::Empty;
        return;
    }
    cell.type = Type::Text;
    cell.index = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(text);
    // As Excel does for a value holding a line break: the cell wraps, so
    // that its lines show one under another and its row can be fitted to them.
    if (text.contains(QLatin1Char('\n')) && !m_styles[cell.style].wrap) {
        CellStyle style = m_styles[cell.style];
        style.wrap = true;
        cell.style = intern(style);
    }
}

void Worksheet::setBoolean(int row, int column, bool value) {
    Cell& cell = at(row, column);
    m_valuesChanged = true;
    cell.type = Type::Boolean;
    cell.number = value ? 1 : 0;
}

void Worksheet::setDate(int row, int column, const QDate& date) {
    if (!date.isValid()) {
        clear(row, column);
        return;
    }
    // Day 1 is 1 January 1900; Excel counts a 29 February 1900 that never was.
    const qint64 serial =
        date < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(date) : QDate(1899, 12, 30).daysTo(date);
    setNumber(row, column, static_cast<double>(serial));
    if (m_styles[at(row, column).style].numberFormat.isEmpty())
        cell(row, column).setNumberFormat(QStringLiteral("dd.mm.yyyy"));
}

void Worksheet::setDateTime(int row, int column, const QDateTime& moment) {
    if (!moment.isValid()) {
        clear(row, column);
        return;
    }
    const QDate day = moment.date();
    const qint64 serial =
        day < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(day) : QDate(1899, 12, 30).daysTo(day);
    setNumber(row, column, static_cast<double>(serial) + moment.time().msecsSinceStartOfDay() / 86400000.0);
    if (m_styles[at(row, column).style].numberFormat.isEmpty())
        cell(row, column).setNumberFormat(QStringLiteral("dd.mm.yyyy hh:mm:ss"));
}

void Worksheet::setFormulaR1C1(int row, int column, const QString& formula) {
    check(row, column);
    setFormula(row, column, r1c1ToA1(formula, row, column));
}

void Worksheet::setFormula(int row, int column, const QString& a1Formula) {
    Cell& cell = at(row, column);
    cell.type = Type::Formula;
    cell.index = static_cast<std::uint32_t>(m_formulas.size());
    FormulaText formula;
    formula.a1 = a1Formula.startsWith(QLatin1Char('=')) ? a1Formula : QLatin1Char('=') + a1Formula;
    m_formulas.push_back(std::move(formula));
    m_valuesChanged = true;
}

void Worksheet::clear(int row, int column) {
    check(row, column);
    changing();
    if (Cell* cell = const_cast<Cell*>(find(row, column)))
        cell->type = Type::Empty;
    m_valuesChanged = true;
}

Worksheet::Type Worksheet::type(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell ? cell->type : Type::Empty;
}

double Worksheet::number(int row, int column) const {
    const Cell* cell = find(row, column);
    if (!cell)
        return 0;
    if (cell->type == Type::Formula)
        return const_cast<Worksheet*>(this)->formulaValue(cell->index).value_or(0);
    return cell->type == Type::Number || cell->type == Type::Boolean ? cell->number : 0;
}

QString Worksheet::text(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell && cell->type == Type::Text ? m_texts[cell->index] : QString();
}

QString Worksheet::formula(int row, int column) const {
    const Cell* cell = find(row, column);
    return cell && cell->type == Type::Formula ? m_formulas[cell->index].a1 : QString();
}

const CellStyle& Worksheet::style(int row, int column) const {
    ensureFitted();
    const Cell* cell = find(row, column);
    return m_styles[cell ? cell->style : 0];
}

CellRange Worksheet::range(int row1, int column1, int row2, int column2) {
    return CellRange(*this, row1, column1, row2, column2);
}

CellRange Worksheet::range(const QString& address) {
    const QStringList parts = address.split(QLatin1Char(':'));
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (parts.size() > 2 || !parseCellAddress(parts.first(), r1, c1) ||
        (parts.size() == 2 && !parseCellAddress(parts.last(), r2, c2)))
        throw Error(QStringLiteral("Неверный адрес диапазона ячеек: «%1».").arg(address));
    if (parts.size() == 1) {
        r2 = r1;
        c2 = c1;
    }
    return CellRange(*this, r1, c1, r2, c2);
}

void Worksheet::setColumnWidth(int column, double width) {
    check(1, column);
    changing();
    if (static_cast<int>(m_widths.size()) < column)
        m_widths.resize(static_cast<size_t>(column), -1);
    m_widths[static_cast<size_t>(column - 1)] = std::clamp(width, 0.0, 255.0);
    // A width set on purpose is the column's own, whatever was fitted before.
    m_fitted.erase(column);
}

double Worksheet::columnWidth(int column) const {
    ensureFitted();
    if (m_fitApplied && column >= 1 && column <= static_cast<int>(m_fitWidths.size()))
        return m_fitWidths[static_cast<size_t>(column - 1)];
    if (column >= 1 && column <= static_cast<int>(m_widths.size()) &&
        m_widths[static_cast<size_t>(column - 1)] >= 0)
        return m_widths[static_cast<size_t>(column - 1)];
    return kStandardWidth;
}

double Worksheet::printedWidth(int firstColumn, int lastColumn) const {
    double points = 0;
    for (int c = firstColumn; c <= lastColumn; ++c)
        points += printedWidthOf(columnWidth(c));
    return points;
}

double Worksheet::printedWidthOf(double width) {
    // Excel's column unit is the width of "0" in Calibri 11, 7 pixels, with 5
    // pixels of padding; a pixel prints as 0.75 pt. The workbook keeps a
    // width in whole pixels, rounded (a narrower column than one character
    // in twelfths, padding included).
    if (width >= 1)
        return (std::floor(width * 7 + 0.5) + 5) * 0.75;
    return width > 0 ? std::floor(width * 12 + 0.5) * 0.75 : 0;
}

void Worksheet::autoFitColumns(int firstColumn, int lastColumn) {
    check(1, firstColumn);
    check(1, lastColumn);
    changing();
    for (int c = std::min(firstColumn, lastColumn); c <= std::max(firstColumn, lastColumn); ++c) {
        std::vector<int> rows;
        for (int r = 1; r <= static_cast<int>(m_rows.size()); ++r) {
            const Cell* cell = find(r, c);
            if (cell && cell->type != Type::Empty)
                rows.push_back(r);
        }
        m_fitted[c] = std::move(rows);
    }
}

void Worksheet::autoFitRows(int firstRow, int lastRow) {
    check(firstRow, 1);
    check(lastRow, 1);
    changing();
    m_rowFits.emplace_back(std::min(firstRow, lastRow), std::max(firstRow, lastRow));
}

void Worksheet::printOnA4(const PrintTitles& titles) {
    changing();
    m_printed = true;
    m_titles = titles;
}

Worksheet::PrintSetup Worksheet::printSetup() const {
    ensureFitted();
    return m_fitApplied ? m_setup : PrintSetup{};
}

void Worksheet::keepLinesOnPage(int firstRow, int lastRow) {
    check(firstRow, 1);
    check(lastRow, 1);
    changing();
    m_lines.emplace_back(std::min(firstRow, lastRow), std::max(firstRow, lastRow));
}

void Worksheet::setRowHeight(int row, double points) {
    rowAt(row).height = std::clamp(points, 0.0, kMaxHeight);
}

std::optional<double> Worksheet::rowHeight(int row) const {
    ensureFitted();
    if (row < 1 || row > static_cast<int>(m_rows.size()))
        return std::nullopt;
    if (m_fitApplied) {
        const auto fitted = m_fitHeights.find(row);
        if (fitted != m_fitHeights.end())
            return fitted->second;
    }
    return m_rows[static_cast<size_t>(row - 1)].height;
}

bool Worksheet::inMultiColumnMerge(int row, int column) const {
    for (const Merge& m : m_merges)
        if (m.column1 != m.column2 && row >= m.row1 && row <= m.row2 && column >= m.column1 &&
            column <= m.column2)
            return true;
    return false;
}

// ---------------------------------------------------------------- the fit

void Worksheet::changing() {
    if (m_fitApplied)
        undoFit();
    m_fitDirty = true;
}

void Worksheet::ensureFitted() const {
    if (!m_fitDirty)
        return;
    // Fitting changes no value: the widths, heights and formats it gives lie
    // over the builder's until the next change.
    const_cast<Worksheet*>(this)->refit();
}

void Worksheet::undoFit() {
    for (auto it = m_restyled.rbegin(); it != m_restyled.rend(); ++it)
        m_rows[static_cast<size_t>(it->row - 1)].cells[static_cast<size_t>(it->column - 1)].style = it->style;
    m_restyled.clear();
    m_merges = std::move(m_mergesBeforeFit);
    m_mergesBeforeFit.clear();
    m_fitWidths.clear();
    m_fitHeights.clear();
    m_setup = {};
    m_fitApplied = false;
}

void Worksheet::restyleForFit(int row, int column, const std::function<void(CellStyle&)>& change,
                              std::unordered_map<std::uint32_t, std::uint32_t>& changed) {
    Row& r = m_rows[static_cast<size_t>(row - 1)];
    if (static_cast<int>(r.cells.size()) < column)
        r.cells.resize(static_cast<size_t>(column));
    Cell& cell = r.cells[static_cast<size_t>(column - 1)];
    auto [known, added] = changed.try_emplace(cell.style, 0);
    if (added) {
        CellStyle style = m_styles[cell.style];
        change(style);
        known->second = intern(style);
    }
    const std::uint32_t index = known->second;
    if (index == cell.style)
        return;
    m_restyled.push_back({row, column, cell.style});
    cell.style = index;
}

void Worksheet::refit() {
    m_fitDirty = false;
    if (m_fitApplied)
        undoFit();
    if (m_fitted.empty() && m_rowFits.empty() && !m_printed)
        return;
    m_mergesBeforeFit = m_merges;
    SheetFit::Result fit = SheetFit::fit(*this);
    m_fitWidths = std::move(fit.widths);
    for (const auto& [row, height] : fit.heights)
        m_fitHeights[row] = height;
    std::unordered_map<std::uint32_t, std::uint32_t> wrapped, fromTop;
    for (const auto& [row, column] : fit.wrapped)
        restyleForFit(row, column, [](CellStyle& s) { s.wrap = true; }, wrapped);
    // A row whose text wraps over lines prints every cell from its top: the
    // beginning of a text always shows, the others beside its first line.
    for (const int row : fit.fromTop) {
        const int last = static_cast<int>(m_rows[static_cast<size_t>(row - 1)].cells.size());
        for (int c = 1; c <= last; ++c)
            restyleForFit(row, c, [](CellStyle& s) { s.vertical = CellVerticalAlign::Top; }, fromTop);
    }
    m_setup = fit.setup;
    m_fitApplied = true;
    fitLinesToPage();
}

bool Worksheet::repeatsNameColumns() const {
    return m_setup.titles.firstColumn > 0;
}

int Worksheet::lastColumnOnEveryPage() const {
    const int last = std::max(columnCount(), 1);
    // One page wide, the page holds the table whatever its width. Over
    // pages across at full size, each page after the first prints the name
    // columns again beside the rows, the lines above the table with them:
    // a line is whole on every page within those; where they are not
    // repeated, the first page holds what its width does.
    if (!m_printed || m_setup.pagesWide > 0)
        return last;
    if (m_setup.titles.firstColumn == 1)
        return std::max(m_setup.titles.lastColumn, 1);
    int onPage = 1;
    while (onPage < last && printedWidth(1, onPage + 1) * kWiderElsewhere <= kLandscapeRoom)
        ++onPage;
    return onPage;
}

void Worksheet::fitLinesToPage() {
    if (m_lines.empty())
        return;
    const int last = lastColumnOnEveryPage();
    std::unordered_map<std::uint32_t, std::uint32_t> wrapping;
    for (const auto& [firstLine, lastLine] : m_lines) {
        for (int r = firstLine; r <= std::min(lastLine, static_cast<int>(m_rows.size())); ++r) {
            const Cell* line = find(r, 1);
            if (!line || line->type != Type::Text)
                continue;
            const QString& text = m_texts[line->index];
            const CellStyle font = m_styles[line->style];
            const double widest = SheetFit::widthOf(font, text);
            // The columns the line may take: those up to the page's edge
            // that hold nothing of their own.
            const auto merge = std::find_if(m_merges.begin(), m_merges.end(), [r](const Merge& m) {
                return m.row1 <= r && m.row2 >= r && m.column1 == 1;
            });
            const int merged = merge == m_merges.end() ? 1 : merge->column2;
            int free = merged;
            while (free < last && type(r, free + 1) == Type::Empty && !inMultiColumnMerge(r, free + 1))
                ++free;
            free = std::min(free, last);
            // The width it has: its merge's within the page, or that of the
            // empty cells it runs over (a wrapped cell runs over none).
            const int has = merge != m_merges.end() ? std::min(merged, last) : font.wrap ? 1 : free;
            const auto across = [this](int to) { return printedWidth(1, to) / 0.75 / 7 - 5.0 / 7; };
            if (padded(widest) <= across(has) && (merge == m_merges.end() || merged <= last))
                continue;
            if (free > 1 && !(merge != m_merges.end() && merged == free)) {
                // The line's merge across the page replaces the one it had.
                std::erase_if(m_merges,
                              [r](const Merge& m) { return m.row1 <= r && m.row2 >= r && m.column1 == 1; });
                m_merges.push_back({r, 1, r, free});
            }
            restyleForFit(r, 1, [](CellStyle& s) { s.wrap = true; }, wrapping);
            const CellStyle& wrapped = m_styles[find(r, 1)->style];
            const int lines = SheetFit::lines(wrapped, text, std::max(across(free), 1.0));
            const double size = font.fontSize > 0 ? font.fontSize : kDefaultSize;
            const double need = SheetFit::heightOf(wrapped, lines);
            const auto fitted = m_fitHeights.find(r);
            const double before = fitted != m_fitHeights.end() && fitted->second
                                      ? *fitted->second
                                      : m_rows[static_cast<size_t>(r - 1)].height.value_or(
                                            kStandardHeight * size / kDefaultSize);
            m_fitHeights[r] = std::min(std::max(before, need), kMaxHeight);
        }
    }
}

void Worksheet::groupRows(int firstRow, int lastRow, bool collapse) {
    const int first = std::min(firstRow, lastRow);
    const int last = std::max(firstRow, lastRow);
    check(first, 1);
    check(last, 1);
    for (int r = first; r <= last; ++r) {
        Row& row = rowAt(r);
        row.level = static_cast<std::uint8_t>(std::min(row.level + 1, 7));
        if (collapse)
            row.hidden = true;
    }
    // The fold's button stands on the row below the group (Excel's default
    // of summary rows below the detail).
    if (collapse && last < kMaxRows)
        rowAt(last + 1).collapsed = true;
}

int Worksheet::outlineLevel(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row - 1)].level
                                                              : 0;
}

bool Worksheet::rowHidden(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) && m_rows[static_cast<size_t>(row - 1)].hidden;
}

bool Worksheet::rowCollapsed(int row) const {
    return row >= 1 && row <= static_cast<int>(m_rows.size()) &&
           m_rows[static_cast<size_t>(row - 1)].collapsed;
}

void Worksheet::setAutoFilter(int row1, int column1, int row2, int column2) {
    CellRange area(*this, row1, column1, row2, column2);
    int last = area.lastRow();
    if (area.firstRow() == area.lastRow()) {
        auto filled = [&](int r) {
            for (int c = area.firstColumn(); c <= area.lastColumn(); ++c)
                if (type(r, c) != Type::Empty)
                    return true;
            return false;
        };
        while (last < static_cast<int>(m_rows.size()) && filled(last + 1))
            ++last;
    }
    m_filter = Merge{area.firstRow(), area.firstColumn(), last, area.lastColumn()};
}

void Worksheet::freezePanes(int row, int column) {
    check(row, column);
    m_freezeRow = row - 1;
    m_freezeColumn = column - 1;
}

int Worksheet::columnCount() const {
    int widest = 0;
    for (const Row& r : m_rows)
        widest = std::max(widest, static_cast<int>(r.cells.size()));
    return widest;
}

std::optional<double> Worksheet::formulaValue(std::uint32_t index) {
    // A value written since the last computation may change any result.
    if (m_valuesChanged) {
        m_valuesChanged = false;
        for (auto& formula : m_formulas)
            formula.evaluated = false;
    }
    FormulaText& f = m_formulas[index];
    if (f.evaluated)
        return f.value;
    if (f.evaluating)
        return std::nullopt; // a circular reference: no value
    f.evaluating = true;
    const std::optional<double> value = evaluateFormula(f.a1, [this](int r, int c) {
        FormulaOperand operand;
        const Cell* cell = find(r, c);
        if (!cell)
            return operand;
        switch (cell->type) {
        case Type::Empty:
            break;
        case Type::Text:
            operand.kind = FormulaOperand::Kind::Text;
            break;
        case Type::Number:
        case Type::Boolean:
            operand.kind = FormulaOperand::Kind::Number;
            operand.number = cell->number;
            break;
        case Type::Formula: {
            const auto v = formulaValue(cell->index);
            operand.kind = v ? FormulaOperand::Kind::Number : FormulaOperand::Kind::Text;
            operand.number = v.value_or(0);
            break;
        }
        }
        return operand;
    });
    FormulaText& again = m_formulas[index];
    again.evaluating = false;
    again.evaluated = true;
    again.value = value;
    return value;
}

void Worksheet::computeFormulas() {
    for (std::uint32_t i = 0; i < m_formulas.size(); ++i)
        formulaValue(i);
}

} // namespace office
