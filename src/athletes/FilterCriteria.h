#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace athletes {

// What the filter window chose, as values. The main window keeps it in
// MainState::FilterRequest (and the setting "FilterRequest") in the stored
// form below; the list query is rebuilt from it with bound values
// (AthleteListQuery), so nothing the user typed ever becomes SQL text.
struct FilterCriteria {
    // Group, coach and base: any, one name (compared without regard to case),
    // or "[НЕ ЗАПОЛНЕНО]" (empty or missing).
    enum class NameRule { Any, Named, Unfilled };
    struct NameChoice {
        NameRule rule = NameRule::Any;
        QString name;
        bool operator==(const NameChoice&) const = default;
    };
    // Grade: any, "б/р" (empty, missing or б/р), or one short name.
    enum class GradeRule { Any, NoGrade, Named };
    // Certificate and insurance number: any, filled in, not filled in.
    enum class Presence { Any = 0, Present = 1, Absent = 2 };

    NameChoice group;
    NameChoice coach;
    NameChoice base;
    GradeRule gradeRule = GradeRule::Any;
    QString grade;
    int birthYear = 0; // 0: any year
    Presence certificate = Presence::Any;
    Presence insurance = Presence::Any;
    // Text search: position in the search-field list (0 "Не искать", 1 to 21)
    // and the text exactly as typed.
    int searchField = 0;
    QString searchText;
    // Expiry group (joined by OR): each switched-on member holds its date.
    std::optional<QDate> certificateUntil;
    std::optional<QDate> insuranceUntil;
    std::optional<QDate> gradeUntil;

    bool operator==(const FilterCriteria&) const = default;
    bool isEmpty() const { return *this == FilterCriteria{}; }
    // True when the text search takes part in the query: a field is chosen
    // and the text is not blank.
    bool searchActive() const;

    // The stored form: empty for no criterion, otherwise a compact JSON
    // object (core::isFilterCriteriaText). The section is not part of it.
    QString toStoredText() const;
    // Anything that is not our stored form (an older program's SQL text, a
    // damaged value) gives no criterion: it is never run.
    static FilterCriteria fromStoredText(const QString& text);
};

} // namespace athletes
