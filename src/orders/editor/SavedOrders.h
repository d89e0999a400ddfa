#pragma once

#include "core/SavedOrderRow.h"
#include "orders/editor/SavedOrderHeader.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace orders {

// The saved orders: one ORDERS_SAVEDH header and its ORDERS_SAVEDS rows in
// list order. A save writes the header and all rows in one transaction, so a
// failure leaves the order as it was stored before (or not stored at all).
class SavedOrders {
public:
    explicit SavedOrders(const db::Database& database) : m_db(database) {}

    // Why the order cannot be saved ("Не заполнен список спортсменов для
    // приказа!" for an empty list), or nothing.
    static std::optional<QString> refusal(const std::vector<core::SavedOrderRow>& rows);

    // What the editor shows when the data file fails during a save:
    // "Ошибка N, description. Обратитесь к разработчику: contact".
    static QString failureText(int number, const QString& description, const QString& contact);
    // The notice after a duplicate was saved under its display name.
    static QString duplicatedNotice(const QString& fullName);

    // The number as stored: trimmed of spaces, "б/н" when nothing is left.
    static QString numberText(const QString& typedNumber);
    // The display name: the stored number, " от ", the date as DD.MM.YYYY.
    static QString fullName(const QString& typedNumber, const QDate& date);
    // The moment of a save as ORDER_SAVEDH_DATE_TIME ("13.12.2026,22:45:10")
    // and as ORDER_SAVEDH_SORT ("2026.12.13 22:45:10", text order = time order).
    static QString savedAtText(const QDateTime& moment);
    static QString sortText(const QDateTime& moment);

    // Saves a new order of the section `sectionKey` from the editor's header
    // (number as typed; its key, section, display name, time stamps, path and
    // executed mark are ignored) and its list rows (text and columns; the
    // other fields are ignored). The header's key is its ID as text; each row
    // gets its own key the same way. Returns the header as stored.
    // Throws core::AppError with the refusal when there are no rows, and
    // db::Error when the data file fails; nothing is stored then.
    SavedOrderHeader saveNew(const SavedOrderHeader& header, const std::vector<core::SavedOrderRow>& rows,
                             const QString& sectionKey) const;
    // Saves over the stored order `header.key`: rewrites its header fields but
    // the ID, key, section, attached file and executed mark; replaces all its
    // rows with new ones (new IDs and keys, section `sectionKey`); deletes the
    // order's history rows (ORDERS). Returns the header as stored. Throws as
    // saveNew, and db::Error when no order has that key.
    SavedOrderHeader saveOver(const SavedOrderHeader& header, const std::vector<core::SavedOrderRow>& rows,
                              const QString& sectionKey) const;

    std::optional<SavedOrderHeader> header(const QString& key) const;
    // The order's rows in list order; NULL columns read as empty texts.
    std::vector<core::SavedOrderRow> rows(const QString& key) const;

private:
    void writeRows(const QString& key, const std::vector<core::SavedOrderRow>& rows,
                   const QString& sectionKey) const;

    const db::Database& m_db;
};

} // namespace orders
