/*
 * Runs the attach, open and detach dialogues for one saved order and writes the outcome to its
 * header row. The path travels through arguments and return values: the caller passes the path it
 * holds and keeps what comes back, since the object stores only the order's key and its options.
 * The header is written before a changed path is returned, so the caller and the database stay in
 * step.
 */
#include "orders/editor/OrderAttachment.h"

#include "platform/system/Paths.h"
#include "platform/system/Shell.h"

#include <QFileInfo>

namespace orders {

QString OrderAttachment::noFileQuestion() {
    return QStringLiteral("К данному приказу нет прикрепленных файлов. Прикрепить? (файл любого формата)");
}

QString OrderAttachment::missingFileMessage(const QString& path) {
    return QStringLiteral("Файл ") + path + QStringLiteral(" отсутствует или переименован!");
}

QString OrderAttachment::openQuestion(const QString& path) {
    return QStringLiteral("Открыть файл ") + path + QStringLiteral("? ('Да' - открыть; 'Нет' - открепить)");
}

// Lets a db::Error through; both callers catch it, so that the path they return still matches the
// header.
void OrderAttachment::storePath(const QString& path) const {
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_PATH = ? WHERE ORDER_SAVEDH_KEY = ?"),
              {path, m_key});
}

bool OrderAttachment::storeLetterhead(bool letterhead) const {
    m_db.exec(QStringLiteral("UPDATE ORDERS_SAVEDH SET ORDER_SAVEDH_BLANK = ? WHERE ORDER_SAVEDH_KEY = ?"),
              {letterhead, m_key});
    // Reads the flag back instead of returning the argument: an UPDATE that matches no row is no
    // error, and only the second query shows that the order is missing.
    return m_db
        .scalar(QStringLiteral("SELECT ORDER_SAVEDH_BLANK FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?"),
                {m_key})
        .toBool();
}

std::optional<QString> OrderAttachment::attach(const QString& attached) const {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), QStringLiteral("Все документы (*.*)"),
                                               attached.isEmpty() ? sys::programFolder() : attached);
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

QString OrderAttachment::open(const QString& attached) const {
    if (attached.isEmpty()) {
        // Cancelling the file dialog or failing to write gives no value, and the window then keeps
        // the empty path it came with.
        if (ui::prompt().msgBox(noFileQuestion(), ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            return attach(attached).value_or(attached);
        return attached;
    }
    const QFileInfo file(attached);
    if (!file.exists() || !file.isFile()) {
        // A path that names no file in this file system at all reads as a
        // missing file too.
        const bool badName = attached.contains(QChar(u'\0')) || file.fileName().isEmpty();
        // The check only picks the icon. A path ending in a slash, such as "C:/docs/", has an
        // empty file name and counts as a bad name.
        ui::prompt().msgBox(missingFileMessage(attached), ui::Buttons::Ok,
                            badName ? m_options.badNameIcon : ui::Icon::Warning);
        return attached;
    }
    switch (ui::prompt().msgBox(openQuestion(attached), ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    case ui::Answer::Yes:
        if (!sys::OpenWithShell(attached))
            ui::prompt().msgBox(QStringLiteral("Ошибка 0: не удалось открыть файл ") + attached,
                                ui::Buttons::Ok, m_options.openErrorIcon);
        return attached;
    case ui::Answer::No:
        // Detaching clears the stored path and leaves the file on disk alone. If the write fails,
        // the old path is returned, as the header still holds it.
        try {
            storePath(QStringLiteral(""));
        } catch (const db::Error& e) {
            ui::prompt().msgBox(QStringLiteral("Ошибка %1: %2").arg(e.code()).arg(e.message()),
                                ui::Buttons::Ok, m_options.openErrorIcon);
            return attached;
        }
        return QString();
    default:
        return attached;
    }
}

} // namespace orders
