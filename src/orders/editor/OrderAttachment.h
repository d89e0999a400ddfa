#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Prompt.h"

#include <QString>

#include <optional>

namespace orders {

// A saved order's attached file, kept only by its full path in the header
// (ORDER_SAVEDH_PATH), and the order's letterhead flag (ORDER_SAVEDH_BLANK).
// The dialogues of the attach and open commands are the same for the order
// editor and the register of saved orders; `Options` holds where they differ.
class OrderAttachment {
public:
    struct Options {
        // A stored path that is no file name at all.
        ui::Icon badNameIcon = ui::Icon::Warning;
        // A failure while opening or detaching.
        ui::Icon openErrorIcon = ui::Icon::Warning;

        // The register words both with the critical icon.
        static Options forRegister() { return {ui::Icon::Critical, ui::Icon::Critical}; }
    };

    OrderAttachment(const db::Database& database, QString orderKey)
        : OrderAttachment(database, std::move(orderKey), Options()) {}
    OrderAttachment(const db::Database& database, QString orderKey, Options options)
        : m_db(database), m_key(std::move(orderKey)), m_options(options) {}

    // The open dialog, preset to the attached file or the program's folder;
    // the chosen file becomes the order's attachment. Returns the new path,
    // or nothing when the dialog was cancelled or the header could not be
    // written (that failure is shown).
    std::optional<QString> attach(const QString& attached) const;
    // The open command on the attachment the window holds: offers to attach
    // one when there is none, reports a missing file, else asks whether to
    // open or detach it. Returns the path the window holds afterwards.
    QString open(const QString& attached) const;

    // Stores the letterhead flag when the order exists; returns the flag as
    // stored (false when there is no such order).
    bool storeLetterhead(bool letterhead) const;

    static QString noFileQuestion();
    static QString missingFileMessage(const QString& path);
    static QString openQuestion(const QString& path);

private:
    void storePath(const QString& path) const;

    const db::Database& m_db;
    QString m_key;
    Options m_options;
};

} // namespace orders
