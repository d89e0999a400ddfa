#include "core/ComboWidth.h"

#include <QAbstractItemModel>
#include <QComboBox>

#include <algorithm>

namespace core {

void ComboWidth::fitItems(QComboBox* box, int widest) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setMaximumWidth(widest);
    // A list box's own least width ignores its items: the least width is
    // its longest item's.
    const auto fit = [box, widest] { box->setMinimumWidth(std::min(box->sizeHint().width(), widest)); };
    const QAbstractItemModel* items = box->model();
    QObject::connect(items, &QAbstractItemModel::rowsInserted, box, fit);
    QObject::connect(items, &QAbstractItemModel::rowsRemoved, box, fit);
    QObject::connect(items, &QAbstractItemModel::modelReset, box, fit);
    QObject::connect(items, &QAbstractItemModel::dataChanged, box, fit);
    fit();
}

} // namespace core
