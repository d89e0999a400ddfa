#pragma once

#include "attendance/JournalSheet.h"
#include "payments/documents/MonthStatement.h"
#include "payments/documents/RegisterValues.h"

#include <QString>
#include <QStringList>

// The month sheets of a list of athletes as the printed-document tests fill
// them: long section, group, coach and base names, every amount and date of
// the program's own format, a note of a cashier's words.
namespace schoolsheets {

extern const QString kSection;
extern const QString kGroup;
extern const QString kCoach;
extern const QString kBase;

// December 2026: each athlete of `group` charged and paid 12500.00 on
// 15.12.2026, with `debt` and the cashier's `note` (by default a debt of
// 112500.00 brought forward).
payments::MonthStatement
december(const QString& clubFullName, const QStringList& athletes, const QString& group = kGroup,
         const QString& debt = QStringLiteral("-112500.00"),
         const QString& note = QStringLiteral("Оплата наличными через кассу, квитанция № 125"));
// September 2026 to May 2027: 12500.00 paid for every month.
payments::RegisterValues schoolYear(const QStringList& athletes);
// The attendance journal of December 2026: each athlete's line as `line`
// shows it, under the athlete's name; no day or grand totals.
attendance::JournalSheet::Values decemberJournal(const QStringList& athletes,
                                                 const attendance::JournalSheet::Line& line);

} // namespace schoolsheets
