#include "diary/DiaryDate.h"

#include <QStringList>

namespace diary {

QString DiaryDate::text(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QDate DiaryDate::date(const QString& text) {
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || parts[2].size() != 4)
        return {};
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int month = parts[1].toInt(&okMonth);
    const int year = parts[2].toInt(&okYear);
    if (!okDay || !okMonth || !okYear || parts[0].size() > 2 || parts[1].size() > 2)
        return {};
    return QDate(year, month, day);
}

QString DiaryDate::chronological(const QString& field) {
    // Only the fixed "dd.mm.yyyy" form has its parts at these places; any
    // other stored text still sorts, after its year-like characters.
    return QStringLiteral("substr(%1, 7, 4), substr(%1, 4, 2), substr(%1, 1, 2)").arg(field);
}

} // namespace diary
