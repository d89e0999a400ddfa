/*
 * Lays out and fills table widgets whose rows are addressed from 1, while columns count from 0 and
 * column 0 holds the row numbers. The methods keep no state of their own: layOut stores each
 * column's alignment and colour as properties on the grid, and setRows reads them back whenever it
 * makes new rows. So layOut has to come first. Cells are then reached through item, which shifts
 * the row by one for Qt and creates a missing cell.
 */
#include "diary/elements/ElementGrid.h"

#include "diary/elements/ElementPicture.h"
#include "diary/elements/PictureCellDelegate.h"
#include "diary/elements/StoredPictureItem.h"

#include "core/StoredPictures.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVariantList>

#include <cmath>

namespace elements {

// Rounds to the nearest pixel: 300 twips give 20, and 100 twips, 6.67 pixels, give 7.
int ElementGrid::px(double twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

void ElementGrid::layOut(QTableWidget* grid, const std::vector<Column>& columns,
                         Qt::Alignment headerAlignment, int rows, int rowTwips, int headerTwips) {
    grid->setColumnCount(static_cast<int>(columns.size()));
    QVariantList alignments;
    QVariantList greys;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const Column& column = columns[static_cast<size_t>(c)];
        auto* head = new QTableWidgetItem(column.header);
        head->setTextAlignment(c == 0 ? Qt::AlignCenter : headerAlignment);
        if (c == 0) {
            QFont bold = grid->font();
            bold.setBold(true);
            head->setFont(bold);
        }
        grid->setHorizontalHeaderItem(c, head);
        // A negative width skips the call, so the column keeps its present width and visibility;
        // zero passes through and hides it.
        if (column.twips >= 0)
            setColumnTwips(grid, c, column.twips);
        alignments << static_cast<int>(column.alignment);
        greys << column.grey;
    }
    // These must be set before setRows runs below, as it takes the look of new cells from them.
    // Cells that already exist are not restyled.
    grid->setProperty("cellAlignments", alignments);
    grid->setProperty("cellGreys", greys);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(0);
    // The header is never lower than a line of its text plus 2 pixels: 240 twips are 16 pixels,
    // but a font 17 pixels high makes it 19.
    grid->horizontalHeader()->setFixedHeight(std::max(px(headerTwips), grid->fontMetrics().height() + 2));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setWordWrap(true);
    // The delegate is installed once and owned by the grid; laying out again finds it and makes no
    // second one.
    if (!qobject_cast<PictureCellDelegate*>(grid->itemDelegate()))
        grid->setItemDelegate(new PictureCellDelegate(grid));
    // Laid out again, a grid keeps what it shows.
    setRows(grid, grid->rowCount(), rows, rowTwips);
    // setRows sizes just the rows it adds, so rows kept from an earlier layout get their height
    // here.
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, px(rowTwips));
}

void ElementGrid::setRows(QTableWidget* grid, int rows, int minimum, int rowTwips) {
    // With a minimum of 10, asking for 3 rows gives 10 and asking for 12 gives 12. A smaller
    // number than before cuts rows off the end together with their cells.
    const int wanted = std::max(rows, minimum);
    const int had = grid->rowCount();
    if (wanted == had)
        return;
    grid->setRowCount(wanted);
    // Runs for added rows alone, as had is not below wanted when the grid shrinks; the remaining
    // rows keep their contents.
    for (int r = had; r < wanted; ++r) {
        grid->setRowHeight(r, px(rowTwips));
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        // Enabled without being selectable or editable, so the number column cannot be selected
        // like the other cells.
        number->setFlags(Qt::ItemIsEnabled);
        number->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        number->setBackground(grid->palette().button());
        grid->setItem(r, 0, number);
        const QVariantList alignments = grid->property("cellAlignments").toList();
        const QVariantList greys = grid->property("cellGreys").toList();
        for (int c = 1; c < grid->columnCount(); ++c) {
            auto* cell = new QTableWidgetItem;
            // A column without a stored alignment is centred.
            cell->setTextAlignment(Qt::Alignment(alignments.value(c, int(Qt::AlignCenter)).toInt()));
            if (greys.value(c).toBool())
                cell->setBackground(grid->palette().button());
            grid->setItem(r, c, cell);
        }
    }
}

void ElementGrid::setColumnTwips(QTableWidget* grid, int column, int twips) {
    if (twips <= 0) {
        grid->setColumnHidden(column, true);
        return;
    }
    grid->setColumnHidden(column, false);
    grid->setColumnWidth(column, px(twips));
}

QTableWidgetItem* ElementGrid::item(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* it = grid->item(row - 1, column);
    // The new cell belongs to the grid once set. Such a cell is plain, without the alignment and
    // colour that setRows gives.
    if (!it) {
        it = new QTableWidgetItem;
        grid->setItem(row - 1, column, it);
    }
    return it;
}

QString ElementGrid::text(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* it = grid->item(row - 1, column);
    return it ? it->text() : QString();
}

void ElementGrid::setText(QTableWidget* grid, int row, int column, const QString& text) {
    item(grid, row, column)->setText(text);
}

bool ElementGrid::hasPicture(const QTableWidget* grid, int row, int column) {
    return !picture(grid, row, column).isNull();
}

QPixmap ElementGrid::picture(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* it = grid->item(row - 1, column);
    return it ? it->data(Qt::DecorationRole).value<QPixmap>() : QPixmap();
}

void ElementGrid::setPicture(QTableWidget* grid, int row, int column, const QPixmap& picture) {
    // A null picture is stored as no value at all, so the cell has no decoration left to draw.
    item(grid, row, column)->setData(Qt::DecorationRole, picture.isNull() ? QVariant() : QVariant(picture));
}

void ElementGrid::setStoredPicture(QTableWidget* grid, int row, int column, std::function<QByteArray()> load,
                                   const QSize& boxTwips) {
    auto* cell = new StoredPictureItem(std::move(load), boxTwips);
    // The old cell's look is copied before setItem, because setItem deletes the cell it replaces.
    // Its text is not carried over.
    if (const QTableWidgetItem* was = grid->item(row - 1, column)) {
        cell->setTextAlignment(Qt::Alignment(was->textAlignment()));
        cell->setBackground(was->background());
        cell->setFlags(was->flags());
    }
    grid->setItem(row - 1, column, cell);
}

void ElementGrid::clearRows(QTableWidget* grid, int first, int last, int columns) {
    last = std::min(last, grid->rowCount());
    // Rows are clamped to those that exist, and columns is an exclusive end: with 4, columns 1 to
    // 3 are emptied and the number in column 0 stays.
    for (int r = std::max(first, 1); r <= last; ++r)
        for (int c = 1; c < columns; ++c)
            if (QTableWidgetItem* it = grid->item(r - 1, c)) {
                it->setText(QString());
                it->setData(Qt::DecorationRole, QVariant());
            }
}

int ElementGrid::row(const QTableWidget* grid) {
    // Qt reports -1 when there is no current cell, which becomes row 0 here.
    return grid->currentRow() + 1;
}

int ElementGrid::column(const QTableWidget* grid) {
    return grid->currentColumn();
}

void ElementGrid::setCurrent(QTableWidget* grid, int row, int column) {
    // Row 0, the value for no row, is ignored along with rows past the end, so the current cell
    // then stays where it was.
    if (row >= 1 && row <= grid->rowCount())
        grid->setCurrentCell(row - 1, column);
}

std::pair<int, int> ElementGrid::cellAt(const QTableWidget* grid, const QPoint& viewportPoint) {
    const int r = grid->rowAt(viewportPoint.y());
    const int c = grid->columnAt(viewportPoint.x());
    if (r < 0 || c < 0)
        return {0, -1};
    return {r + 1, c};
}

QPixmap ElementGrid::pixmap(const QByteArray& stored, const QSize& boxTwips) {
    const QImage image = ElementPicture::fromStored(stored, boxTwips);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

std::vector<QImage> ElementGrid::pictures(const std::vector<Stored>& stored) {
    std::vector<core::StoredPictures::Job> jobs;
    jobs.reserve(stored.size());
    for (const Stored& s : stored) {
        const QSize box = s.boxTwips;
        // The box is captured by value, so a job does not depend on the loop's variables when it
        // is run later.
        jobs.push_back(
            {s.bytes, [box](const QByteArray& bytes) { return ElementPicture::fromStored(bytes, box); }});
    }
    return core::StoredPictures::decode(jobs);
}

std::vector<QPixmap> ElementGrid::pixmaps(const std::vector<Stored>& stored) {
    std::vector<QPixmap> out;
    for (const QImage& image : pictures(stored))
        out.push_back(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
    return out;
}

} // namespace elements
