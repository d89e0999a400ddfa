#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <variant>

namespace db {

// One field value as the data file holds it. NULL and empty text are different
// values: a field that was never filled is not the same as one cleared to "".
class Value {
public:
    enum class Type { Null, Integer, Real, Text, Blob };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(long v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(long long v) : m_data(static_cast<std::int64_t>(v)) {}
    Value(bool v) : m_data(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : m_data(v) {}
    Value(const QString& v) : m_data(v) {}
    Value(const char* utf8) : m_data(QString::fromUtf8(utf8)) {}
    Value(const QByteArray& blob) : m_data(blob) {}

    static Value fromVariant(const QVariant& v);

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions follow the engine's loose typing: a number asked for as text
    // is its decimal form, NULL is 0 or "".
    std::int64_t toInt() const;
    double toDouble() const;
    bool toBool() const { return toInt() != 0; }
    QString toString() const;
    QByteArray toBlob() const;
    QVariant toVariant() const;

    bool operator==(const Value& other) const { return m_data == other.m_data; }

private:
    std::variant<std::monostate, std::int64_t, double, QString, QByteArray> m_data;
};

} // namespace db
