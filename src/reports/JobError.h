#pragma once

#include <QString>

#include <stdexcept>

namespace reports {

// A failure of a document job with the number and description the program's
// messages show ("Ошибка " + number + "." + description). Builders throw it
// for what the data makes impossible (e.g. 6, an overflow); 521 and 1004
// inside OfficeJob::step() are retried or skipped as the job's variant says,
// and 32755 ends the job without a message.
class JobError : public std::runtime_error {
public:
    JobError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

} // namespace reports
