#pragma once

#include <QDate>
#include <QString>

namespace competitions {

// The status-line texts of the competition windows.
class StatusLines {
public:
    // The editor's line: "01.03.2024 - 03.03.2024 Кубок города. Участников - 12".
    static QString editor(const QDate& from, const QDate& to, const QString& name, int participants);
    // The list window's line from the competition row's date texts:
    // "01.03.2024-03.03.2024 Кубок города. Участников - 12".
    static QString list(const QString& from, const QString& to, const QString& name, int participants);
    // The result window's position label: "2 из 7".
    static QString position(int position, int count);
};

} // namespace competitions
