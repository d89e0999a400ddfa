/*
 * Lets the user attach, open or detach a saved order's file, with storePath as the one place that
 * writes the path. The caller passes in the path it holds, and open returns the one to hold next;
 * nothing is cached here. Database errors are caught and shown, and the caller's path then stays
 * as it was.
 */
#include "orders/execution/RegisterAttachment.h"

#include "platform/system/Paths.h"
#include "platform/system/Shell.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>

namespace orders {

QString RegisterAttachment::noFileQuestion() {
    return QStringLiteral("К данному приказу нет прикрепленных файлов. Прикрепить? (файл любого формата)");
}

QString RegisterAttachment::missingFile(const QString& path) {
    return QStringLiteral("Файл ") + path + QStringLiteral(" отсутствует или переименован!");
}

QString RegisterAttachment::openQuestion(const QString& path) {
    return QStringLiteral("Открыть файл ") + path + QStringLiteral("? ('Да' - открыть; 'Нет' - открепить)");
}

void RegisterAttachment::storePath(const QString& path) const {
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = ? WHERE ORDER_SAVEDH_KEY = ?"),
              {path, m_key});
}

std::optional<QString> RegisterAttachment::attach(const QString& attached) const {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), QStringLiteral("Все документы (*.*)"),
                                               attached.isEmpty() ? sys::programFolder() : attached);
    // A cancelled dialog ends here, before any write, so the stored path is untouched.
    if (path.isEmpty())
        return std::nullopt;
    try {
        storePath(path);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return std::nullopt;
    }
    return path;
}

QString RegisterAttachment::open(const QString& attached) const {
    if (attached.isEmpty()) {
        // When attach yields nothing, value_or falls back to the old path, which is empty in this
        // branch.
        if (ui::prompt().msgBox(noFileQuestion(), ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            return attach(attached).value_or(attached);
        return attached;
    }
    const QFileInfo file(attached);
    // isFile is also false for a folder, so a path to one is reported as missing.
    if (!file.isFile()) {
        // A text that is no file name at all is reported as a missing file,
        // with the sterner icon.
        const bool badName = attached.contains(QChar(u'\0')) || file.fileName().isEmpty();
        ui::prompt().msgBox(missingFile(attached), ui::Buttons::Ok,
                            badName ? ui::Icon::Critical : ui::Icon::Warning);
        return attached;
    }
    switch (ui::prompt().msgBox(openQuestion(attached), ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    case ui::Answer::Yes:
        // A failed launch is only reported; the order keeps its attachment.
        if (!sys::Shell::current().open(attached))
            ui::prompt().msgBox(QStringLiteral("Ошибка 0: не удалось открыть файл ") + attached,
                                ui::Buttons::Ok, ui::Icon::Critical);
        return attached;
    case ui::Answer::No:
        try {
            // Detaching clears the stored path alone; the file stays on disk.
            storePath(QStringLiteral(""));
        } catch (const db::Error& e) {
            ui::prompt().msgBox(QStringLiteral("Ошибка %1: %2").arg(e.code()).arg(e.message()),
                                ui::Buttons::Ok, ui::Icon::Critical);
            return attached;
        }
        // Reached only after the write succeeded, so the caller drops the path only once the
        // database has.
        return QString();
    default:
        return attached;
    }
}

} // namespace orders
