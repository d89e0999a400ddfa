#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace athletes {

// The reference-book names that the card's and the new-athlete window's
// lists offer: every named entry (shown or not), in the order the lists keep.
class ReferenceLists {
public:
    static QStringList basesByIndex(const db::Database& database);
    static QStringList basesByName(const db::Database& database);
    static QStringList groups(const db::Database& database, const QString& sectionKey);
    static QStringList coaches(const db::Database& database, const QString& sectionKey);
    static QStringList grades(const db::Database& database); // from the lowest up
    static QStringList orderKinds(const db::Database& database);
};

} // namespace athletes
