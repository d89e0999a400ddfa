#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace payments {

// What the payment register shows, as plain values: the title lines, the
// month columns and one row per athlete with what was paid for each month.
struct RegisterValues {
    struct Athlete {
        QString name;
        // One entry per month column: the amount paid in kopecks, or nothing
        // when the month has no row or its paid amount has no value.
        std::vector<std::optional<qint64>> paid;
    };

    QString section; // the section's name
    QString group;   // the filter lists' shown texts, "Все" when unfiltered
    QString coach;
    QString base;
    QString period;     // the period line
    QStringList months; // the month columns' labels, in order
    std::vector<Athlete> athletes;
};

} // namespace payments
