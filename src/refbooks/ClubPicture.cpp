/*
 * Turns club pictures from a file, the clipboard or stored bytes into images, and images back into
 * BMP bytes, BMP files or clipboard content. Reading goes through one bounded reader with one set
 * of options, so the three sources share the same size limit and rotation. File and clipboard
 * results are reduced to a Loaded, which readable then judges and, where needed, reports to the
 * user.
 */
#include "refbooks/ClubPicture.h"

#include "platform/ui/BoundedImageReader.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>

namespace refbooks {

// Each half is rounded down separately. A 50 x 40 picture in the 104 x 97 box gives 52 - 25 = 27
// across and 48 - 20 = 28 down; a side at least as long as the box's gives 0.
QPoint ClubPicture::logoOffset(QSize picture) {
    const int w = std::max(picture.width(), kLogoBox.width());
    const int h = std::max(picture.height(), kLogoBox.height());
    return {w / 2 - picture.width() / 2, h / 2 - picture.height() / 2};
}

QImage ClubPicture::fitLogo(const QImage& picture, const QColor& background) {
    // The canvas takes the same maximum per side as logoOffset, which must stay so for the picture
    // to sit in the middle. It grows with a large picture and never crops or shrinks it.
    const QSize size(std::max(picture.width(), kLogoBox.width()),
                     std::max(picture.height(), kLogoBox.height()));
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(background);
    QPainter painter(&canvas);
    painter.drawImage(logoOffset(picture.size()), picture);
    return canvas;
}

QByteArray ClubPicture::toBytes(const QImage& picture) {
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The conversion to RGB32 drops any alpha channel before the bitmap is written.
    picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return bytes;
}

namespace {

// Kept at their own size up to what an A4 page prints sharply, where the
// documents put them: a phone's photo is read at that size, never whole.
ui::BoundedImageReader::Options options() {
    ui::BoundedImageReader::Options o;
    o.autoTransform = true; // upright, as the camera says
    o.shownSize = [](const QSize& size) {
        // Scaling alone would also enlarge, so the result is bounded by the original: 4000 x 3000
        // becomes 2480 x 1860, while 100 x 50 is scaled to 2480 x 1240 and brought back to 100 x
        // 50.
        return size.scaled(ClubPicture::kMostKept, Qt::KeepAspectRatio).boundedTo(size);
    };
    return o;
}

} // namespace

QImage ClubPicture::fromBytes(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    // Only the picture is taken from the result; the reason for a failed read is not passed on.
    return ui::BoundedImageReader::fromData(bytes, options()).picture;
}

namespace {

ClubPicture::Loaded loaded(const ui::BoundedImageReader::Result& read) {
    ClubPicture::Loaded out;
    out.image = read.picture;
    using Failure = ui::BoundedImageReader::Failure;
    out.stopped = read.failure == Failure::Stopped;
    if (read.failure == Failure::Unreadable || read.failure == Failure::TimedOut ||
        read.failure == Failure::TooLarge) {
        out.error = read.number;
        out.description = read.description;
        out.message = ui::BoundedImageReader::errorMessage(read);
    } else if (read.failure == Failure::NotAPicture) {
        // readable recognises this number and shows the caller's own wording instead of a message,
        // which is therefore left empty here.
        out.error = 481;
        out.description = QStringLiteral("недопустимый формат изображения");
    }
    return out;
}

} // namespace

ClubPicture::Loaded ClubPicture::loadFile(const QString& path) {
    return loaded(ui::BoundedImageReader::fromFile(path, options()));
}

bool ClubPicture::readable(const Loaded& loaded, const QString& notAPicture) {
    if (loaded.stopped)
        return false;
    // The message is tested besides the number because a read that ran out of time has a text but
    // no number. An empty clipboard passes with a null image, so callers still check the image.
    if (!loaded.error && loaded.message.isEmpty())
        return true;
    ui::prompt().msgBox(loaded.error == 481 ? notAPicture : loaded.message, ui::Buttons::Ok,
                        ui::Icon::Critical);
    return false;
}

ClubPicture::Loaded ClubPicture::pasted(const ui::BoundedImageReader::Clipboard& held) {
    return loaded(ui::BoundedImageReader::fromClipboard(held, options()));
}

bool ClubPicture::saveBmp(const QImage& picture, const QString& path) {
    QImageWriter writer(path, "BMP");
    return writer.write(picture.convertToFormat(QImage::Format_RGB32));
}

QString ClubPicture::openFilter() {
    return ui::BoundedImageReader::fileFilter();
}

QString ClubPicture::saveFilter() {
    return QStringLiteral("Формат BMP (*.bmp)");
}

void ClubPicture::copyToClipboard(const QImage& picture) {
    if (picture.isNull())
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(picture);
}

bool ClubPicture::clipboardHasImage() {
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    return clip && clip->hasImage();
}

void ClubPicture::saveAsAsked(const QImage& picture) {
    if (picture.isNull())
        return;
    // An empty path means the dialog was cancelled.
    const QString path = ui::prompt().saveFile(QStringLiteral("Save as"), saveFilter());
    if (path.isEmpty())
        return;
    if (!saveBmp(picture, path))
        ui::prompt().msgBox(QStringLiteral("Ошибка 75, не удалось записать файл ") + path, ui::Buttons::Ok,
                            ui::Icon::Critical);
}

} // namespace refbooks
