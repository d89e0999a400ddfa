#pragma once

#include <QString>

namespace sys {

// The program's folder: where the data file, the upgrade file and the updater
// live. $VELKORA_HOME, when set, names another folder (tests always set it).
QString programFolder();
QString dataFilePath();    // programFolder() + "/Tolvark.mdb"
QString upgradeFilePath(); // programFolder() + "/tmpTolvark.mdb"
// The folder of the user's settings file (~/.config/Velkora), where the
// program keeps what is the user's alone: the key file, the update folder.
QString userFolder();

} // namespace sys
