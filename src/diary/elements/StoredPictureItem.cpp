#include "diary/elements/StoredPictureItem.h"

#include "diary/elements/ElementGrid.h"

#include <utility>

namespace elements {

StoredPictureItem::StoredPictureItem(std::function<QByteArray()> load, QSize boxTwips)
    : m_load(std::move(load)), m_box(boxTwips) {}

QVariant StoredPictureItem::data(int role) const {
    if (role != Qt::DecorationRole || !m_load)
        return QTableWidgetItem::data(role);
    if (!m_read) {
        m_read = true;
        // A stored value that is no picture leaves the cell empty.
        const QPixmap picture = ElementGrid::pixmap(m_load(), m_box);
        if (!picture.isNull())
            m_picture = picture;
    }
    return m_picture;
}

void StoredPictureItem::setData(int role, const QVariant& value) {
    if (role == Qt::DecorationRole) {
        m_load = nullptr;
        m_picture.clear();
    }
    QTableWidgetItem::setData(role, value);
}

} // namespace elements
