/*
 * Converts a field value to and from Qt and C++ types. Each conversion switches on the type held
 * and falls back to zero, empty or an invalid QVariant where there is no sensible answer, so none
 * of them reports an error. A caller that must tell NULL from 0 or "" has to ask isNull() first.
 */
#include "platform/db/Value.h"

namespace db {

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        // The data file has no boolean type, so true is kept as the integer 1.
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return Value(static_cast<long long>(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::QByteArray:
        return Value(v.toByteArray());
    default:
        // Other types are kept as their text form, a QDate as "2024-01-31" for example.
        return Value(v.toString());
    }
}

std::int64_t Value::toInt() const {
    switch (type()) {
    case Type::Integer:
        return std::get<std::int64_t>(m_data);
    case Type::Real:
        // Drops the fraction: -2.7 gives -2.
        return static_cast<std::int64_t>(std::get<double>(m_data));
    case Type::Text:
        // The whole trimmed text must be an integer: " 42 " gives 42, but "12.5" gives 0.
        return std::get<QString>(m_data).trimmed().toLongLong();
    default:
        return 0;
    }
}

double Value::toDouble() const {
    switch (type()) {
    case Type::Integer:
        return static_cast<double>(std::get<std::int64_t>(m_data));
    case Type::Real:
        return std::get<double>(m_data);
    case Type::Text:
        // Expects a decimal point whatever the user's locale; "1,5" gives 0.
        return std::get<QString>(m_data).trimmed().toDouble();
    default:
        return 0.0;
    }
}

QString Value::toString() const {
    switch (type()) {
    case Type::Integer:
        return QString::number(std::get<std::int64_t>(m_data));
    case Type::Real:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3", and 2.0 reads "2".
        return QString::number(std::get<double>(m_data), 'g', 15);
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::Blob:
        return QString::fromUtf8(std::get<QByteArray>(m_data));
    default:
        return {};
    }
}

QByteArray Value::toBlob() const {
    switch (type()) {
    case Type::Blob:
        return std::get<QByteArray>(m_data);
    case Type::Text:
        return std::get<QString>(m_data).toUtf8();
    default:
        return {};
    }
}

QVariant Value::toVariant() const {
    switch (type()) {
    case Type::Integer:
        return QVariant::fromValue(static_cast<qlonglong>(std::get<std::int64_t>(m_data)));
    case Type::Real:
        return std::get<double>(m_data);
    case Type::Text:
        return std::get<QString>(m_data);
    case Type::Blob:
        return std::get<QByteArray>(m_data);
    default:
        // An invalid QVariant, which fromVariant() turns back into NULL.
        return {};
    }
}

} // namespace db
