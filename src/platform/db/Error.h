#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// A failure of the data file. `code` is the engine's result code; `message`
// is the engine's description, fit to be shown after "Ошибка <code>".
class Error : public std::runtime_error {
public:
    Error(int code, const QString& message)
        : std::runtime_error(message.toStdString()), m_code(code), m_message(message) {}
    int code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    int m_code;
    QString m_message;
};

} // namespace db
