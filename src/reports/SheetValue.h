#pragma once

#include <QDate>
#include <QString>

#include <variant>

namespace db {
class Value;
}
namespace office {
class Worksheet;
}

namespace reports {

// A cell value of a report as the data file gave it: nothing (the cell stays
// empty), a text (which stays text), a date, or a number.
using SheetValue = std::variant<std::monostate, QString, QDate, double>;

// The field as stored: text as text, numbers as numbers, NULL as nothing.
SheetValue storedValue(const db::Value& field);
// A date field: a date when the stored text reads as one, the text as it is
// when it does not, nothing when it is NULL or empty.
SheetValue storedDate(const db::Value& field);
// A date field as the user reads it: "DD.MM.YYYY", the stored text when it is
// no date, "" for NULL.
QString dateText(const db::Value& field);

// Cells(row, column).Value = value; nothing leaves the cell as it is.
void put(office::Worksheet& sheet, int row, int column, const SheetValue& value);

} // namespace reports
