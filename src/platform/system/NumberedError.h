#pragma once

#include <QString>

#include <stdexcept>

namespace sys {

// A failure that the user sees as "Ошибка " + number + separator +
// description, the way the program has always reported its errors.
class NumberedError : public std::runtime_error {
public:
    NumberedError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace sys
