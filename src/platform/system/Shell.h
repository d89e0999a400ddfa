#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace sys {

// Opens a file or a web address with the user's default application, or a
// folder in the file manager. Tests install a RecordingShell instead.
class Shell {
public:
    virtual ~Shell() = default;
    // Returns false when nothing could open it.
    virtual bool open(const QString& fileOrUrl) = 0;
    virtual bool openFolder(const QString& folder) = 0;

    static Shell& current();
    // Installs a shell for the life of the program or of a test; nullptr
    // brings back the desktop one. The caller keeps ownership.
    static void install(Shell* shell);
};

class DesktopShell : public Shell {
public:
    bool open(const QString& fileOrUrl) override;
    bool openFolder(const QString& folder) override;
};

class RecordingShell : public Shell {
public:
    bool open(const QString& fileOrUrl) override;
    bool openFolder(const QString& folder) override;
    QStringList opened;
    QStringList folders;
    bool succeed = true;
};

// The program's name for Shell::current().open().
inline bool OpenWithShell(const QString& fileOrUrl) {
    return Shell::current().open(fileOrUrl);
}

} // namespace sys
