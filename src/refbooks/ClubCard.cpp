/*
 * Reads and writes the club's single row, and checks and shapes what goes into it. Texts travel as
 * an array indexed by box number, and one table of column names ties those numbers to the database
 * for load and save alike. The caller is expected to ask refusal and run normalised before save,
 * because save stores the texts exactly as it gets them.
 */
#include "refbooks/ClubCard.h"

#include "core/ClubOrderHeads.h"
#include "refbooks/NormalizeQuotes.h"
#include "refbooks/RefBookText.h"

namespace refbooks {
namespace {

// The position is the box number, so the order is fixed: refusal reads 0 and 1 as the names, and
// save passes 0 and 9 to the order heads.
constexpr std::array<const char*, ClubCard::kTexts> kFields = {
    "CLUB_FULLNAME", "CLUB_NAME", "CLUB_LEGADDR", "CLUB_FACTADDR", "CLUB_TEL",
    "CLUB_MAIL",     "CLUB_SITE", "CLUB_NOTE",    "CLUB_CITY",     "CLUB_DIR"};

// Takes the lowest ID, the same row that load and header read, and throws when the table is empty,
// so a write without a club row fails instead of silently updating nothing.
long long clubRowId(const db::Database& database) {
    const db::Value id = database.scalar(QStringLiteral("SELECT ID FROM CLUB ORDER BY ID LIMIT 1"));
    if (id.isNull())
        throw db::Error(0, QStringLiteral("В файле данных нет записи клуба"));
    return static_cast<long long>(id.toInt());
}

} // namespace

const char* ClubCard::field(int box) {
    return kFields.at(static_cast<size_t>(box));
}

std::optional<ClubCard::Club> ClubCard::load() const {
    QStringList columns;
    for (const char* f : kFields)
        columns << QLatin1String(f);
    const auto r = m_db.queryOne(QStringLiteral("SELECT %1, CLUB_LOGO FROM CLUB ORDER BY ID LIMIT 1")
                                     .arg(columns.join(QStringLiteral(", "))));
    if (!r)
        return std::nullopt;
    Club club;
    for (int i = 0; i < kTexts; ++i)
        club.texts[static_cast<size_t>(i)] = r->at(i).toString();
    // The logo is selected after the ten texts, which puts it at index 10, equal to kTexts.
    club.logo = r->at(kTexts).toBlob();
    return club;
}

std::optional<QString> ClubCard::refusal(const Texts& texts) {
    if (trimSpaces(texts[0]).isEmpty() || trimSpaces(texts[1]).isEmpty())
        return QStringLiteral("Необходимо указать полное и сокращенное название Клуба!");
    return std::nullopt;
}

QString ClubCard::normalised(const QString& boxText) {
    QString text = boxText;
    // Existing pairs are first reduced to a line feed; expanding at once would turn "\r\n" into
    // "\r\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    return trimSpaces(NormalizeQuotes(trimSpaces(text)));
}

void ClubCard::save(const Texts& texts, const std::optional<QByteArray>& logo) const {
    db::Transaction tx(m_db);
    const long long id = clubRowId(m_db);
    QStringList sets;
    std::vector<db::Value> values;
    for (int i = 0; i < kTexts; ++i) {
        sets << QLatin1String(kFields[static_cast<size_t>(i)]) + QStringLiteral(" = ?");
        values.emplace_back(texts[static_cast<size_t>(i)]);
    }
    if (logo) {
        sets << QStringLiteral("CLUB_LOGO = ?");
        // An empty array stores NULL; without a logo argument the column is left out of the UPDATE
        // and keeps its picture.
        values.push_back(logo->isEmpty() ? db::Value() : db::Value(*logo));
    }
    // The ID is bound last because its placeholder in WHERE follows those of SET.
    values.emplace_back(id);
    m_db.exec(QStringLiteral("UPDATE CLUB SET %1 WHERE ID = ?").arg(sets.join(QStringLiteral(", "))), values);
    core::ClubOrderHeads::write(m_db, texts[0], texts[9]);
    tx.commit();
}

QByteArray ClubCard::header() const {
    return m_db.scalar(QStringLiteral("SELECT CLUB_HEADER FROM CLUB ORDER BY ID LIMIT 1")).toBlob();
}

void ClubCard::saveHeader(const QByteArray& picture) const {
    const long long id = clubRowId(m_db);
    m_db.exec(QStringLiteral("UPDATE CLUB SET CLUB_HEADER = ? WHERE ID = ?"),
              {picture.isEmpty() ? db::Value() : db::Value(picture), id});
}

QUrl ClubCard::siteUrl(const QString& site) {
    const QString text = site.trimmed();
    if (text.isEmpty() || text.contains(u' '))
        return {};
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return {};
    return url;
}

} // namespace refbooks
