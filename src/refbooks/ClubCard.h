#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <array>
#include <optional>

namespace refbooks {

// The one row of the club: its ten texts, its logo and its letterhead
// picture. Saving the card also heads the first six order kinds with the
// club's full name and signs them with its director.
class ClubCard {
public:
    static constexpr int kTexts = 10;
    using Texts = std::array<QString, kTexts>; // by box: Text1(0) .. Text1(9)

    explicit ClubCard(const db::Database& database) : m_db(database) {}

    // The CLUB field shown in box i.
    static const char* field(int box);

    struct Club {
        Texts texts;     // NULL fields read as empty texts
        QByteArray logo; // empty when there is none
    };
    std::optional<Club> load() const;

    // Why the card may not be saved, or nothing.
    static std::optional<QString> refusal(const Texts& texts);
    // A box's text as it is stored: trimmed of spaces, straight quotes made
    // « », control characters made spaces, trimmed again. A line break in a
    // box counts as a carriage return and a line feed.
    static QString normalised(const QString& boxText);
    // Writes the ten texts (already normalised), the logo when `logo` holds
    // one (an empty array clears it), and the first six order kinds' caption
    // and signatory, in one transaction.
    void save(const Texts& texts, const std::optional<QByteArray>& logo) const;

    // The letterhead picture; empty when there is none.
    QByteArray header() const;
    void saveHeader(const QByteArray& picture) const;

    // The address the web site box opens: only http and https, a bare host
    // taken as http; an invalid URL for anything else.
    static QUrl siteUrl(const QString& site);

private:
    const db::Database& m_db;
};

} // namespace refbooks
