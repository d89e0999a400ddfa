/*
 * Turns stored date values into Qt dates and back. Reading tries a hand-written parse of the ISO
 * form first, then the date-only forms, then the forms with a time of day, and gives nullopt when
 * none fits; a date without a time becomes midnight. Writing produces the ISO text that the first
 * parse accepts.
 */
#include "athletes/AthleteDate.h"

namespace athletes {
namespace {

// Returns the number held in `count` characters starting at `from`, or -1 at the first character
// outside 0 to 9, so a sign or a space fails too. The caller must have checked that the range lies
// inside the text.
int digits(const QString& s, qsizetype from, qsizetype count) {
    int n = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The stored form "YYYY-MM-DD" read without the general parser: the athlete
// list reads three dates of every row while it fills.
std::optional<QDate> plainIsoDate(const QString& s) {
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return std::nullopt;
    const int y = digits(s, 0, 4), m = digits(s, 5, 2), day = digits(s, 8, 2);
    if (y < 0 || m < 0 || day < 0)
        return std::nullopt;
    // Three good numbers may still name no day: "2023-02-30" gets this far and is turned away by
    // isValid().
    const QDate d(y, m, day);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

} // namespace

std::optional<QDateTime> AthleteDate::read(const db::Value& stored) {
    if (stored.isNull())
        return std::nullopt;
    const QString s = stored.toString().trimmed();
    if (s.isEmpty())
        return std::nullopt;
    if (const auto d = plainIsoDate(s))
        return QDateTime(*d, QTime(0, 0));
    static const QLatin1String dateForms[] = {QLatin1String("yyyy-MM-dd"), QLatin1String("dd.MM.yyyy"),
                                              QLatin1String("d.M.yyyy")};
    for (const QLatin1String& form : dateForms) {
        const QDate d = QDate::fromString(s, form);
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    static const QLatin1String momentForms[] = {
        QLatin1String("yyyy-MM-dd hh:mm:ss"), QLatin1String("yyyy-MM-ddThh:mm:ss"),
        QLatin1String("yyyy-MM-dd hh:mm"), QLatin1String("dd.MM.yyyy hh:mm:ss"), QLatin1String("dd.MM.yyyy hh:mm")};
    for (const QLatin1String& form : momentForms) {
        const QDateTime m = QDateTime::fromString(s, form);
        if (m.isValid())
            return m;
    }
    return std::nullopt;
}

std::optional<QDate> AthleteDate::readDate(const db::Value& stored) {
    if (const auto m = read(stored))
        return m->date();
    return std::nullopt;
}

// An invalid date is written as a default Value, not as text.
db::Value AthleteDate::write(const QDate& date) {
    if (!date.isValid())
        return {};
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString AthleteDate::shortText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

} // namespace athletes
