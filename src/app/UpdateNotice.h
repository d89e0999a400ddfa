#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The updater starts the program with the single argument "U" once it has
// installed a new version; the program then says so and removes the updater.
class UpdateNotice {
public:
    // True when the command line, the arguments after the program's name
    // joined by one space, is exactly "U": not "u", not "U ", not "U x".
    static bool isUpdaterCommandLine(const QStringList& arguments);

    static QString text(const QString& versionTag, const QString& siteName);

    // The updater's file in the user's private update folder.
    static QString updaterFilePath();
};

} // namespace app
