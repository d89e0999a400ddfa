/*
 * Builds the status bar's strings purely from the arguments, so the functions keep no state and
 * can be called in any order. The date panels share one helper, and the filter panels are cut from
 * a "|"-separated text.
 */
#include "athletes/StatusSummary.h"

#include "core/DateText.h"

namespace athletes {
namespace {

QString withDate(const QString& prefix, const std::optional<QDate>& limit) {
    return limit ? prefix + core::DateText::toDisplay(*limit) : prefix;
}

} // namespace

QString StatusSummary::athlete(const QString& name, const QDate& dob, const QString& group,
                               const QString& base, const QString& coach) {
    return QStringList{name, core::DateText::toDisplay(dob), group, base, coach}.join(QStringLiteral(", "));
}

// Gives five panels whatever the input holds. "Группа: Все||База: Все" yields the first and third
// parts as they stand, while the empty second and the missing fourth and fifth fall back to their
// labels; parts after the fifth are ignored.
QStringList StatusSummary::filterChoices(const QString& filterNewStr) {
    static const QStringList labels = {QStringLiteral("Группа:"), QStringLiteral("Тренер:"),
                                       QStringLiteral("База:"), QStringLiteral("Разряд:"),
                                       QStringLiteral("Год:")};
    const QStringList parts = filterNewStr.split(u'|');
    QStringList panels;
    for (qsizetype i = 0; i < labels.size(); ++i)
        panels << (i < parts.size() && !parts[i].isEmpty() ? parts[i] : labels[i]);
    return panels;
}

QString StatusSummary::certificatePanel(const std::optional<QDate>& limit) {
    return withDate(QStringLiteral("Справка до: "), limit);
}

QString StatusSummary::insurancePanel(const std::optional<QDate>& limit) {
    return withDate(QStringLiteral("Страховка до: "), limit);
}

QString StatusSummary::gradePanel(const std::optional<QDate>& limit) {
    return withDate(QStringLiteral("Разряд до: "), limit);
}

} // namespace athletes
