/*
 * Reads the saved orders of one section into rows of text cells and supplies the small rules that
 * give those cells meaning. load builds one query from the filter and copies each record into the
 * cells, going through dateKey, boolText and statusText for derived values. The numbering cell
 * stays empty there, because it depends on the order in which the rows are finally shown. The
 * functions share no state, so searching, sorting and numbering work on whatever rows the caller
 * passes in.
 */
#include "orders/execution/RegisterRows.h"

#include "core/DateText.h"
#include "platform/db/TextRules.h"

#include <algorithm>

namespace orders {

std::vector<QStringList> RegisterRows::load(const db::Database& database, const Filter& filter) {
    QString sql = QStringLiteral(
        "SELECT ORDER_SAVEDH_FULLNAME, ORDER_SAVEDH_NUMB, ORDER_SAVEDH_DATE, ORDER_SAVEDH_DATE_TIME, "
        "ORDER_SAVEDH_KEY, ORDER_SAVEDH_ABOUT, ORDER_SAVEDH_BASE, ORDER_SAVEDH_SIGN_P, ORDER_SAVEDH_SIGN_N, "
        "ORDER_SAVEDH_BLANK, ORDER_SAVEDH_IND, ORDER_SAVEDH_SORT, ORDER_SAVEDH_TRANSACT, ORDER_SAVEDH_TYPE, "
        "ORDER_SAVEDH_PATH, ORDER_SAVEDH_SECTION, ORDER_SAVEDH_VID FROM ORDERS_SAVEDH "
        "WHERE ORDER_SAVEDH_NUMB IS NOT NULL AND ORDER_SAVEDH_NUMB <> '' AND ORDER_SAVEDH_SECTION = ?");
    // Values are bound in the order of the question marks, so the section stays first and the kind
    // follows it.
    std::vector<db::Value> params{filter.section};
    if (filter.kindPosition > 0) {
        sql += QStringLiteral(" AND ORDER_SAVEDH_IND = ?");
        // Position 0 adds no condition; position 3, for example, selects ORDER_SAVEDH_IND = 2.
        params.emplace_back(filter.kindPosition - 1);
    }
    if (filter.status == StatusFilter::Executed)
        sql += QStringLiteral(" AND ORDER_SAVEDH_TRANSACT = 1");
    else if (filter.status == StatusFilter::NotExecuted)
        sql += QStringLiteral(" AND COALESCE(ORDER_SAVEDH_TRANSACT, 0) = 0");
    // Later stable sorts leave rows with equal cells in this order.
    sql += QStringLiteral(" ORDER BY ORDER_SAVEDH_ID");

    const auto text = [](const db::Value& v) { return v.isNull() ? QString() : v.toString(); };
    const auto flag = [](const db::Value& v) { return v.isNull() ? QString() : boolText(v.toBool()); };
    std::vector<QStringList> rows;
    for (const db::Record& r : database.query(sql, params)) {
        QStringList c;
        // The list is filled to its full length first, because the assignments below go by index
        // and need existing elements.
        for (int i = 0; i < CellCount; ++i)
            c << QString();
        c[Name] = text(r.at(0));
        c[Number] = text(r.at(1));
        const QDate date = core::DateText::fromStored(r.at(2));
        // A stored text that is no date is shown as it stands instead of being lost.
        c[Date] = date.isValid() ? core::DateText::toDisplay(date) : text(r.at(2));
        c[Created] = text(r.at(3));
        c[Key] = text(r.at(4));
        c[About] = text(r.at(5));
        c[Basis] = text(r.at(6));
        c[SignPosition] = text(r.at(7));
        c[SignName] = text(r.at(8));
        c[Letterhead] = flag(r.at(9));
        c[Kind] = text(r.at(10));
        c[SortKey] = text(r.at(11));
        c[DateKey] = dateKey(r.at(2));
        c[Executed] = flag(r.at(12));
        c[KindName] = text(r.at(13));
        c[Path] = text(r.at(14));
        c[Section] = text(r.at(15));
        c[DocumentKind] = text(r.at(16));
        // A missing flag counts as not executed, matching the COALESCE in the filter above.
        c[Status] = statusText(!r.at(12).isNull() && r.at(12).toBool());
        rows.push_back(c);
    }
    return rows;
}

QString RegisterRows::dateKey(const db::Value& stored) {
    if (stored.isNull() || stored.toString().isEmpty())
        return {};
    const QDate date = core::DateText::fromStored(stored);
    if (!date.isValid())
        return QStringLiteral("0");
    // For example, 01.01.1900 gives "2" and 01.01.2024 gives "45292".
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

QString RegisterRows::statusText(bool executed) {
    return executed ? QStringLiteral("Проведен") : QStringLiteral("Не проведен");
}

QColor RegisterRows::nameColour(bool executed) {
    return executed ? QColor(192, 0, 0) : QColor(0, 128, 0);
}

int RegisterRows::kindOf(const QString& cell) {
    bool ok = false;
    const int kind = cell.trimmed().toInt(&ok);
    return ok ? kind : -1;
}

int RegisterRows::find(const std::vector<QStringList>& rows, const QString& text) {
    const QString wanted = db::text::upper(text);
    for (size_t i = 0; i < rows.size(); ++i)
        if (db::text::upper(rows[i].value(Name)).contains(wanted))
            return static_cast<int>(i);
    return -1;
}

void RegisterRows::sort(std::vector<QStringList>& rows, int cell, bool ascending) {
    std::stable_sort(rows.begin(), rows.end(), [cell, ascending](const QStringList& a, const QStringList& b) {
        const int c = db::text::compareNoCase(a.value(cell), b.value(cell));
        // Descending order tests c > 0 instead of reversing the result, so equal rows keep their
        // order in both directions.
        return ascending ? c < 0 : c > 0;
    });
}

void RegisterRows::number(std::vector<QStringList>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][Position] = QString::number(i + 1);
}

} // namespace orders
