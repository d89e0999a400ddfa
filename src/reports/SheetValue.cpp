/*
 * Converts database fields into cell values or display texts, and writes cell values to a sheet by
 * the type they hold.
 */
#include "reports/SheetValue.h"

#include "core/DateText.h"
#include "platform/db/Value.h"
#include "platform/office/Worksheet.h"

namespace reports {

SheetValue storedValue(const db::Value& field) {
    switch (field.type()) {
    case db::Value::Type::Integer:
    case db::Value::Type::Real:
        return field.toDouble();
    case db::Value::Type::Text:
        return field.toString();
    // A blob has no cell form, so it leaves the cell empty just as NULL does.
    case db::Value::Type::Null:
    case db::Value::Type::Blob:
        break;
    }
    return {};
}

// Keeps a readable date as a QDate, so that put can write a real date cell; dateText gives the
// same date as text.
SheetValue storedDate(const db::Value& field) {
    if (field.isNull())
        return {};
    const QString text = field.toString();
    if (text.isEmpty())
        return {};
    const QDate date = core::DateText::fromStored(text);
    if (date.isValid())
        return date;
    return text;
}

QString dateText(const db::Value& field) {
    if (field.isNull())
        return {};
    const QString text = field.toString();
    // Text that does not parse comes back unchanged, so an entry such as "весной" still reaches
    // the reader.
    const QDate date = core::DateText::fromStored(text);
    return date.isValid() ? core::DateText::toDisplay(date) : text;
}

void put(office::Worksheet& sheet, int row, int column, const SheetValue& value) {
    if (const auto* text = std::get_if<QString>(&value))
        sheet.setText(row, column, *text);
    else if (const auto* date = std::get_if<QDate>(&value))
        sheet.setDate(row, column, *date);
    else if (const auto* number = std::get_if<double>(&value))
        sheet.setNumber(row, column, *number);
}

} // namespace reports
