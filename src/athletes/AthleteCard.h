#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace athletes {

// One athlete's GIRLS row as the card shows and saves it.
class AthleteCard {
public:
    // A text the card shows in a box or list and saves back.
    struct TextField {
        QString field;   // GIRLS field
        QString control; // objectName of the card control
        QString caption; // how messages name it
        int maxLength;   // 0: chosen from a list, not typed
    };
    // Every text the card saves, in the order of the card.
    static const std::vector<TextField>& textFields();
    static const TextField* textField(const QString& field);
    // The saved-order keys: objectName of the button that holds the key, and its field.
    struct OrderKeyField {
        QString control;
        QString field;
    };
    static const std::vector<OrderKeyField>& orderKeyFields();
    // The field infixes of the eight grades from the lowest up: 3UN ... MS.
    static const QStringList& gradeInfixes();

    // What the card holds when it saves: the typed texts and the four dates.
    // A date the card shows as "no date" (nothing) keeps what is stored; the
    // photo is written only when it was changed.
    struct Edits {
        QHash<QString, QString> texts; // by GIRLS field; a missing entry saves as ""
        std::optional<QDate> dob;
        std::optional<QDate> gradeDate;
        std::optional<QDate> certificateDate;
        std::optional<QDate> insuranceDate;
        std::optional<QByteArray> photo;
    };

    std::int64_t id = 0;
    QString key;
    bool exist = false;
    QHash<QString, QString> texts; // by GIRLS field; a missing value reads ""
    std::optional<QDate> dob;      // nullopt: missing or no date
    std::optional<QDate> gradeDate;
    std::optional<QDate> certificateDate;
    std::optional<QDate> insuranceDate;
    // The stored texts of date fields that read as no date, by GIRLS field.
    QHash<QString, QString> unreadableDates;
    QHash<QString, QString> orderKeys; // by button objectName
    QString personalFilePath;          // GIRL_DELO_P
    QString contractPath;              // GIRL_CONTRACT_P
    QByteArray photo;

    QString text(const QString& field) const { return texts.value(field); }

    // nullopt when the row no longer exists.
    static std::optional<AthleteCard> load(const db::Database& database, std::int64_t id);

    // Writes the card into its row in one statement, so a failure leaves the
    // row as it was. A date without a value keeps the stored one; the
    // certificate and insurance dates are written only while their numbers
    // are filled in. The caller validates first
    // (CardValidation); db::Error reports a failing write.
    static void save(const db::Database& database, std::int64_t id, const Edits& edits);
};

} // namespace athletes
