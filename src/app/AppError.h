#pragma once

#include <QString>

#include <stdexcept>

namespace app {

// A failure of the program's own work outside the data file (a file that
// cannot be removed, a setting that does not convert), with the number and
// description the error message shows.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace app
