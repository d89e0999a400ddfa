#pragma once

#include "core/OfficeJob.h"
#include "platform/office/Picture.h"

#include <QString>

#include <vector>

namespace office {
class WordDocument;
}

namespace elements {

// The elements performed at a training in Word ("Карточка в Word" of the
// performed-elements page): the athlete's name and the section, the title
// with the training date, "Элементы" and one eight-column table of the
// elements as the page lists them, with their errors, reasons and remedies.
class PerformedDocument {
public:
    struct Row {
        office::Picture symbol;
        QString score;
        QString name;
        QString errors;
        QString reasons;
        QString remedy;
        office::Picture picture;
    };
    struct Values {
        QString athleteName;
        QString sectionName;
        QString dateText; // "15.03.2024"
        std::vector<Row> rows;
    };

    static QString title(const QString& dateText);
    static void write(office::WordDocument& document, const Values& values);
    static core::OfficeJob::Result run(const Values& values);
};

} // namespace elements
