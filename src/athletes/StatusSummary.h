#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace athletes {

// The texts of the main window's status bar: the athlete shown and the filter
// in force on the list.
class StatusSummary {
public:
    // Name, birth date, group, base and coach joined by ", "; an empty entry
    // keeps its place between the separators.
    static QString athlete(const QString& name, const QDate& dob, const QString& group, const QString& base,
                           const QString& coach);
    // Panels 3 to 7 from FilterNewStr ("Группа: Все|Тренер: Все|..."); a part
    // that is missing shows the panel's bare label.
    static QStringList filterChoices(const QString& filterNewStr);
    // Panels 8 to 10: the prefix, followed by the date while that condition is on.
    static QString certificatePanel(const std::optional<QDate>& limit);
    static QString insurancePanel(const std::optional<QDate>& limit);
    static QString gradePanel(const std::optional<QDate>& limit);
};

} // namespace athletes
