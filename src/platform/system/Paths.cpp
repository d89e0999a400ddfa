/*
 * Derives the program's file locations: the data files from programFolder(), the user's folder
 * from where QSettings keeps its file.
 */
#include "platform/system/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace sys {

QString programFolder() {
    const QString home = qEnvironmentVariable("VELKORA_HOME");
    // A relative VELKORA_HOME is resolved against the current directory at each call.
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString dataFilePath() {
    return programFolder() + QStringLiteral("/Tolvark.mdb");
}

QString upgradeFilePath() {
    return programFolder() + QStringLiteral("/tmpTolvark.mdb");
}

QString userFolder() {
    // Made only to learn its file's name; no setting is read or written.
    const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velkora"),
                             QStringLiteral("Velkora"));
    return QFileInfo(settings.fileName()).absolutePath();
}

} // namespace sys
