#pragma once

#include "core/OfficeJob.h"
#include "diary/elements/ElementWordLayout.h"

#include <QString>

#include <vector>

namespace office {
class WordDocument;
}

namespace elements {

// The athlete's element set in Word ("Карточка в Word" of the element-set
// page): the athlete's name and the section, the kind line ("Исполняемые
// элементы" or "Желаемые элементы"), then one table for each element table of
// the section that holds elements of that kind, in the order of the page's
// table list.
class ElementSetDocument {
public:
    struct Values {
        QString athleteName;
        QString sectionName;
        QString kindText; // the kind list's text
        std::vector<ElementWordLayout::Table> tables;
    };

    static void write(office::WordDocument& document, const Values& values);
    static core::OfficeJob::Result run(const Values& values);
};

} // namespace elements
