/*
 * Looks up the values of a result row by position or name; a field that does not exist raises
 * db::Error with code -1.
 */
#include "platform/db/Record.h"

#include "platform/db/Error.h"

namespace db {

// Of two columns with the same name, the first is found.
int Record::indexOf(const QString& field) const {
    if (!m_names)
        return -1;
    for (int i = 0; i < m_names->size(); ++i)
        if (m_names->at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Value& Record::at(int i) const {
    if (i < 0 || i >= size())
        throw Error(-1, QStringLiteral("Нет поля с номером %1").arg(i));
    return m_values[static_cast<size_t>(i)];
}

const Value& Record::operator[](const QString& field) const {
    const int i = indexOf(field);
    if (i < 0)
        throw Error(-1, QStringLiteral("Нет поля %1").arg(field));
    // Relies on names and values being equally many.
    return m_values[static_cast<size_t>(i)];
}

} // namespace db
