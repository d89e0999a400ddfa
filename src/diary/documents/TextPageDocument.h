#pragma once

#include "core/OfficeJob.h"

#include <QString>

namespace diary {

// One diary text page in Word: the head, the page's title and its text as
// the page shows it, saved or not.
struct TextPageValues {
    QString athlete;
    QString section;
    QString title;
    QString text;
};

class TextPageDocument {
public:
    static void write(office::WordDocument& document, const TextPageValues& values);
    // No wait box; failing steps are tried again.
    static core::OfficeJob::Result run(const TextPageValues& values);
};

} // namespace diary
