#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QTableWidgetItem>
#include <QVariant>

#include <cstdint>
#include <functional>

namespace elements {

// A grid cell whose picture stays in the data file until the grid first asks
// for it (to paint the cell, or to hand the picture on), so that a table of
// a thousand elements opens without reading and decoding a thousand pictures.
// The program's own stored bitmaps are decoded when asked; a picture that
// needs the picture helper is decoded with the others the grid asked for,
// after the paint (StoredPictureLoader), the cell empty until then.
// A picture set on the cell replaces the stored one.
class StoredPictureItem : public QTableWidgetItem {
public:
    StoredPictureItem(std::function<QByteArray()> load, QSize boxTwips);

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;

    // Tells this item from one that took its cell later.
    std::uint64_t serial() const { return m_serial; }
    // The picture decoded for it (null: its placeholder).
    void decoded(const QPixmap& picture);

private:
    std::function<QByteArray()> m_load; // empty once read or replaced
    QSize m_box;
    std::uint64_t m_serial;
    mutable QVariant m_picture;
    enum class State { Stored, Asked, Read };
    mutable State m_state = State::Stored;
};

} // namespace elements
