/*
 * Paints a cell in two passes: the style draws the background, selection and text from an option
 * without decoration, then the pixmap found under DecorationRole goes on top.
 */
#include "diary/elements/PictureCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

namespace elements {

void PictureCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    // With the decoration left in, the style would draw the picture itself beside the text, and
    // the pass below would draw it again.
    plain.features &= ~QStyleOptionViewItem::HasDecoration;
    plain.icon = QIcon();
    plain.decorationSize = QSize();
    const QWidget* widget = plain.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (!decoration.canConvert<QPixmap>())
        return;
    const QPixmap picture = decoration.value<QPixmap>();
    if (picture.isNull())
        return;
    // At its own size where the cell holds it, else made smaller to fit,
    // keeping its proportions.
    QSize size = picture.deviceIndependentSize().toSize();
    // A 200 by 100 picture in a 100 by 80 cell becomes 100 by 50; one that already fits is not
    // enlarged.
    if (size.width() > option.rect.width() || size.height() > option.rect.height())
        size.scale(option.rect.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(option.rect.center());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(option.rect);
    painter->drawPixmap(target, picture);
    painter->restore();
}

} // namespace elements
