#pragma once

#include <QObject>

class QAbstractItemView;

namespace core {

// A list that keeps room for a few rows however small its window is made:
// its least height holds its header, `rows` rows of its font and a sideways
// scroll bar. Kept when the list's font changes.
class VisibleRows : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 4;
    static void keep(QAbstractItemView* view, int rows = kRows);
    // The height `view` needs for `rows` rows.
    static int height(const QAbstractItemView* view, int rows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VisibleRows(QAbstractItemView* view, int rows);
    void apply();
    QAbstractItemView* m_view;
    int m_rows;
};

} // namespace core
