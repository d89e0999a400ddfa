#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace office {

// A picture for a document: whatever came in (BMP, JPG, GIF, TIF, PNG) is kept
// as PNG, which every office program reads.
class Picture {
public:
    Picture() = default;
    // Throw office::Error with a clear message when the input is no picture.
    static Picture fromFile(const QString& path);
    static Picture fromData(const QByteArray& data);
    static Picture fromImage(const QImage& image);

    bool isNull() const { return m_png.isEmpty(); }
    const QByteArray& png() const { return m_png; }
    QSize pixelSize() const { return m_pixels; }
    // The size at which a pasted bitmap shows: one pixel per 1/96 inch.
    QSizeF naturalSize() const { return {m_pixels.width() * 0.75, m_pixels.height() * 0.75}; }

private:
    QByteArray m_png;
    QSize m_pixels;
};

} // namespace office
