#include "platform/ui/BoundedImageReader.h"

#include "platform/system/InputFile.h"
#include "platform/ui/PictureCheck.h"
#include "platform/ui/PictureDecoder.h"
#include "platform/ui/PictureProcess.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>

#include <sys/mman.h>
#include <unistd.h>

namespace ui {
namespace {

BoundedImageReader::Result refused(BoundedImageReader::Failure failure) {
    BoundedImageReader::Result result;
    result.failure = failure;
    result.number = 481;
    return result;
}

// A memory file holding `bytes`, for the picture helper to read; -1 when
// none can be made.
int memoryFile(const QByteArray& bytes) {
    const int fd = memfd_create("velkora-picture", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote <= 0) {
            ::close(fd);
            return -1;
        }
        done += wrote;
    }
    ::lseek(fd, 0, SEEK_SET);
    return fd;
}

} // namespace

BoundedImageReader::Result BoundedImageReader::fromFile(const QString& path, const Options& options) {
    QFile file;
    if (const auto refusal = sys::InputFile::open(file, path); refusal != sys::InputFile::Refusal::None) {
        Result result;
        result.failure = Failure::Unreadable;
        result.number = sys::InputFile::number(refusal);
        result.description = sys::InputFile::message(refusal, path);
        return result;
    }
    // Whatever the file holds is decoded by the helper alone.
    Result result = PictureProcess::decode(file.handle(), options);
    if (result.failure == Failure::Unreadable && result.description.isEmpty())
        result.description =
            QStringLiteral("Не удалось прочитать файл «%1».").arg(QFileInfo(path).fileName());
    if (result.failure == Failure::TimedOut)
        result.description = timedOutMessage(QStringLiteral("Рисунок «%1»").arg(QFileInfo(path).fileName()));
    return result;
}

BoundedImageReader::Result BoundedImageReader::fromData(const QByteArray& bytes, const Options& options) {
    if (bytes.isEmpty())
        return refused(Failure::NotAPicture);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureCheck::Look look = PictureCheck::look(buffer);
    // The program's own stored form is decoded here: it costs no process on
    // every athlete shown, and its rows were checked to lie within the bytes.
    if (look.plainBitmap)
        return PictureDecoder::decode(buffer, options);
    if (look.verdict != PictureCheck::Verdict::Readable)
        return refused(look.verdict == PictureCheck::Verdict::TooLarge ? Failure::TooLarge
                                                                       : Failure::NotAPicture);
    const int fd = memoryFile(bytes);
    if (fd < 0)
        return refused(Failure::TooLarge);
    Result result = PictureProcess::decode(fd, options);
    ::close(fd);
    if (result.failure == Failure::TimedOut)
        result.description = timedOutMessage(QStringLiteral("Рисунок"));
    return result;
}

BoundedImageReader::Clipboard BoundedImageReader::clipboard() {
    Clipboard held;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data)
        return held;
    // Asked for a QImage, the clipboard would decode another program's
    // bytes in the program with whatever decoder their type names. Programs
    // offer a picture in several formats, often one the program does not
    // read (SVG) first.
    const QStringList offered = data->formats();
    static const char* const kReadable[] = {"image/png",  "image/bmp",   "image/x-bmp", "image/x-ms-bmp",
                                            "image/jpeg", "image/pjpeg", "image/jpg",   "image/tiff",
                                            "image/x-tiff", "image/gif"};
    for (const char* format : kReadable) {
        if (!offered.contains(QLatin1String(format)))
            continue;
        held.bytes = data->data(QLatin1String(format));
        if (!held.bytes.isEmpty())
            return held;
    }
    for (const QString& format : offered)
        if (format.startsWith(QLatin1String("image/")) && !data->data(format).isEmpty())
            held.unreadable = true;
    // No bytes of a picture format: the program's own copy, held as a picture.
    if (!held.unreadable && data->hasImage())
        held.own = qvariant_cast<QImage>(data->imageData());
    held.unreadable = held.unreadable || (data->hasImage() && held.own.isNull());
    return held;
}

BoundedImageReader::Result BoundedImageReader::fromClipboard(const Clipboard& held, const Options& options) {
    if (!held.bytes.isEmpty())
        return fromData(held.bytes, options);
    if (held.unreadable)
        return refused(Failure::NotAPicture);
    Result result;
    result.picture = held.own;
    return result;
}

QString BoundedImageReader::errorMessage(const Result& result) {
    switch (result.failure) {
    case Failure::None:
        return {};
    case Failure::Unreadable:
        return QStringLiteral("Ошибка %1, %2").arg(result.number).arg(result.description);
    case Failure::TimedOut:
        return result.description.isEmpty() ? timedOutMessage(QStringLiteral("Рисунок")) : result.description;
    case Failure::NotAPicture:
    case Failure::TooLarge:
        break;
    }
    return QStringLiteral("Ошибка 481, недопустимый формат изображения.");
}

} // namespace ui

namespace ui {

QString BoundedImageReader::timedOutMessage(const QString& what) {
    return QStringLiteral("%1 не прочитан за отведённое время: компьютер занят другой работой, или рисунок "
                          "слишком сложен. Попробуйте загрузить его ещё раз.")
        .arg(what);
}

} // namespace ui
