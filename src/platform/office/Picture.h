#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace office {

// A picture for a document: whatever came in (BMP, JPG, GIF, TIF, PNG) is kept
// as PNG, which every office program reads. Files and stored values are
// decoded by the bounded picture decoder (ui::BoundedImageReader), as
// everywhere in the program.
class Picture {
public:
    // A picture too large to decode whole is decoded no larger than this on
    // its longer side (a page printed at 300 dpi is about 3,500 pixels high).
    static constexpr int kMostSide = 4000;

    Picture() = default;
    // Throw office::Error with a clear message naming the file when the input
    // is no picture, cannot be read, or claims more pixels than any camera
    // makes.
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
