#pragma once

#include <QByteArray>
#include <QSize>
#include <QTableWidgetItem>
#include <QVariant>

#include <functional>

namespace elements {

// A grid cell whose picture stays in the data file until the grid first asks
// for it (to paint the cell, or to hand the picture on), so that a table of
// a thousand elements opens without reading and decoding a thousand pictures.
// A picture set on the cell replaces the stored one.
class StoredPictureItem : public QTableWidgetItem {
public:
    StoredPictureItem(std::function<QByteArray()> load, QSize boxTwips);

    QVariant data(int role) const override;
    void setData(int role, const QVariant& value) override;

private:
    std::function<QByteArray()> m_load; // empty once read or replaced
    QSize m_box;
    mutable QVariant m_picture;
    mutable bool m_read = false;
};

} // namespace elements
