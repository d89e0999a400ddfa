#pragma once

#include <QString>

namespace office {
class WordDocument;
}

namespace competitions {

// The head the competition card and the result card share: the club, the
// competition, the section, and the lines of the dates, the city and the
// level. Dates are texts "DD.MM.YYYY".
struct CardHeadValues {
    QString clubFullName;
    QString eventName;
    QString sectionName;
    QString from;
    QString to;
    QString city;
    QString level;
};

class CardHead {
public:
    // "Дата соревнования: ", two tabs, then the one date, or "с " + from + " по " + to.
    static QString dateLine(const QString& from, const QString& to);
    // Writes the head at the cursor of a new document; it ends with the
    // level line and an empty line, in Times New Roman 14 pt, aligned left.
    static void write(office::WordDocument& document, const CardHeadValues& head);
};

} // namespace competitions
