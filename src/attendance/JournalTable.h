#pragma once

#include <QTableWidget>

class QTableView;

namespace attendance {

// The grid MSFlexGrid5: a table whose row 0 is a fixed row, kept in sight
// above the athlete rows however far they are scrolled (it is shown by a
// view of its own in the grid's top margin), and which reports the release
// of a mouse button and of a key pressed in it, on which the journal acts.
class JournalTable : public QTableWidget {
    Q_OBJECT
public:
    explicit JournalTable(QWidget* parent = nullptr);

    // After the rows, columns or the header's height changed: row 0 moves
    // into the fixed place.
    void fixHeaderRow();
    QTableView* fixedRow() const { return m_fixed; }

signals:
    void mouseReleased(Qt::MouseButton button, const QPoint& viewportPos, const QPoint& globalPos);
    void keyReleased(int key);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeFixedRow();

    QTableView* m_fixed;
};

} // namespace attendance
