/*
 * Makes or adopts a folder closed to other accounts by creating it first and then judging whatever
 * stands at the path, so a new folder and an old one pass the same checks.
 */
#include "platform/system/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

bool refuse(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

} // namespace

bool PrivateFolder::make(const QString& path, QString* error) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QDir().mkpath(QFileInfo(absolute).absolutePath());
    const QByteArray native = QFile::encodeName(absolute);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
        return refuse(error,
                      QStringLiteral("%1: %2").arg(absolute, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // lstat does not follow a link, so a symbolic link fails the folder test below even when it
    // points to a folder.
    if (::lstat(native.constData(), &st) != 0)
        return refuse(error,
                      QStringLiteral("%1: %2").arg(absolute, QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(st.st_mode))
        return refuse(error, QStringLiteral("%1 is not a folder").arg(absolute));
    if (st.st_uid != ::geteuid())
        return refuse(error, QStringLiteral("%1 belongs to another user").arg(absolute));
    // An existing folder may be 0755, for example. The mask 07777 also takes in the setuid, setgid
    // and sticky bits, so 02700 is reset as well.
    if ((st.st_mode & 07777) != S_IRWXU && ::chmod(native.constData(), S_IRWXU) != 0)
        return refuse(error,
                      QStringLiteral("%1: %2").arg(absolute, QString::fromLocal8Bit(std::strerror(errno))));
    return true;
}

} // namespace sys
