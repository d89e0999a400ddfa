#include "platform/ui/BoundedImageReader.h"

#include "platform/system/InputFile.h"
#include "platform/system/Stop.h"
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
    result.number = failure == BoundedImageReader::Failure::NotAPicture ? 481 : 0;
    return result;
}

// The sentences of a picture too large or stopped for time name it as
// `what`.
void describe(BoundedImageReader::Result& result, const QString& what) {
    if (result.failure == BoundedImageReader::Failure::TimedOut)
        result.description = BoundedImageReader::timedOutMessage(what);
    else if (result.failure == BoundedImageReader::Failure::TooLarge)
        result.description = BoundedImageReader::tooLargeMessage(what, result.size);
}

// The size a helper tells of a picture too large is shown only where it is
// no larger than the picture's header declares (`declared`, as it stands
// turned either way): a decoder taken over by a crafted file may say
// anything.
void holdToHeader(BoundedImageReader::Result& result, QSize declared) {
    const QSize told = result.size;
    const auto within = [told](QSize bound) {
        return told.width() <= bound.width() && told.height() <= bound.height();
    };
    if (told.isEmpty() || declared.isEmpty() || !(within(declared) || within(declared.transposed())))
        result.size = {};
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
    if (sys::Stop::requested())
        return refused(Failure::Stopped);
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
    // Only a picture too large needs its header read here, and the helper
    // has ended.
    if (result.failure == Failure::TooLarge && !result.size.isEmpty())
        holdToHeader(result, file.seek(0) ? PictureCheck::look(file).declaredSize : QSize());
    if (result.failure == Failure::Unreadable && result.description.isEmpty())
        result.description =
            QStringLiteral("Не удалось прочитать файл «%1».").arg(QFileInfo(path).fileName());
    describe(result, QStringLiteral("Рисунок «%1»").arg(QFileInfo(path).fileName()));
    return result;
}

BoundedImageReader::Result BoundedImageReader::fromData(const QByteArray& bytes, const Options& options) {
    if (bytes.isEmpty())
        return refused(Failure::NotAPicture);
    if (sys::Stop::requested())
        return refused(Failure::Stopped);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureCheck::Look look = PictureCheck::look(buffer);
    // The program's own stored form is decoded here: it costs no process on
    // every athlete shown, and its rows were checked to lie within the bytes.
    Result result;
    if (look.plainBitmap) {
        result = PictureDecoder::decode(buffer, options);
    } else if (look.verdict != PictureCheck::Verdict::Readable) {
        result = refused(look.verdict == PictureCheck::Verdict::TooLarge ? Failure::TooLarge
                                                                         : Failure::NotAPicture);
        result.size = look.size;
    } else if (const int fd = memoryFile(bytes); fd < 0) {
        result = refused(Failure::TooLarge);
    } else {
        result = PictureProcess::decode(fd, options);
        ::close(fd);
        if (result.failure == Failure::TooLarge)
            holdToHeader(result, look.declaredSize);
    }
    describe(result, QStringLiteral("Рисунок"));
    return result;
}

QString BoundedImageReader::fileFilter() {
    return QStringLiteral("Файлы изображения (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)");
}

bool BoundedImageReader::decodedHere(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return true;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureCheck::Look look = PictureCheck::look(buffer);
    return look.plainBitmap || look.verdict != PictureCheck::Verdict::Readable;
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
    static const char* const kReadable[] = {"image/png",    "image/bmp",   "image/x-bmp", "image/x-ms-bmp",
                                            "image/jpeg",   "image/pjpeg", "image/jpg",   "image/tiff",
                                            "image/x-tiff", "image/gif"};
    for (const char* format : kReadable) {
        if (!offered.contains(QLatin1String(format)))
            continue;
        const QByteArray bytes = data->data(QLatin1String(format));
        if (!bytes.isEmpty() && !held.offered.contains(bytes))
            held.offered.append(bytes);
    }
    if (!held.offered.isEmpty())
        return held;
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
    // A format that fails gives way to the next; what the last one said
    // is told. A wait stopped, or a picture too large or too slow in one
    // format, is the same picture in the next.
    Result result;
    for (const QByteArray& bytes : held.offered) {
        result = fromData(bytes, options);
        if (result.failure != Failure::NotAPicture)
            return result;
    }
    if (!held.offered.isEmpty())
        return result;
    if (held.unreadable)
        return refused(Failure::NotAPicture);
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
    case Failure::TooLarge:
        return result.description.isEmpty() ? tooLargeMessage(QStringLiteral("Рисунок"), result.size)
                                            : result.description;
    case Failure::Stopped:
        return {};
    case Failure::NotAPicture:
        break;
    }
    return QStringLiteral("Ошибка 481, недопустимый формат изображения.");
}

} // namespace ui

namespace ui {

QString BoundedImageReader::tooLargeMessage(const QString& what, QSize size) {
    const QString pixels = size.isValid() && !size.isEmpty()
                               ? QStringLiteral(" (%1 × %2 пикселей)").arg(size.width()).arg(size.height())
                               : QString();
    return QStringLiteral("%1 слишком велик%2: программе не хватает памяти, чтобы его прочитать. Уменьшите "
                          "рисунок в графическом редакторе и загрузите его ещё раз.")
        .arg(what, pixels);
}

QString BoundedImageReader::timedOutMessage(const QString& what) {
    return QStringLiteral("%1 не прочитан за отведённое время: компьютер занят другой работой, или рисунок "
                          "слишком сложен. Попробуйте загрузить его ещё раз.")
        .arg(what);
}

} // namespace ui
