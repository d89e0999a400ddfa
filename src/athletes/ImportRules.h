#pragma once

#include "athletes/ImportMapping.h"
#include "athletes/ImportPreview.h"
#include "platform/db/Database.h"

#include <QString>

namespace athletes {

// PutInBase: the previewed rows become athletes of the current section, with
// the groups, coaches and bases the reference books lack. Checks first, then
// the whole import in one transaction: a failure leaves the data file as it
// was. An athlete already in the section asks whether to stop.
class ImportRules {
public:
    struct Target {
        QString sectionKey;
        QString sectionName;
        QString clubKey;
        bool active = false; // "Действующие (не рекомендуется)"
    };
    enum class Outcome { Refused, Loaded, Failed };
    struct Result {
        Outcome outcome = Outcome::Refused;
        int loaded = 0;
        bool focusChooseButton = false; // refused for want of a workbook
    };

    // Shows the refusal, the duplicate question, the failure or the final
    // count through ui::Prompt.
    static Result PutInBase(const db::Database& database, const Target& target, const QString& workbookPath,
                            const ImportMapping& mapping, const ImportPreview& preview);

    // Names as the import compares them: every letter folded, as COLLATE CI does.
    static QString fold(const QString& name);
};

} // namespace athletes
