#pragma once

#include "core/OfficeJob.h"
#include "diary/elements/ElementWordLayout.h"

#include <QString>

#include <vector>

namespace office {
class WordDocument;
}

namespace elements {

// The element catalogue of the section in Word ("Элементы в Word" of the
// catalogue): the title "Справочник элементов", the section, then every
// element table of the catalogue's list, in list order, with a table of its
// elements (a table without elements keeps its header row). No step of it is
// repeated on a failure.
class CatalogueDocument {
public:
    struct Values {
        QString sectionName;
        std::vector<ElementWordLayout::Table> tables;
    };

    static QString title();
    static void write(office::WordDocument& document, const Values& values);
    static core::OfficeJob::Result run(const Values& values);
};

} // namespace elements
