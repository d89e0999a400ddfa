#pragma once

#include <QString>

namespace core {

// What start-up tells the user when the data file at `path` cannot be opened
// or created: what is wrong (another program has it, the folder takes no new
// file, no room on the disk, the file is damaged or is no data file) and
// what to do, then the error's number. Looks at the file and its folder to
// tell a folder that takes no file from a file that cannot be reached.
QString openFailureText(const QString& path, int number, const QString& description);

// The warning for a data file that could be opened for reading only.
QString readOnlyWarningText(const QString& path);

} // namespace core
