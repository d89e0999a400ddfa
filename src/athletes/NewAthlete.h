#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace athletes {

// An athlete typed into the new-athlete window, and the rules of adding it
// to the current section.
class NewAthlete {
public:
    // The window's sixteen text boxes: objectName, GIRLS field, caption.
    struct TextField {
        QString control;
        QString field;
        QString caption;
    };
    static const std::vector<TextField>& textFields();

    QString name; // as typed, blanks kept
    QDate dob;
    QString group;
    QString coach;
    QString base;
    QString grade;
    QDate gradeDate; // stored only with a grade: "б/р" and none have no limit
    QDate certificateDate;
    QDate insuranceDate;
    QHash<QString, QString> texts; // by GIRLS field

    static QString nameMissingMessage() { return QStringLiteral("Не указано имя спортсмена!"); }
    bool nameMissing() const { return name.trimmed().isEmpty(); }
    // A grade other than none and "б/р".
    bool hasGrade() const;
    // Too long a text or a date that is no date; empty when all is well.
    QString fault() const;

    // Another athlete of the section with the same name (letter case aside)
    // and the same birth date. Both are compared as values, never as patterns.
    bool isDuplicate(const db::Database& database, const QString& sectionKey) const;
    QString duplicateMessage(const QString& sectionName) const;

    // Adds the row, inactive, to the section and gives it its key, in one
    // transaction: a failure leaves no athlete without a key. Returns the ID.
    std::int64_t save(const db::Database& database, const QString& sectionKey) const;
};

} // namespace athletes
