#pragma once

#include <QStyledItemDelegate>

namespace elements {

// Draws a cell's picture (its decoration) at the picture's own size, centred
// in the cell and cut at its edges, as the element grids show symbols and
// pictures; the cell's text is drawn as usual.
class PictureCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace elements
