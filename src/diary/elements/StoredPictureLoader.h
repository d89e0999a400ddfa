#pragma once

#include <QByteArray>
#include <QObject>
#include <QSize>

#include <cstdint>
#include <vector>

class QTableWidget;

namespace elements {

// Decodes, after the grid has painted, the stored pictures its cells asked
// for while painting that need the picture helper: all together, off the
// window's thread, with the wait box and its "Остановить" when that takes
// long (ElementGrid::pictures). A cell waits meanwhile with its placeholder;
// a stop leaves every cell of the batch with it. A window's event loop may
// not run inside a paint, hence the batch after it.
class StoredPictureLoader : public QObject {
    Q_OBJECT
public:
    // The grid's loader, made on first use.
    static StoredPictureLoader& of(QTableWidget* grid);

    // The cell (row and column from 0) of item `serial` wants `bytes`
    // decoded for its box.
    void request(std::uint64_t serial, int row, int column, const QByteArray& bytes, QSize boxTwips);

private:
    explicit StoredPictureLoader(QTableWidget* grid);
    void schedule();
    void run();

    struct Pending {
        std::uint64_t serial;
        int row;
        int column;
        QByteArray bytes;
        QSize box;
    };
    QTableWidget* m_grid;
    std::vector<Pending> m_pending;
    bool m_scheduled = false;
    bool m_running = false;
};

} // namespace elements
