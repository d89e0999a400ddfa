#include "core/ComboWidth.h"

#include "core/ElidingComboBox.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace core {

void ComboWidth::fitItems(ElidingComboBox* box, int widest) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMaximumWidth(widest);
    // A list box's own least width ignores its items: the least width is
    // its longest item's, up to the least a long name is given.
    const auto fit = [box, widest] {
        box->setMinimumWidth(std::min({box->sizeHint().width(), widest, kLeast}));
    };
    const QAbstractItemModel* items = box->model();
    QObject::connect(items, &QAbstractItemModel::rowsInserted, box, fit);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, box, fit);
    QObject::connect(items, &QAbstractItemModel::modelReset, box, fit);
    QObject::connect(items, &QAbstractItemModel::dataChanged, box, fit);
    fit();
}

int ComboWidth::widthFor(const QComboBox* box, const QString& text) {
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    const QFontMetrics fm = box->fontMetrics();
    return box->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(fm.horizontalAdvance(text), fm.height()), box)
        .width();
}

} // namespace core
