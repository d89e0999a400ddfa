#pragma once

#include <QString>

#include <stdexcept>

namespace office {

// A document that cannot be made, written or read. The message is a whole
// sentence in Russian, fit to be shown to the user as it stands.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace office
