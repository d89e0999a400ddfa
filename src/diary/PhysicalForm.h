#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <optional>

namespace diary {

// An athlete's physical form for one year (DIARY_FF, one row per athlete and
// year): height, weight, the result of the physical-training norms and a note
// for each month, January (0) to December (11). Values are texts as typed.
class PhysicalForm {
public:
    static constexpr int kMonths = 12;
    enum Value { Height, Weight, Ofp, Note, ValueCount };
    using Month = std::array<QString, ValueCount>;
    using Year = std::array<Month, kMonths>;

    // "DIARY_FF_HEIGHT_" + m and so on.
    static QString field(Value value, int month);

    // The stored year, Null fields as empty texts; nothing when the athlete
    // has no row for that year.
    static std::optional<Year> load(const db::Database& database, const QString& girlKey,
                                    const QString& year);
    // Writes all 48 values (an empty box as an empty text), making the row
    // when the year has none.
    static void save(const db::Database& database, const QString& girlKey, const QString& year,
                     const Year& values);

    // What the chart draws for a height or weight box: 0 for an empty box or
    // a text that is no number.
    static double chartValue(const QString& text);
};

} // namespace diary
