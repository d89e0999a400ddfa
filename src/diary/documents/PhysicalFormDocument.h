#pragma once

#include "core/OfficeJob.h"
#include "diary/PhysicalForm.h"
#include "platform/office/Picture.h"

#include <QString>

namespace diary {

// The physical form of one year in Word: the head, "Физическая форма", the
// year, the table of the twelve months as the page's boxes hold them, and the
// page's chart as a picture.
struct PhysicalFormValues {
    QString athlete;
    QString section;
    QString year;
    PhysicalForm::Year months;
    office::Picture chart;
};

class PhysicalFormDocument {
public:
    static QStringList monthNames();
    static void write(office::WordDocument& document, const PhysicalFormValues& values);
    // No wait box; failing steps are tried again.
    static core::OfficeJob::Result run(const PhysicalFormValues& values);
};

} // namespace diary
