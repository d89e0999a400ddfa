#pragma once

#include <QString>
#include <QStringList>

namespace bench {

// The athlete list of a section as the main window shows it: the IDs as
// text, in the Russian order of the names.
QStringList listedAthletes(const QString& dataFile, const QString& sectionKey);

// Gives the first `count` of those athletes a photo each, as the card stores
// them (a bitmap of the photo frame's size, different for every athlete).
void addPhotos(const QString& dataFile, const QStringList& ids, int count);

} // namespace bench
