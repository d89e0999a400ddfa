#include "athletes/FilterCriteria.h"

#include "app/DateText.h"
#include "app/Settings.h"

namespace athletes {
namespace {
constexpr int kSearchFieldCount = 21;

using Pairs = app::FilterCriteria;

void putName(Pairs& p, const QString& key, const FilterCriteria::NameChoice& c) {
    if (c.rule == FilterCriteria::NameRule::Named)
        p.append({key, c.name});
    else if (c.rule == FilterCriteria::NameRule::Unfilled)
        p.append({key + QStringLiteral("Empty"), QStringLiteral("1")});
}

void putDate(Pairs& p, const QString& key, const std::optional<QDate>& d) {
    if (d && d->isValid())
        p.append({key, app::DateText::toStored(*d)});
}

std::optional<QDate> readDate(const QString& text) {
    const QDate d = app::DateText::fromStored(text);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

FilterCriteria::Presence presence(const QString& v) {
    return v == QLatin1String("1")   ? FilterCriteria::Presence::Present
           : v == QLatin1String("2") ? FilterCriteria::Presence::Absent
                                     : FilterCriteria::Presence::Any;
}
} // namespace

bool FilterCriteria::searchActive() const {
    return searchField >= 1 && searchField <= kSearchFieldCount && !searchText.trimmed().isEmpty();
}

QString FilterCriteria::toStoredText(const QString& sectionKey) const {
    Pairs p{{QStringLiteral("section"), sectionKey}};
    putName(p, QStringLiteral("group"), group);
    putName(p, QStringLiteral("coach"), coach);
    putName(p, QStringLiteral("base"), base);
    if (gradeRule == GradeRule::NoGrade)
        p.append({QStringLiteral("gradeNone"), QStringLiteral("1")});
    else if (gradeRule == GradeRule::Named)
        p.append({QStringLiteral("grade"), grade});
    if (birthYear > 0)
        p.append({QStringLiteral("year"), QString::number(birthYear)});
    if (certificate != Presence::Any)
        p.append({QStringLiteral("certificate"), QString::number(static_cast<int>(certificate))});
    if (insurance != Presence::Any)
        p.append({QStringLiteral("insurance"), QString::number(static_cast<int>(insurance))});
    if (searchField != 0 || !searchText.isEmpty()) {
        p.append({QStringLiteral("searchField"), QString::number(searchField)});
        p.append({QStringLiteral("searchText"), searchText});
    }
    putDate(p, QStringLiteral("certificateUntil"), certificateUntil);
    putDate(p, QStringLiteral("insuranceUntil"), insuranceUntil);
    putDate(p, QStringLiteral("gradeUntil"), gradeUntil);
    return app::formatFilterRequest(p);
}

FilterCriteria FilterCriteria::fromStoredText(const QString& text) {
    FilterCriteria c;
    const auto pairs = app::parseFilterRequest(text);
    if (!pairs)
        return c;
    for (const auto& [name, value] : *pairs) {
        if (name == QLatin1String("group"))
            c.group = {NameRule::Named, value};
        else if (name == QLatin1String("groupEmpty"))
            c.group = {NameRule::Unfilled, {}};
        else if (name == QLatin1String("coach"))
            c.coach = {NameRule::Named, value};
        else if (name == QLatin1String("coachEmpty"))
            c.coach = {NameRule::Unfilled, {}};
        else if (name == QLatin1String("base"))
            c.base = {NameRule::Named, value};
        else if (name == QLatin1String("baseEmpty"))
            c.base = {NameRule::Unfilled, {}};
        else if (name == QLatin1String("gradeNone"))
            c.gradeRule = GradeRule::NoGrade;
        else if (name == QLatin1String("grade")) {
            c.gradeRule = GradeRule::Named;
            c.grade = value;
        } else if (name == QLatin1String("year"))
            c.birthYear = qMax(0, value.toInt());
        else if (name == QLatin1String("certificate"))
            c.certificate = presence(value);
        else if (name == QLatin1String("insurance"))
            c.insurance = presence(value);
        else if (name == QLatin1String("searchField")) {
            const int field = value.toInt();
            c.searchField = field >= 0 && field <= kSearchFieldCount ? field : 0;
        } else if (name == QLatin1String("searchText"))
            c.searchText = value;
        else if (name == QLatin1String("certificateUntil"))
            c.certificateUntil = readDate(value);
        else if (name == QLatin1String("insuranceUntil"))
            c.insuranceUntil = readDate(value);
        else if (name == QLatin1String("gradeUntil"))
            c.gradeUntil = readDate(value);
    }
    return c;
}

} // namespace athletes
