#pragma once

#include <QString>

namespace core {

// A small file beside the data file ("Tolvark.mdb.run") that says a run of
// the program has the data file open: set when start-up opens it, removed
// when the program ends normally. Found at start-up, it says that the last
// run ended otherwise (killed, crashed, the power lost), and the data file
// gets the full check. It stays when the run found the data file damaged, so
// that the next start checks the whole file and refuses it.
class RunMarker {
public:
    explicit RunMarker(const QString& dataFile);

    bool isSet() const;
    // False when it cannot be written (a read-only folder): start-up then
    // cannot tell how the last run ended and checks the whole file.
    bool set();
    void clear();
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

} // namespace core
