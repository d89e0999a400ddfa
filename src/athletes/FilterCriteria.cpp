/*
 * Turns a set of filter choices into a compact JSON text and back. Writing leaves out criteria
 * that stand at their default, and reading turns a missing or unknown entry into that same
 * default, so a short text still gives a complete set. The two directions are tied together only
 * by the key names, the rule words and the version number; a change on one side needs the same
 * change on the other.
 */
#include "athletes/FilterCriteria.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace athletes {
namespace {
// Written under "v" and compared for equality on reading, so a new number here makes texts stored
// under the old one read as no criterion.
constexpr int kVersion = 1;
constexpr int kSearchFieldCount = 21;

QString ruleName(FilterCriteria::NameRule rule) {
    switch (rule) {
    case FilterCriteria::NameRule::Named:
        return QStringLiteral("name");
    case FilterCriteria::NameRule::Unfilled:
        return QStringLiteral("unfilled");
    default:
        // Any has no word of its own; putName returns before it would ask for one.
        return {};
    }
}

void putName(QJsonObject& o, const char* key, const FilterCriteria::NameChoice& c) {
    // Any is stored as a missing key, which getName reads back as Any.
    if (c.rule == FilterCriteria::NameRule::Any)
        return;
    QJsonObject v{{QStringLiteral("rule"), ruleName(c.rule)}};
    if (c.rule == FilterCriteria::NameRule::Named)
        v.insert(QStringLiteral("name"), c.name);
    o.insert(QLatin1String(key), v);
}

FilterCriteria::NameChoice getName(const QJsonObject& o, const char* key) {
    const QJsonObject v = o.value(QLatin1String(key)).toObject();
    const QString rule = v.value(QStringLiteral("rule")).toString();
    if (rule == QLatin1String("name"))
        return {FilterCriteria::NameRule::Named, v.value(QStringLiteral("name")).toString()};
    if (rule == QLatin1String("unfilled"))
        return {FilterCriteria::NameRule::Unfilled, {}};
    return {};
}

void putDate(QJsonObject& o, const char* key, const std::optional<QDate>& d) {
    // A date that is set but invalid is left out, so it comes back as switched off.
    if (d && d->isValid())
        o.insert(QLatin1String(key), d->toString(Qt::ISODate));
}

std::optional<QDate> getDate(const QJsonObject& o, const char* key) {
    // A missing key or a value that is no string gives an empty text here, which parses to an
    // invalid date and so to no date.
    const QDate d = QDate::fromString(o.value(QLatin1String(key)).toString(), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// The numbers are the enum's own values, as toStoredText casts them. Zero, a missing key or a
// stray 7 gives Any.
FilterCriteria::Presence presence(int v) {
    return v == 1   ? FilterCriteria::Presence::Present
           : v == 2 ? FilterCriteria::Presence::Absent
                    : FilterCriteria::Presence::Any;
}
} // namespace

bool FilterCriteria::searchActive() const {
    // Field 3 with a text of blanks is inactive, and so is field 0 with any text.
    return searchField >= 1 && searchField <= kSearchFieldCount && !searchText.trimmed().isEmpty();
}

QString FilterCriteria::toStoredText() const {
    if (isEmpty())
        return {};
    // A birth year of 2010 as the only criterion gives {"v":1,"year":2010}.
    QJsonObject o{{QStringLiteral("v"), kVersion}};
    putName(o, "group", group);
    putName(o, "coach", coach);
    putName(o, "base", base);
    if (gradeRule == GradeRule::NoGrade)
        o.insert(QStringLiteral("grade"), QJsonObject{{QStringLiteral("rule"), QStringLiteral("none")}});
    else if (gradeRule == GradeRule::Named)
        o.insert(QStringLiteral("grade"), QJsonObject{{QStringLiteral("rule"), QStringLiteral("name")},
                                                      {QStringLiteral("name"), grade}});
    if (birthYear > 0)
        o.insert(QStringLiteral("year"), birthYear);
    if (certificate != Presence::Any)
        o.insert(QStringLiteral("certificate"), static_cast<int>(certificate));
    if (insurance != Presence::Any)
        o.insert(QStringLiteral("insurance"), static_cast<int>(insurance));
    // Either half is enough to store both, even when searchActive() is false, so a text typed
    // without a chosen field is not lost.
    if (searchField != 0 || !searchText.isEmpty()) {
        o.insert(QStringLiteral("searchField"), searchField);
        o.insert(QStringLiteral("searchText"), searchText);
    }
    putDate(o, "certificateUntil", certificateUntil);
    putDate(o, "insuranceUntil", insuranceUntil);
    putDate(o, "gradeUntil", gradeUntil);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

FilterCriteria FilterCriteria::fromStoredText(const QString& text) {
    FilterCriteria c;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Empty text, broken JSON and a top-level array all end here with the default criteria.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return c;
    const QJsonObject o = doc.object();
    // A missing "v" reads as 0 and is refused like a wrong version.
    if (o.value(QStringLiteral("v")).toInt() != kVersion)
        return c;
    c.group = getName(o, "group");
    c.coach = getName(o, "coach");
    c.base = getName(o, "base");
    const QJsonObject g = o.value(QStringLiteral("grade")).toObject();
    const QString gradeRule = g.value(QStringLiteral("rule")).toString();
    if (gradeRule == QLatin1String("none")) {
        c.gradeRule = GradeRule::NoGrade;
    } else if (gradeRule == QLatin1String("name")) {
        c.gradeRule = GradeRule::Named;
        c.grade = g.value(QStringLiteral("name")).toString();
    }
    // A value that is no number reads as 0, and a negative one is raised to 0, which means any
    // year.
    c.birthYear = qMax(0, o.value(QStringLiteral("year")).toInt());
    c.certificate = presence(o.value(QStringLiteral("certificate")).toInt());
    c.insurance = presence(o.value(QStringLiteral("insurance")).toInt());
    const int field = o.value(QStringLiteral("searchField")).toInt();
    // A position outside the list, such as 22, becomes 0. The text is still kept, but
    // searchActive() is then false.
    c.searchField = field >= 0 && field <= kSearchFieldCount ? field : 0;
    c.searchText = o.value(QStringLiteral("searchText")).toString();
    c.certificateUntil = getDate(o, "certificateUntil");
    c.insuranceUntil = getDate(o, "insuranceUntil");
    c.gradeUntil = getDate(o, "gradeUntil");
    return c;
}

} // namespace athletes
