/*
 * Hands files, addresses and folders to the desktop, or to a substitute set through install(). The
 * choice is made on each call to current(), from one shared pointer. That pointer owns nothing, so
 * an installed shell must be taken out again before it is destroyed.
 */
#include "platform/system/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace sys {
namespace {
Shell* installed = nullptr;

// An existing file wins over a scheme, so a file whose name reads like "mailto:x" opens as a file.
// Relative paths resolve against the working folder.
QUrl toUrl(const QString& target) {
    const QUrl url(target);
    // A Windows-style "C:\..." would parse as scheme "c"; only real schemes count.
    if (url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(target))
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}
} // namespace

Shell& Shell::current() {
    static DesktopShell desktop;
    return installed ? *installed : desktop;
}

void Shell::install(Shell* shell) {
    installed = shell;
}

bool DesktopShell::open(const QString& fileOrUrl) {
    return QDesktopServices::openUrl(toUrl(fileOrUrl));
}

bool DesktopShell::openFolder(const QString& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

bool RecordingShell::open(const QString& fileOrUrl) {
    opened << fileOrUrl;
    return succeed;
}

bool RecordingShell::openFolder(const QString& folder) {
    folders << folder;
    return succeed;
}

} // namespace sys
