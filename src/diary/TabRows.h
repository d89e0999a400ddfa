#pragma once

#include <QWidget>

class QTabWidget;

namespace diary {

// The tabs of a page set in rows, as the diary's page set has them: six to a
// row, two rows for its eleven pages, so that every page's tab is in sight
// at any width of the window (a single row scrolls the last ones out of
// sight). It stands in for the page set's own tab bar: a click or the arrow
// keys choose a page, and it shows the page set's current one. A caption too
// long for its tab wraps, and the rows grow to show every wrapped caption whole.
class TabRows : public QWidget {
    Q_OBJECT
public:
    TabRows(QTabWidget* tabs, int perRow, QWidget* parent = nullptr);

    // The tab under a point of the widget; -1 for none.
    int tabAt(const QPoint& at) const;
    QRect tabRect(int index) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int rows() const;
    int tabHeight() const;
    int tabHeight(int width) const;

    QTabWidget* m_tabs;
    int m_perRow;
};

} // namespace diary
