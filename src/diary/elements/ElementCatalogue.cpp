/*
 * Reads and writes catalogue elements in the SYMBOLES table through a database reference held for
 * the object's lifetime, so the database must outlive it. The list queries leave out picture data
 * to stay light, and single pictures or a whole element are fetched by ID when needed. Writing
 * treats absent pictures and empty ones differently: absent means the picture columns are not
 * mentioned, empty means they are set to NULL.
 */
#include "diary/elements/ElementCatalogue.h"

namespace elements {
namespace {

// The text includes the FROM clause, so a query adds just SELECT before it and its condition after
// it. elementOf reads the columns by position and has to change together with this order.
const QString kFields =
    QStringLiteral("ID, SYMBOLES_NAME, SYMBOLES_BALL, SYMBOLES_SYMBOL, SYMBOLES_PICTURE FROM SYMBOLES");

ElementCatalogue::Element elementOf(const db::Record& r) {
    return {r.at(0).toInt(), r.at(1).toString(), r.at(2).toString(), r.at(3).toBlob(), r.at(4).toBlob()};
}

// An empty array is turned into a default value, so the column gets NULL and not a blob of zero
// length.
db::Value blob(const QByteArray& bytes) {
    return bytes.isEmpty() ? db::Value() : db::Value(bytes);
}

} // namespace

std::vector<ElementCatalogue::Element> ElementCatalogue::listOf(std::int64_t tableNumber) const {
    std::vector<Element> out;
    // Both picture fields stay empty in these elements, which here means not read; it does not
    // tell whether the element has a picture.
    for (const db::Record& r : m_db.query(
             QStringLiteral("SELECT ID, SYMBOLES_NAME, SYMBOLES_BALL FROM SYMBOLES WHERE SYMBOLES_TAB = ? "
                            "ORDER BY ID"),
             {static_cast<long long>(tableNumber)}))
        out.push_back({r.at(0).toInt(), r.at(1).toString(), r.at(2).toString(), {}, {}});
    return out;
}

// Like listOf, but with the symbol read as well; the picture field is left empty even when one is
// stored.
std::vector<ElementCatalogue::Element> ElementCatalogue::symbolsOf(std::int64_t tableNumber) const {
    std::vector<Element> out;
    for (const db::Record& r :
         m_db.query(QStringLiteral("SELECT ID, SYMBOLES_NAME, SYMBOLES_BALL, SYMBOLES_SYMBOL "
                                   "FROM SYMBOLES WHERE SYMBOLES_TAB = ? ORDER BY ID"),
                    {static_cast<long long>(tableNumber)}))
        out.push_back({r.at(0).toInt(), r.at(1).toString(), r.at(2).toString(), r.at(3).toBlob(), {}});
    return out;
}

QByteArray ElementCatalogue::storedSymbol(std::int64_t id) const {
    return m_db
        .scalar(QStringLiteral("SELECT SYMBOLES_SYMBOL FROM SYMBOLES WHERE ID = ?"),
                {static_cast<long long>(id)})
        .toBlob();
}

QByteArray ElementCatalogue::storedPicture(std::int64_t id) const {
    return m_db
        .scalar(QStringLiteral("SELECT SYMBOLES_PICTURE FROM SYMBOLES WHERE ID = ?"),
                {static_cast<long long>(id)})
        .toBlob();
}

std::optional<ElementCatalogue::Element> ElementCatalogue::element(std::int64_t id) const {
    const auto r = m_db.queryOne(QStringLiteral("SELECT ") + kFields + QStringLiteral(" WHERE ID = ?"),
                                 {static_cast<long long>(id)});
    // No row gives no element, which a caller can tell from an element whose fields are all empty.
    if (!r)
        return std::nullopt;
    return elementOf(*r);
}

std::int64_t ElementCatalogue::add(std::int64_t tableNumber, const QString& sectionKey,
                                   const QString& clubKey, const QString& name, const QString& score,
                                   const std::optional<Pictures>& pictures) const {
    QStringList fields = {QStringLiteral("SYMBOLES_TAB"), QStringLiteral("SYMBOLES_SECTION"),
                          QStringLiteral("SYMBOLES_CLUB"), QStringLiteral("SYMBOLES_NAME"),
                          QStringLiteral("SYMBOLES_BALL")};
    std::vector<db::Value> values = {static_cast<long long>(tableNumber), sectionKey, clubKey, name, score};
    // Columns and values are matched by position, so both lists must grow by the same entries in
    // the same order: five without pictures, seven with them.
    if (pictures) {
        fields << QStringLiteral("SYMBOLES_SYMBOL") << QStringLiteral("SYMBOLES_PICTURE");
        values.push_back(blob(pictures->symbol));
        values.push_back(blob(pictures->picture));
    }
    return m_db.insert(QStringLiteral("SYMBOLES"), fields, values);
}

bool ElementCatalogue::save(std::int64_t id, const QString& name, const QString& score,
                            const std::optional<Pictures>& pictures) const {
    // Given pictures replace both columns, so an empty symbol beside a filled picture erases the
    // stored symbol. To leave the stored ones alone, pass no pictures at all.
    if (pictures)
        return m_db.exec(QStringLiteral("UPDATE SYMBOLES SET SYMBOLES_NAME = ?, SYMBOLES_BALL = ?, "
                                        "SYMBOLES_SYMBOL = ?, SYMBOLES_PICTURE = ? WHERE ID = ?"),
                         {name, score, blob(pictures->symbol), blob(pictures->picture),
                          static_cast<long long>(id)}) > 0;
    return m_db.exec(QStringLiteral("UPDATE SYMBOLES SET SYMBOLES_NAME = ?, SYMBOLES_BALL = ? WHERE ID = ?"),
                     {name, score, static_cast<long long>(id)}) > 0;
}

void ElementCatalogue::remove(std::int64_t id) const {
    const std::vector<db::Value> element{static_cast<long long>(id)};
    // The rows that refer to the element go first and the element itself last, and the commit
    // comes after all three deletes, so that they take effect together.
    db::Transaction tx(m_db);
    m_db.exec(QStringLiteral("DELETE FROM DIARY_SYM WHERE DIARY_SYM_CODE = ?"), element);
    m_db.exec(QStringLiteral("DELETE FROM DIARY_EL WHERE DIARY_EL_CODE = ?"), element);
    m_db.exec(QStringLiteral("DELETE FROM SYMBOLES WHERE ID = ?"), element);
    tx.commit();
}

} // namespace elements
