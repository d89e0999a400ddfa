#pragma once

#include "core/SavedOrderRow.h"
#include "orders/editor/KindParameters.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace orders {

// The rows the editor puts into an order, made from what its controls show
// at the moment athletes are added. Columns of a list that the kind does not
// use stay empty; so do those of a used list with nothing chosen.
class OrderRows {
public:
    // The editor's parameters as they stand.
    struct Settings {
        int kind = 0;          // the OrderKind chosen
        QString number;        // the number box as typed
        QDate orderDate;       // "Дата приказа"
        QDate effectiveDate;   // "Вступает в силу с:"
        QString paragraphText; // the paragraph text box
        KindParameters uses;   // which lists the kind uses
        // The chosen entry of each parameter list: its identity (the group's
        // or coach's row ID, the grade's index) and the text it shows.
        struct Choice {
            std::optional<std::int64_t> id;
            QString text;
        };
        Choice lists[5];       // by KindParameters::List
        QString stage;         // the to group's training stage
        QString coachFromName; // the coach from's name (not its declined form)
        QString coachToName;   // the coach to's name
        QString base;          // the training base ("" for none)
        QString signPosition;
        QString signName;
    };
    // One athlete as the editor's athlete list shows it.
    struct Athlete {
        QString name;  // as stored
        QString key;   // GIRL_KEY
        QString year;  // birth year
        QString birth; // birth date, DD.MM.YYYY
        QString group;
        QString coach;
        QString grade; // highest grade, short name or "б/р"
    };

    // A new paragraph row: its text, the mark "T", the kind, the number ("б/н"
    // for a number of blanks), the order date, the chosen lists' identities
    // and the effective date.
    static core::SavedOrderRow paragraph(const Settings& s);
    // An athlete row: the name declined for the kind, the athlete's own
    // columns, then the paragraph's parameters by name. Its number (column 1)
    // is given when the list is numbered.
    static core::SavedOrderRow athlete(const Athlete& a, const Settings& s);

    // How dates are written into rows: DD.MM.YYYY.
    static QString dateText(const QDate& date);
};

} // namespace orders
