#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace orders {

// The register's attach and open commands on the current order's attached
// file, kept only by its full path (ORDER_SAVEDH_PATH).
class RegisterAttachment {
public:
    RegisterAttachment(const db::Database& database, QString orderKey)
        : m_db(database), m_key(std::move(orderKey)) {}

    // The open dialog, preset to the attached file or the program's folder;
    // the chosen file becomes the order's attachment. The new path, or
    // nothing when the dialog was cancelled or the path could not be stored
    // (that failure is shown).
    std::optional<QString> attach(const QString& attached) const;
    // Offers to attach a file when there is none, reports a missing file,
    // else asks whether to open the file or detach it. Returns the path the
    // order holds afterwards.
    QString open(const QString& attached) const;

    static QString noFileQuestion();
    static QString missingFile(const QString& path);
    static QString openQuestion(const QString& path);

private:
    void storePath(const QString& path) const;

    const db::Database& m_db;
    QString m_key;
};

} // namespace orders
