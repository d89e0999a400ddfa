#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace athletes {

// Which sheet column holds each of the 19 importable athlete fields
// (ImportField), and whether the field is loaded at all; kept in the settings
// "ColString" and "ChString".
class ImportMapping {
public:
    static constexpr int kFields = 19;
    static constexpr int kColumns = 26; // A to Z

    struct Field {
        const char* caption; // the mapping row's caption
        const char* heading; // the preview column's heading
        const char* girlField;
    };
    static const std::array<Field, kFields>& fields();
    // "1 (A)" to "26 (Z)": the column list's entries.
    static QStringList columnEntries();
    static QString columnEntry(int index);

    // Entry index 0 to 25, or -1 for no column.
    std::array<int, kFields> column{};
    std::array<bool, kFields> used{};

    // Field i on column i + 1, every field used.
    static ImportMapping defaults();
    // Both texts split at "."; each of the first 19 pieces by its numeric value
    // (no number counts 0). Fewer than 19 pieces in either: the defaults.
    // Fields 0 and 1 are always used.
    static ImportMapping fromSettings(const QString& colString, const QString& chString);
    QString colString() const;
    QString chString() const;
    // Reads and writes the two settings of section "Settings".
    static ImportMapping load();
    void save() const;

    // The sheet column (from 1) of a field, or 0 when it is not loaded.
    int sheetColumn(int field) const;
    // Two used fields on one column: the column entry of the lowest-numbered
    // field that shares its column.
    std::optional<QString> repeatedColumn() const;
};

} // namespace athletes
