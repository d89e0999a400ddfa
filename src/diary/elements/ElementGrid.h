#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

namespace elements {

// The element grids as their pages address them: a header row (the table's
// header) over numbered rows counted from 1, a fixed column 0 with the row
// numbers, cells of text and of pictures drawn at their own size. Lengths are
// in twips, 15 to a pixel.
class ElementGrid {
public:
    struct Column {
        QString header;
        int twips = 0;                             // 0: hidden; negative: left as it is
        Qt::Alignment alignment = Qt::AlignCenter; // of the numbered rows' cells
        bool grey = false;                         // the numbered rows' cells in the button face colour
    };

    static int px(double twips);

    // The columns, `rows` numbered rows of `rowTwips` and the header row of
    // `headerTwips`, its texts aligned by `headerAlignment` ("№" centred and
    // bold); cells are not edited in place by the grid itself.
    static void layOut(QTableWidget* grid, const std::vector<Column>& columns, Qt::Alignment headerAlignment,
                       int rows, int rowTwips, int headerTwips);
    // At least `rows` numbered rows (the grid keeps `minimum` rows at least).
    static void setRows(QTableWidget* grid, int rows, int minimum, int rowTwips);
    static void setColumnTwips(QTableWidget* grid, int column, int twips);

    static QTableWidgetItem* item(QTableWidget* grid, int row, int column);
    static QString text(const QTableWidget* grid, int row, int column);
    static void setText(QTableWidget* grid, int row, int column, const QString& text);
    static bool hasPicture(const QTableWidget* grid, int row, int column);
    static QPixmap picture(const QTableWidget* grid, int row, int column);
    static void setPicture(QTableWidget* grid, int row, int column, const QPixmap& picture);
    // A picture read from the data file by `load` when the cell is first
    // painted or asked for; the cell keeps its alignment and colour.
    static void setStoredPicture(QTableWidget* grid, int row, int column, std::function<QByteArray()> load,
                                 const QSize& boxTwips);
    // Texts and pictures of `columns` emptied in rows first..last (those that exist).
    static void clearRows(QTableWidget* grid, int first, int last, int columns);

    // The current cell's row (1 = the first numbered row; 0 when none) and column.
    static int row(const QTableWidget* grid);
    static int column(const QTableWidget* grid);
    static void setCurrent(QTableWidget* grid, int row, int column);
    // The cell under a point of the grid's viewport: {row, column}, row 0 when none.
    static std::pair<int, int> cellAt(const QTableWidget* grid, const QPoint& viewportPoint);

    // A stored picture as a grid cell shows it (null for none).
    static QPixmap pixmap(const QByteArray& stored, const QSize& boxTwips);
    // The stored pictures of a list, each for its box, decoded together
    // (core::StoredPictures): a stop of a long wait ends those still to
    // come, which stay null (their placeholders).
    struct Stored {
        QByteArray bytes;
        QSize boxTwips;
    };
    static std::vector<QImage> pictures(const std::vector<Stored>& stored);
    static std::vector<QPixmap> pixmaps(const std::vector<Stored>& stored);
};

} // namespace elements
