/*
 * Loads a cell's picture when its decoration is first asked for and keeps the result. The state
 * goes from Stored straight to Read when the bytes can be decoded here or the item is in no grid;
 * otherwise it waits in Asked until StoredPictureLoader calls decoded.
 */
#include "diary/elements/StoredPictureItem.h"

#include "diary/elements/ElementGrid.h"
#include "diary/elements/StoredPictureLoader.h"
#include "platform/ui/BoundedImageReader.h"

#include <QTableWidget>

#include <atomic>
#include <utility>

namespace elements {
namespace {

std::atomic<std::uint64_t> serials{0};

} // namespace

StoredPictureItem::StoredPictureItem(std::function<QByteArray()> load, QSize boxTwips)
    : m_load(std::move(load)), m_box(boxTwips), m_serial(++serials) {}

QVariant StoredPictureItem::data(int role) const {
    if (role != Qt::DecorationRole || !m_load)
        return QTableWidgetItem::data(role);
    if (m_state == State::Stored) {
        const QByteArray bytes = m_load();
        QTableWidget* grid = tableWidget();
        if (grid && !ui::BoundedImageReader::decodedHere(bytes)) {
            // Once Asked, later repaints return the still empty m_picture instead of queuing the
            // same bytes again.
            m_state = State::Asked;
            StoredPictureLoader::of(grid).request(m_serial, row(), column(), bytes, m_box);
            return {};
        }
        m_state = State::Read;
        // A stored value that is no picture leaves the cell empty.
        const QPixmap picture = ElementGrid::pixmap(bytes, m_box);
        if (!picture.isNull())
            m_picture = picture;
    }
    return m_picture;
}

void StoredPictureItem::decoded(const QPixmap& picture) {
    // A picture set while the request waited has cleared m_load, so the late result must not
    // replace it.
    if (m_state != State::Asked || !m_load)
        return;
    m_state = State::Read;
    if (!picture.isNull())
        m_picture = picture;
}

void StoredPictureItem::setData(int role, const QVariant& value) {
    if (role == Qt::DecorationRole) {
        m_load = nullptr;
        m_picture.clear();
    }
    QTableWidgetItem::setData(role, value);
}

} // namespace elements
