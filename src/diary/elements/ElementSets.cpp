/*
 * Reads, adds and deletes the DIARY_SYM rows that make up the athletes' element sets, one SQL
 * statement with bound parameters per method.
 */
#include "diary/elements/ElementSets.h"

namespace elements {

std::vector<ElementSets::Row> ElementSets::rows(const QString& girlKey, std::int64_t tableNumber,
                                                int kind) const {
    std::vector<Row> out;
    // The inner join drops a stored row whose DIARY_SYM_CODE matches no SYMBOLES row. Fields are
    // read by position, so the SELECT list and the at() indexes must change together.
    for (const db::Record& r : m_db.query(
             QStringLiteral("SELECT d.DIARY_SYM_ID, d.DIARY_SYM_CODE, s.SYMBOLES_NAME, s.SYMBOLES_BALL, "
                            "s.SYMBOLES_SYMBOL, s.SYMBOLES_PICTURE FROM DIARY_SYM d "
                            "JOIN SYMBOLES s ON s.ID = d.DIARY_SYM_CODE "
                            "WHERE d.DIARY_SYM_GIRL = ? AND d.DIARY_SYM_TYPE = ? AND d.DIARY_SYM_WANTED = ? "
                            "ORDER BY d.DIARY_SYM_ID"),
             {girlKey, static_cast<long long>(tableNumber), kind}))
        out.push_back({r.at(0).toInt(), r.at(1).toInt(), r.at(2).toString(), r.at(3).toString(),
                       r.at(4).toBlob(), r.at(5).toBlob()});
    return out;
}

std::int64_t ElementSets::add(std::int64_t elementId, const QString& girlKey, std::int64_t tableNumber,
                              int kind) const {
    return m_db.insert(
        QStringLiteral("DIARY_SYM"),
        {QStringLiteral("DIARY_SYM_CODE"), QStringLiteral("DIARY_SYM_GIRL"), QStringLiteral("DIARY_SYM_TYPE"),
         QStringLiteral("DIARY_SYM_WANTED")},
        {static_cast<long long>(elementId), girlKey, static_cast<long long>(tableNumber), kind});
}

// The argument is DIARY_SYM_ID, not the element's code: where an element stands in a set twice,
// one entry goes and the other stays.
void ElementSets::remove(std::int64_t rowId) const {
    m_db.exec(QStringLiteral("DELETE FROM DIARY_SYM WHERE DIARY_SYM_ID = ?"),
              {static_cast<long long>(rowId)});
}

} // namespace elements
