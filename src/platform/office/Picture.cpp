#include "platform/office/Picture.h"

#include "platform/office/OfficeError.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace office {
namespace {

Picture decode(QIODevice& device, const QString& what) {
    QImageReader reader(&device);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw Error(QStringLiteral(
                        "%1 не является рисунком или повреждён (допустимы рисунки BMP, JPG, GIF, TIF и PNG).")
                        .arg(what));
    return Picture::fromImage(image);
}

} // namespace

Picture Picture::fromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Не удалось открыть файл рисунка «%1».").arg(QFileInfo(path).fileName()));
    return decode(file, QStringLiteral("Файл «%1»").arg(QFileInfo(path).fileName()));
}

Picture Picture::fromData(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return decode(buffer, QStringLiteral("Сохранённый рисунок"));
}

Picture Picture::fromImage(const QImage& image) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        throw Error(QStringLiteral("Рисунок пуст."));
    Picture picture;
    QBuffer buffer(&picture.m_png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Error(QStringLiteral("Не удалось подготовить рисунок для документа."));
    picture.m_pixels = image.size();
    return picture;
}

} // namespace office
