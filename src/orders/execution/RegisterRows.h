#pragma once

#include "platform/db/Database.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace orders {

// The saved orders of a section as the register lists them: one row of 20
// cell texts per ORDERS_SAVEDH row. Other code reads the cells by number;
// yes/no fields are the texts "True" and "False".
class RegisterRows {
public:
    enum Cell {
        Name = 0,     // ORDER_SAVEDH_FULLNAME
        Position = 1, // 1, 2, ... from the top
        Number = 2,
        Date = 3,    // DD.MM.YYYY
        Created = 4, // ORDER_SAVEDH_DATE_TIME
        Key = 5,
        About = 6,
        Basis = 7,
        SignPosition = 8,
        SignName = 9,
        Letterhead = 10, // "True" / "False"
        Kind = 11,
        SortKey = 12,  // ORDER_SAVEDH_SORT
        DateKey = 13,  // the order date's day number
        Executed = 14, // "True" / "False"
        KindName = 15,
        Path = 16,
        Section = 17,
        DocumentKind = 18,
        Status = 19, // "Проведен" / "Не проведен"
        CellCount = 20
    };
    enum class StatusFilter { All = 0, Executed = 1, NotExecuted = 2 };

    struct Filter {
        QString section;
        int kindPosition = 0; // in the kind list: 0 "Все приказы", p the kind p - 1
        StatusFilter status = StatusFilter::All;
    };

    // The orders that have a number, of the section, by the filter, in the
    // order they were saved; cell 1 is left for the numbering.
    static std::vector<QStringList> load(const db::Database& database, const Filter& filter);

    // The day number of a stored date: days from 30.12.1899; "0" for a text
    // that is no date, empty for a missing date.
    static QString dateKey(const db::Value& stored);
    static QString statusText(bool executed);
    // Dark red for an executed order's name, green for the others.
    static QColor nameColour(bool executed);
    static bool isTrue(const QString& cell) { return cell == QLatin1String("True"); }
    // The order kind of a kind cell; -1 (a kind without rules) for a cell
    // that holds no whole number, so that such an order is never executed
    // as an enrolment.
    static int kindOf(const QString& cell);
    static QString boolText(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

    // The first row from the top whose name contains `text` in any letter
    // case; -1 when none does. An empty text matches the top row.
    static int find(const std::vector<QStringList>& rows, const QString& text);
    // Sorts the rows by the texts of one cell, keeping the order of equal ones.
    static void sort(std::vector<QStringList>& rows, int cell, bool ascending);
    // Writes 1, 2, 3 ... into cell 1 from the top down.
    static void number(std::vector<QStringList>& rows);
};

} // namespace orders
