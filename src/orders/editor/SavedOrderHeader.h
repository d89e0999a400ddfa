#pragma once

#include <QDate>
#include <QSet>
#include <QString>

#include <cstdint>

namespace orders {

// One saved order's header (ORDERS_SAVEDH) as the editor fills it and the
// loaders read it. On saving, the number is taken as typed and the display
// name and time stamps are made by SavedOrders; the section, the attached
// file and the executed mark are never written by a save.
struct SavedOrderHeader {
    std::int64_t id = 0;     // ORDER_SAVEDH_ID
    QString key;             // ORDER_SAVEDH_KEY: the ID as text, the order's key everywhere
    QString number;          // ORDER_SAVEDH_NUMB: trimmed, "б/н" when there is none
    QDate date;              // ORDER_SAVEDH_DATE: the order date
    QString section;         // ORDER_SAVEDH_SECTION: the section of the first save
    int kind = 0;            // ORDER_SAVEDH_IND: the OrderKind
    QString kindName;        // ORDER_SAVEDH_TYPE: the kind's name as listed
    QString fullName;        // ORDER_SAVEDH_FULLNAME: number + " от " + date
    QString subject;         // ORDER_SAVEDH_ABOUT ("Приказ о:"), trimmed
    QString basis;           // ORDER_SAVEDH_BASE ("Основание:"), trimmed
    QString signName;        // ORDER_SAVEDH_SIGN_N ("Имя:"), trimmed
    QString signPosition;    // ORDER_SAVEDH_SIGN_P ("Должность:"), trimmed
    bool letterhead = false; // ORDER_SAVEDH_BLANK ("Использовать бланк")
    QString savedAt;         // ORDER_SAVEDH_DATE_TIME: "DD.MM.YYYY,HH:MM:SS" of the last save
    QString sortKey;         // ORDER_SAVEDH_SORT: "YYYY.MM.DD HH:MM:SS" of the same moment
    int documentKind = 0;    // ORDER_SAVEDH_VID: 0 "Приказ", 1 "Распоряжение"
    QString path;            // ORDER_SAVEDH_PATH: the attached file
    bool executed = false;   // ORDER_SAVEDH_TRANSACT

    // The fields that were NULL when the header was read (field names as in
    // the table). A NULL date reads as an invalid `date` as a date that is no
    // date does; a NULL kind or document kind reads as 0; a NULL text as an
    // empty text. Loaders that leave a control alone for a NULL field ask here.
    QSet<QString> nullFields;
    bool isNull(const QString& field) const { return nullFields.contains(field); }
};

} // namespace orders
