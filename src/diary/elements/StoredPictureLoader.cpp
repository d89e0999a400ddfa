/*
 * Gathers one grid's picture requests and decodes them together from a zero timer, after the
 * current event is done. The loader is a direct child of its grid, which is how it is found again
 * and why it goes when the grid does.
 */
#include "diary/elements/StoredPictureLoader.h"

#include "diary/elements/ElementGrid.h"
#include "diary/elements/StoredPictureItem.h"

#include <QTableWidget>
#include <QTimer>

#include <utility>

namespace elements {

StoredPictureLoader& StoredPictureLoader::of(QTableWidget* grid) {
    auto* loader = grid->findChild<StoredPictureLoader*>(QString(), Qt::FindDirectChildrenOnly);
    return loader ? *loader : *new StoredPictureLoader(grid);
}

StoredPictureLoader::StoredPictureLoader(QTableWidget* grid) : QObject(grid), m_grid(grid) {}

void StoredPictureLoader::request(std::uint64_t serial, int row, int column, const QByteArray& bytes,
                                  QSize boxTwips) {
    m_pending.push_back({serial, row, column, bytes, boxTwips});
    schedule();
}

void StoredPictureLoader::schedule() {
    if (m_scheduled || m_running)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] { run(); });
}

void StoredPictureLoader::run() {
    m_scheduled = false;
    // While a batch is being decoded, new requests only join m_pending; the end of run schedules
    // them, so two batches do not overlap.
    m_running = true;
    const std::vector<Pending> batch = std::exchange(m_pending, {});
    std::vector<ElementGrid::Stored> stored;
    stored.reserve(batch.size());
    for (const Pending& p : batch)
        stored.push_back({p.bytes, p.box});
    const std::vector<QPixmap> pictures = ElementGrid::pixmaps(stored);
    // A cell filled again meanwhile holds another item, whose picture is
    // its own.
    for (size_t i = 0; i < batch.size(); ++i)
        if (auto* item = dynamic_cast<StoredPictureItem*>(m_grid->item(batch[i].row, batch[i].column));
            item && item->serial() == batch[i].serial)
            item->decoded(pictures[i]);
    // StoredPictureItem::decoded does not tell the grid of its change, so the repaint is asked for
    // here.
    m_grid->viewport()->update();
    m_running = false;
    if (!m_pending.empty())
        schedule();
}

} // namespace elements
