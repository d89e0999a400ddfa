/*
 * Turns a path into an open QFile or a Refusal, and a Refusal into a sentence and a number. open()
 * looks at the path, opens a descriptor, looks again at what it got and only then hands it to the
 * QFile. System errors and file types both end as a Refusal, which openOrThrow() turns into an
 * exception.
 */
#include "platform/system/InputFile.h"

#include "platform/system/NumberedError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// A path that runs through a plain file, such as "a.txt/b", fails with ENOTDIR and so counts as
// missing.
InputFile::Refusal refusalOf(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
        return InputFile::Refusal::Missing;
    case ELOOP:
        return InputFile::Refusal::LinkLoop;
    case EACCES:
    case EPERM:
        return InputFile::Refusal::Denied;
    case EISDIR:
        return InputFile::Refusal::Folder;
    default:
        return InputFile::Refusal::Failed;
    }
}

// Both stat() and fstat() report the target of a symbolic link, so a link to a regular file
// passes.
InputFile::Refusal refusalOf(const struct stat& status) {
    if (S_ISDIR(status.st_mode))
        return InputFile::Refusal::Folder;
    return S_ISREG(status.st_mode) ? InputFile::Refusal::None : InputFile::Refusal::NotRegular;
}

} // namespace

InputFile::Refusal InputFile::open(QFile& file, const QString& path) {
    file.close();
    file.setFileName(path);
    if (path.isEmpty())
        return Refusal::Missing;
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // Asked before opening: opening some devices does something already.
    if (::stat(name.constData(), &status) != 0)
        return refusalOf(errno);
    if (const Refusal refusal = refusalOf(status); refusal != Refusal::None)
        return refusal;
    // Without waiting, in case a FIFO took the file's place meanwhile.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return refusalOf(errno);
    // The path may lead elsewhere since stat(); fstat() describes the very file that was opened,
    // so this answer decides.
    Refusal refusal = ::fstat(fd, &status) == 0 ? refusalOf(status) : Refusal::Failed;
    if (refusal == Refusal::None) {
        // O_NONBLOCK served the opening alone; it is cleared, with the other flags kept, so that
        // reads behave as on an ordinary descriptor.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)
            refusal = Refusal::Failed;
    }
    if (refusal != Refusal::None) {
        ::close(fd);
        return refusal;
    }
    // From success on the QFile owns the descriptor and closes it; until then each way out has to
    // close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Refusal::Failed;
    }
    return Refusal::None;
}

QString InputFile::message(Refusal refusal, const QString& path) {
    QString trimmed = path;
    // With a slash at its end a path has no file name: "/home/docs/" is cut to "/home/docs" and
    // named "docs". A lone "/" is left whole, and the path itself stands in for the name.
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    const QString name = QFileInfo(trimmed).fileName().isEmpty() ? path : QFileInfo(trimmed).fileName();
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Missing:
        return QStringLiteral("Файл «%1» не найден.").arg(name);
    case Refusal::Folder:
        return QStringLiteral("«%1» — это папка, а не файл.").arg(name);
    case Refusal::NotRegular:
        return QStringLiteral("«%1» — не обычный файл (а канал, устройство или сокет), его нельзя открыть.")
            .arg(name);
    case Refusal::Denied:
        return QStringLiteral("Нет доступа к файлу «%1».").arg(name);
    case Refusal::LinkLoop:
        return QStringLiteral(
                   "Файл «%1» нельзя прочитать: это ссылка, которая через другие ссылки ведёт сама на "
                   "себя.")
            .arg(name);
    case Refusal::Failed:
        break;
    }
    return QStringLiteral("Не удалось открыть файл «%1».").arg(name);
}

int InputFile::number(Refusal refusal) {
    switch (refusal) {
    case Refusal::Missing:
        return 53;
    case Refusal::Denied:
        return 70;
    // None lands here too, so the number means something only after a refusal.
    default:
        return 75;
    }
}

void InputFile::openOrThrow(QFile& file, const QString& path) {
    const Refusal refusal = open(file, path);
    if (refusal != Refusal::None)
        throw NumberedError(number(refusal), message(refusal, path));
}

} // namespace sys
