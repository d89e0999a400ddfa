#pragma once

#include <QDate>
#include <QString>

namespace competitions {

// The status-line texts of the competition windows.
class StatusLines {
public:
    // A line in two parts: the dates and the competition's name, then the
    // count, which a bar too narrow for the line keeps whole.
    struct Line {
        QString named;
        QString count;
        QString text() const { return named + count; }
    };

    // The editor's line: "01.03.2024 - 03.03.2024 Кубок города. Участников - 12".
    static Line editor(const QDate& from, const QDate& to, const QString& name, int participants);
    // The list window's line from the competition row's date texts:
    // "01.03.2024-03.03.2024 Кубок города. Участников - 12".
    static Line list(const QString& from, const QString& to, const QString& name, int participants);
    // The result window's position label: "2 из 7".
    static QString position(int position, int count);
};

} // namespace competitions
