#pragma once

#include <QString>

namespace db {
class Database;
}

namespace app {

// The data file through one run of the program: the upgrade before it is
// opened, the opening (the whole file read only when something may have
// damaged it since it was last seen whole), and the mark of a run that is
// cleared when the run ends normally.
class DataFileSession {
public:
    // The upgrade; it reports its own failure and the start-up goes on.
    void checkBases();
    // Opens the data file into `database`. False, after a message saying why,
    // when it cannot be opened: the program does not start over it.
    bool open(db::Database& database);
    // The run ended normally; a file found damaged during it keeps its mark,
    // so that the next start reads it whole and refuses it.
    void endRun(const db::Database& database);

private:
    bool m_upgraded = false; // the upgrade replaced or installed the data file
    QString m_markedFile;    // the data file whose run mark the start set
};

} // namespace app
