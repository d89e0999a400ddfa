#pragma once

#include <QDate>
#include <QString>

namespace orders {

// What the order editor's parameter lists show at the moment a paragraph or
// basis text is filled in: the text of each list's current choice, empty when
// the list has none (a disabled list still gives its text). Each member is
// named after the keyword it replaces.
struct SubstitutionValues {
    QString groupFrom;      // /ГРУППА_ИЗ/: the from group's from form (Combo3(3))
    QString groupFromShort; // /ГРУППА_ИЗ_СОКР/: its short name (Combo2(3))
    QString groupFromOut;   // /ГРУППА_ИЗ_ОТЧ/: its name for expulsions (Combo7); paragraphs only
    QString groupTo;        // /ГРУППА_В/: the to group's to form (Combo3(0))
    QString groupToShort;   // /ГРУППА_В_СОКР/: its short name (Combo2(0))
    QString coachFrom;      // /ТРЕНЕР_ОТ/: the coach from, from form (Combo2(2))
    QString coachTo;        // /ТРЕНЕР_К/: the coach to, to form (Combo2(1))
    QString grade;          // /РАЗРЯД/: the grade's full name for orders (Combo2(4))
    QDate effectiveDate;    // /ДАТА/: written DD.MM.YYYY, as the order rows write dates (DTPicker2)
    QString section;        // /СЕКЦИЯ_ПО/: the section's declined name (MainState::SectionSKLON)
};

} // namespace orders
