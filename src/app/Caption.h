#pragma once

#include <QString>

namespace app {

// The main window's caption.
class Caption {
public:
    // What the window shows before the club row has been read.
    static QString designText() { return QStringLiteral("Velkora 1.2 База данных спортсменов"); }

    // "Velkora VL.3.3.8 База данных спортсменов Клуб (секция Гимнастика)"
    static QString compose(const QString& versionTag, const QString& clubName, const QString& sectionName) {
        return QStringLiteral("Velkora ") + versionTag + QStringLiteral(" База данных спортсменов ") +
               clubName + QStringLiteral(" (секция ") + sectionName + u')';
    }
};

} // namespace app
