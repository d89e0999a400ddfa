#pragma once

#include <QIdentityProxyModel>

class QFileDialog;

namespace ui {

// The columns of a file dialog as a Russian user reads them: the size in
// bytes or kilobytes and the date of change in the program's (Russian)
// locale; Qt's file model writes them in the system's locale whatever the
// program's. The other columns pass through unchanged.
class FileDialogColumns : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;

    // The size of a file as the size column shows it.
    static QString sizeText(qint64 bytes);
    // Makes `dialog` Qt's own dialog, translated, with these columns.
    static void apply(QFileDialog& dialog);
};

} // namespace ui
