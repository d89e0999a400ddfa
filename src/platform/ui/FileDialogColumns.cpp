/*
 * Rewrites the display text of two columns over Qt's file model and hands everything else to the
 * base proxy.
 */
#include "platform/ui/FileDialogColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace ui {
namespace {

// The order must match QFileSystemModel's columns, since data() compares these values with the
// index's column.
enum Column { Name, Size, Type, Changed };

} // namespace

QString FileDialogColumns::sizeText(qint64 bytes) {
    const QLocale locale;
    // 1023 stays in bytes; 1024 gives 2047 / 1024 = 1 and 1025 gives 2048 / 1024 = 2.
    if (bytes < 1024)
        return QStringLiteral("%1 байт").arg(locale.toString(bytes));
    // Whole kilobytes, rounded up, as the system's own file windows count them.
    return QStringLiteral("%1 КБ").arg(locale.toString((bytes + 1023) / 1024));
}

QVariant FileDialogColumns::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model accepts only its own indexes, not the proxy's.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case Size:
        return files->isDir(source) ? QString() : sizeText(files->size(source));
    case Changed:
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

void FileDialogColumns::apply(QFileDialog& dialog) {
    // The system's own dialog would speak the system's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Set after the option, because a native dialog ignores a proxy; the dialog owns it as parent.
    dialog.setProxyModel(new FileDialogColumns(&dialog));
}

} // namespace ui
