/*
 * Reads and changes the stored rows of elements performed by one athlete on one date. rows()
 * selects by athlete key and date text, and the row ids it returns are what setText() and remove()
 * take. The class keeps no copy of the data, so a caller must read the rows again to see a change.
 */
#include "diary/elements/PerformedElements.h"

namespace elements {

QString PerformedElements::dateText(const QDate& date) {
    // The date is matched as text, so rows() finds what add() stored only if both get this exact
    // form.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

std::vector<PerformedElements::Row> PerformedElements::rows(const QString& girlKey,
                                                            const QString& dateText) const {
    std::vector<Row> out;
    // The inner join drops a row whose element is gone from SYMBOLES. The selected columns stand
    // in the order of Row's fields, which the braces below fill by position, so a change to one
    // needs the same change to the other.
    for (const db::Record& r : m_db.query(
             QStringLiteral("SELECT d.DIARY_EL_ID, d.DIARY_EL_CODE, s.SYMBOLES_NAME, s.SYMBOLES_BALL, "
                            "d.DIARY_EL_ERR, d.DIARY_EL_REASON, d.DIARY_EL_TODO, s.SYMBOLES_SYMBOL, "
                            "s.SYMBOLES_PICTURE FROM DIARY_EL d JOIN SYMBOLES s ON s.ID = d.DIARY_EL_CODE "
                            "WHERE d.DIARY_EL_GIRL = ? AND d.DIARY_EL_DATE = ? ORDER BY d.DIARY_EL_ID"),
             {girlKey, dateText}))
        out.push_back({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString(), r.at(3).toString(),
                       r.at(4).toString(), r.at(5).toString(), r.at(6).toString(), r.at(7).toBlob(),
                       r.at(8).toBlob()});
    return out;
}

std::int64_t PerformedElements::add(std::int64_t elementId, const QString& girlKey,
                                    const QString& dateText) const {
    return m_db.insert(
        QStringLiteral("DIARY_EL"),
        {QStringLiteral("DIARY_EL_CODE"), QStringLiteral("DIARY_EL_GIRL"), QStringLiteral("DIARY_EL_DATE")},
        {static_cast<long long>(elementId), girlKey, dateText});
}

bool PerformedElements::setText(std::int64_t rowId, Field field, const QString& text) const {
    static const char* const names[] = {"DIARY_EL_ERR", "DIARY_EL_REASON", "DIARY_EL_TODO"};
    // Field starts at 4, so Errors (4) gives names[0] and Remedy (6) gives names[2]; another value
    // would index outside the array.
    const QString column = QString::fromLatin1(names[static_cast<int>(field) - 4]);
    // The field name is one of three fixed names, never the user's text.
    return m_db.exec(QStringLiteral("UPDATE DIARY_EL SET ") + column +
                         QStringLiteral(" = ? WHERE DIARY_EL_ID = ?"),
                     {text, static_cast<long long>(rowId)}) > 0;
}

void PerformedElements::remove(std::int64_t rowId) const {
    m_db.exec(QStringLiteral("DELETE FROM DIARY_EL WHERE DIARY_EL_ID = ?"), {static_cast<long long>(rowId)});
}

} // namespace elements
