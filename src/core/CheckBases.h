#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace core {

// Bringing the data file up to a new program version. A new version ships its
// empty data file as "tmpTolvark.mdb"; when it lies beside "Tolvark.mdb", the
// rows of every table of the list are copied into it, field by field in field
// order (so a new version may only append fields), and it takes the data
// file's place.
//
// The user's data must survive whatever happens on the way:
// - the rows keep their IDs, so every key or reference that holds an ID
//   stays valid, and IDs once given out are not handed out again;
// - each table copied is emptied first, so rows the new file was shipped with
//   are not doubled;
// - the copy is made into a working file; the data file is replaced only when
//   every table has been copied, the old one is kept beside it as a backup
//   until the new one is in place, and an upgrade stopped at any point simply
//   runs again at the next start.
//
// Table missing in the old file: skipped (the new file keeps its rows). Table
// missing in the new file: skipped when the old one is empty, else an error,
// since its rows would be lost.

enum class UpgradeOutcome {
    Nothing,   // no upgrade file
    Installed, // the upgrade file became the data file (first installation)
    Upgraded,  // the data file was copied into the new layout and replaced
};

// The files the upgrade works with, all in the program's folder.
struct UpgradeFiles {
    explicit UpgradeFiles(const QString& folder);
    QString data;    // "Tolvark.mdb"
    QString upgrade; // "tmpTolvark.mdb", the new version's empty data file
    QString work;    // the copy being filled
    QString backup;  // the old data file while the new one is put in place
};

// Runs the upgrade over `tables`, in that order. A journal that a stopped
// program left beside the data file or the upgrade file is rolled back or
// discarded first, and a working file left by a stopped upgrade is removed. Throws db::Error (number and
// description) when it stops; the data file is then as it was, unless only
// the removal of the upgrade file failed: the data file is then the new one,
// and the next start repeats the upgrade without changing any row.
UpgradeOutcome upgradeDataFile(const QString& folder, const QStringList& tables);

// Start-up's upgrade over every table of the data file: reports a failure to
// the user as "Ошибка <number>, <description>" (critical icon) and returns
// nothing; start-up goes on either way.
std::optional<UpgradeOutcome> CheckBases(const QString& folder);
std::optional<UpgradeOutcome> CheckBases(const QString& folder, const QStringList& tables);

} // namespace core
