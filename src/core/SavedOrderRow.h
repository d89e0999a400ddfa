#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace core {

// One row of an order's list as ORDERS_SAVEDS keeps it: a paragraph row
// (column 1 begins with "T") or an athlete row of the paragraph above it.
// What each of the 18 columns holds is the order list's layout; a column
// without a value is the empty text, never NULL.
struct SavedOrderRow {
    static constexpr int kColumns = 18;

    std::int64_t id = 0;                   // ORDER_SAVEDS_ID: ascending IDs give the list order
    QString parent;                        // ORDER_SAVEDS_PARENT: the order's key
    QString text;                          // ORDER_SAVEDS_GIRL_NAME: paragraph text or declined name
    std::array<QString, kColumns> columns; // ORDER_SAVEDS_COL_H1 .. _H18
    QString section;                       // ORDER_SAVEDS_SECTION: the section at the save
    QString key;                           // ORDER_SAVEDS_KEY: the ID as text

    // Column k, 1 to 18, as the list numbers its columns.
    QString& column(int k) { return columns.at(static_cast<size_t>(k - 1)); }
    const QString& column(int k) const { return columns.at(static_cast<size_t>(k - 1)); }

    bool isParagraph() const { return isParagraphMark(columns[0]); }
    // A row is a paragraph row when its column 1 begins with the Latin "T",
    // in either letter case.
    static bool isParagraphMark(const QString& column1) {
        return !column1.isEmpty() && (column1[0] == u'T' || column1[0] == u't');
    }
    // The same test in SQL, true for the athlete rows of ORDERS_SAVEDS: a
    // paragraph row ("T", "T.1", "T.2" ...) keeps row IDs, indexes and dates
    // in the columns where athlete rows keep names, so a search or rewrite
    // of names must pass it over.
    static constexpr const char* kAthleteRowSql =
        "upper(substr(COALESCE(ORDER_SAVEDS_COL_H1, ''), 1, 1)) <> 'T'";
};

} // namespace core
