#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
}

namespace comm {

// The mailing list of the current section: its filter lists and its rows of
// athletes or coaches. Values are bound, names are compared as stored.
class MailRecipients {
public:
    MailRecipients(const db::Database& database, QString sectionKey);

    struct Row {
        QString name;    // "Адресат"
        QString address; // "Почта"; empty for a missing value
        QString group;
        QString coach;
        QString base;
    };
    // An empty name (the lists' first item, "Все") is any group, coach or base.
    struct Filter {
        QString group;
        QString coach;
        QString base;
        bool onlyActive = true;
    };

    // The three filter lists, each "Все" first and then the names in
    // Russian order, empty and missing names left out: the section's groups
    // (shown in other lists or not), the section's coaches, every base.
    QStringList groupNames() const;
    QStringList coachNames() const;
    QStringList baseNames() const;

    std::vector<Row> LoadGirlsList(const Filter& filter) const;
    // Every coach of the section, shown or not; no filter applies.
    std::vector<Row> LoadCoachList() const;

    static QString all() { return QStringLiteral("Все"); }

private:
    QStringList names(const QString& sql, bool bySection) const;

    const db::Database& m_db;
    QString m_section;
};

} // namespace comm
