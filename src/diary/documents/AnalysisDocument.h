#pragma once

#include "core/OfficeJob.h"
#include "platform/office/Picture.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace diary {

// The competition analysis in Word: the head, the period, the calendar as
// one table, then for every competition its table of kinds with scores,
// errors and reasons; with charts, the period's chart and each competition's
// chart by kind.
struct AnalysisValues {
    QString athlete;
    QString section;
    QDate from;
    QDate to;
    bool charts = false;
    std::vector<QStringList> calendar; // the calendar rows, in the list's order
    // The chart pictures, drawn while the document is built (with charts only).
    std::function<office::Picture()> periodChart;
    std::function<office::Picture(const QStringList& row)> kindChart;
};

class AnalysisDocument {
public:
    // `progress` gets 1 after the calendar's header row, 2 before the
    // analysis, and i + 2 after competition i.
    static void write(office::WordDocument& document, const AnalysisValues& values,
                      const std::function<void(int)>& progress = {});
    // Nothing happens for an empty calendar; the wait box counts N + 2 steps.
    static core::OfficeJob::Result run(const AnalysisValues& values);
    // Kinds whose name is not blank, 1 to 4.
    static std::vector<int> presentKinds(const QStringList& row);
};

} // namespace diary
