#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace db {

// One row of a result: its values by position and by field name. Field names
// are matched without regard to case, as the engine does.
class Record {
public:
    Record() = default;
    Record(std::shared_ptr<const QStringList> names, std::vector<Value> values)
        : m_names(std::move(names)), m_values(std::move(values)) {}

    int size() const { return static_cast<int>(m_values.size()); }
    bool contains(const QString& field) const { return indexOf(field) >= 0; }
    int indexOf(const QString& field) const;
    QString fieldName(int i) const { return m_names ? m_names->value(i) : QString(); }

    const Value& at(int i) const;
    // Throws db::Error for an unknown field: a misspelt name is a program fault.
    const Value& operator[](const QString& field) const;
    const Value& operator[](const char* field) const { return (*this)[QString::fromLatin1(field)]; }
    const Value& operator[](int i) const { return at(i); }

    QString text(const QString& field) const { return (*this)[field].toString(); }
    const std::vector<Value>& values() const { return m_values; }
    void set(int i, Value v) { m_values.at(static_cast<size_t>(i)) = std::move(v); }

private:
    std::shared_ptr<const QStringList> m_names;
    std::vector<Value> m_values;
};

} // namespace db
