/*
 * Fills the value structures behind three printed sheets with fixed wording and amounts, so that
 * just the athletes and a few arguments vary. Each function builds its structure from the shared
 * section, coach and base constants, adds one entry per name in the order given, and returns it by
 * value. An empty list gives a sheet with its heading values and no athletes.
 */
#include "support/SchoolSheets.h"

namespace schoolsheets {

using namespace Qt::StringLiterals;

// The header's extern declarations give these constants external linkage; a namespace-scope const
// would otherwise be local to this file.
const QString kSection = u"Художественная гимнастика"_s;
const QString kGroup = u"Старшая-2"_s;
const QString kCoach = u"Преображенская Анастасия Владимировна"_s;
const QString kBase = u"Дворец спорта «Олимпийский»"_s;

payments::MonthStatement december(const QString& clubFullName, const QStringList& athletes,
                                  const QString& group, const QString& debt, const QString& note) {
    payments::MonthStatement statement;
    statement.clubFullName = clubFullName;
    statement.sectionName = kSection;
    statement.month = u"Декабрь"_s;
    statement.year = u"2026"_s;
    statement.group = group;
    statement.coach = kCoach;
    statement.base = kBase;
    for (const QString& a : athletes) {
        payments::MonthRow row;
        row[payments::MonthRow::Name] = a;
        row[payments::MonthRow::PayDate] = u"15.12.2026"_s;
        row[payments::MonthRow::Paid] = u"12500.00"_s;
        row[payments::MonthRow::Charged] = u"12500.00"_s;
        // Taken as text, not worked out from the row: paid equals charged, yet a debt of
        // -112500.00 stays as passed.
        row[payments::MonthRow::Debt] = debt;
        row[payments::MonthRow::Group] = group;
        row[payments::MonthRow::Coach] = kCoach;
        row[payments::MonthRow::Base] = kBase;
        row[payments::MonthRow::Note] = note;
        statement.rows.push_back(row);
    }
    return statement;
}

payments::RegisterValues schoolYear(const QStringList& athletes) {
    payments::RegisterValues reg;
    reg.section = kSection;
    reg.group = kGroup;
    reg.coach = kCoach;
    reg.base = kBase;
    reg.period = u"Период: Сентябрь 2026г. - Май 2027г."_s;
    reg.months = {u"Сентябрь 2026"_s, u"Октябрь 2026"_s, u"Ноябрь 2026"_s,
                  u"Декабрь 2026"_s,  u"Январь 2027"_s,  u"Февраль 2027"_s,
                  u"Март 2027"_s,     u"Апрель 2027"_s,  u"Май 2027"_s};
    // Nine amounts match the nine months above, so change both together. They are whole
    // hundredths: 1250000 is 12500.00.
    for (const QString& a : athletes)
        reg.athletes.push_back({a, std::vector<std::optional<qint64>>(9, qint64(1250000))});
    return reg;
}

attendance::JournalSheet::Values decemberJournal(const QStringList& athletes,
                                                 const attendance::JournalSheet::Line& line) {
    attendance::JournalSheet::Values journal;
    journal.month = u"Декабрь"_s;
    journal.year = u"2026"_s;
    journal.section = kSection;
    journal.group = kGroup;
    journal.days = 31;
    for (const QString& a : athletes) {
        journal.athletes.push_back(line);
        // Replaces whatever name the copied line carried.
        journal.athletes.back().name = a;
    }
    return journal;
}

} // namespace schoolsheets
