/*
 * Turns a file, stored bytes or a decoded image into PNG bytes with their pixel size. The first
 * two are read under the same options, and a failed read becomes an Error naming the source; a
 * good one joins the third path, where the PNG is written.
 */
#include "platform/office/Picture.h"

#include "platform/office/OfficeError.h"
#include "platform/ui/BoundedImageReader.h"

#include <QBuffer>
#include <QFileInfo>

namespace office {
namespace {

Picture decode(const ui::BoundedImageReader::Result& read, const QString& what) {
    using Failure = ui::BoundedImageReader::Failure;
    if (read.failure == Failure::Unreadable)
        throw Error(read.description);
    if (read.failure == Failure::TimedOut)
        throw Error(ui::BoundedImageReader::timedOutMessage(what));
    if (read.failure == Failure::TooLarge)
        throw Error(ui::BoundedImageReader::tooLargeMessage(what, read.size));
    // Catches whatever failure is left, so the picture below is used only after a read that
    // reported none.
    if (read.failure != Failure::None)
        throw Error(QStringLiteral(
                        "%1 не является рисунком или повреждён (допустимы рисунки BMP, JPG, GIF, TIF и PNG).")
                        .arg(what));
    return Picture::fromImage(read.picture);
}

ui::BoundedImageReader::Options options() {
    ui::BoundedImageReader::Options o;
    o.autoTransform = true;
    // What a page can show sharply; more only makes the document heavy.
    o.shownSize = [](const QSize& size) {
        // Scaling alone would enlarge small pictures; the bound undoes that. 8000x6000 becomes
        // 4000x3000, while 800x600 grows to 4000x3000 and is cut back to 800x600.
        return size.scaled(QSize(Picture::kMostSide, Picture::kMostSide), Qt::KeepAspectRatio)
            .boundedTo(size);
    };
    return o;
}

} // namespace

Picture Picture::fromFile(const QString& path) {
    return decode(ui::BoundedImageReader::fromFile(path, options()),
                  QStringLiteral("Файл «%1»").arg(QFileInfo(path).fileName()));
}

Picture Picture::fromData(const QByteArray& data) {
    return decode(ui::BoundedImageReader::fromData(data, options()), QStringLiteral("Сохранённый рисунок"));
}

Picture Picture::fromImage(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw Error(QStringLiteral("Рисунок пуст."));
    Picture picture;
    // The buffer writes straight into the picture's own bytes; if saving fails, the throw discards
    // the half-made picture.
    QBuffer buffer(&picture.m_png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error(QStringLiteral("Не удалось подготовить рисунок для документа."));
    picture.m_pixels = image.size();
    return picture;
}

} // namespace office
