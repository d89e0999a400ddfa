/*
 * Turns a range of sheet rows into the rows shown before an import. Building resolves the mapping
 * to sheet columns once, skips rows without a name, reads the birth date and marks the rows where
 * that fails. The status text and colour are then derived from the rows and the common allValid
 * flag.
 */
#include "athletes/ImportPreview.h"

#include "core/DateText.h"

#include <QRegularExpression>

namespace athletes {

const QColor ImportPreview::kGreen(0, 128, 0);
const QColor ImportPreview::kDarkRed(192, 0, 0);

std::optional<QDate> ImportPreview::dateOf(const ImportSheet::Cell& cell) {
    // A cell that carries a date value is judged by that alone; its text is not tried.
    if (cell.date)
        return cell.date->isValid() ? cell.date : std::nullopt;
    // The pattern covers the whole text, so a date followed by a word does not match.
    static const QRegularExpression dmy(QStringLiteral(R"(^(\d{1,2})[./-](\d{1,2})[./-](\d{2}|\d{4})$)"));
    static const QRegularExpression ymd(QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"));
    const QString t = cell.text.trimmed();
    QDate d;
    if (const auto m = ymd.match(t); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (const auto m2 = dmy.match(t); m2.hasMatch()) {
        int year = m2.captured(3).toInt();
        // Two-digit years as a spreadsheet reads them: 00-29 this century, 30-99 the last.
        if (m2.captured(3).size() == 2)
            year += year < 30 ? 2000 : 1900;
        // The day comes first here. An impossible date such as 31.02.2015 gives an invalid QDate
        // and is refused below, like a text that matched neither pattern.
        d = QDate(year, m2.captured(2).toInt(), m2.captured(1).toInt());
    }
    if (!d.isValid())
        return std::nullopt;
    return d;
}

ImportPreview ImportPreview::build(const ImportSheet& sheet, const ImportMapping& mapping, int firstRow,
                                   int lastRow) {
    ImportPreview p;
    std::array<int, ImportMapping::kFields> columns{};
    for (int f = 0; f < ImportMapping::kFields; ++f)
        columns[static_cast<size_t>(f)] = mapping.sheetColumn(f);
    const int nameColumn = columns[0];
    const int dateColumn = columns[1];
    // A last row beyond the sheet is cut to the sheet's row count.
    const int last = lastRow == kToTheEnd ? sheet.rowCount() : qMin(lastRow, sheet.rowCount());
    // No row can be kept without a name, so the result is empty. allValid is still true then,
    // which is why the status methods also look at the rows.
    if (nameColumn == 0)
        return p;
    for (int r = qMax(1, firstRow); r <= last; ++r) {
        const QString name = sheet.cell(r, nameColumn).text.trimmed();
        if (name.isEmpty())
            continue;
        Row row;
        // Counts kept rows, not sheet rows: if sheet row 3 has no name, rows 2 and 4 are numbered
        // 1 and 2.
        row.number = static_cast<int>(p.rows.size()) + 1;
        // With no birth date column every row is kept but marked invalid.
        const auto date = dateColumn ? dateOf(sheet.cell(r, dateColumn)) : std::nullopt;
        row.valid = date.has_value();
        if (date)
            row.birthDate = *date;
        else
            p.allValid = false;
        for (int f = 0; f < ImportMapping::kFields; ++f) {
            const int c = columns[static_cast<size_t>(f)];
            QString& text = row.texts[static_cast<size_t>(f)];
            if (c == 0)
                continue;
            // A readable date is shown in one uniform format; an unreadable one falls through to
            // the cell's own text, so the user sees what was wrong.
            if (f == 1 && date)
                text = core::DateText::toDisplay(*date);
            else if (c == nameColumn)
                text = name;
            else
                text = sheet.cell(r, c).text.trimmed();
        }
        p.rows.push_back(std::move(row));
    }
    return p;
}

QString ImportPreview::statusText() const {
    const QString head = QStringLiteral("Предварительно загружено строк: ") + QString::number(rows.size());
    // Tested before allValid, which is also true when there are no rows.
    if (rows.empty())
        return head + QStringLiteral(". Проверьте номера строк и колонок!");
    if (!allValid)
        return head + QStringLiteral(". Есть строки с неверным форматом даты рождения! (выделено цветом)");
    return head;
}

QColor ImportPreview::statusColor() const {
    return !rows.empty() && allValid ? kGreen : kDarkRed;
}

} // namespace athletes
