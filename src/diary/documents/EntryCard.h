#pragma once

#include "core/OfficeJob.h"
#include "diary/DatedTable.h"

#include <QString>
#include <QStringList>

namespace diary {

// The Word card of one dated entry (a training or an apparatus preparation)
// as its grid row shows it: the head, the title with the date, and a table
// that pairs each label with the entry's text.
struct EntryCardValues {
    QString athlete;
    QString section;
    QString date;
    QStringList texts; // the grid's text columns, in order
};

class EntryCard {
public:
    static void write(office::WordDocument& document, const DatedTable& table, const EntryCardValues& values);
    // No wait box; failing steps are tried again.
    static core::OfficeJob::Result run(const DatedTable& table, const EntryCardValues& values);
};

} // namespace diary
