#pragma once

#include <QString>

namespace sys {

// A folder that only the user can enter, read or write (mode 0700): what
// lies in it cannot be read or swapped by another account between the
// moment the program puts it there and the moment it uses it.
class PrivateFolder {
public:
    // Makes the folder (and its parents) or takes the one that is there,
    // closing it to others. False, with the reason in `error`, when the
    // path is a link, not a folder, or another user's.
    static bool make(const QString& path, QString* error = nullptr);
};

} // namespace sys
