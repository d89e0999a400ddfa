#pragma once

#include "platform/system/Clock.h"
#include "platform/system/Keyring.h"
#include "platform/system/Shell.h"
#include "platform/ui/ScriptedPrompt.h"
#include "support/QtPrinters.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace testenv {

// Pins everything a test may depend on: a fresh program folder
// ($VELKORA_HOME), a settings file of its own, a scripted prompt, a recording
// shell, a keyring in memory (closed unless the test opens it, so that no
// test reaches the desktop's) and, when asked, a fixed "today". Restores it
// all when it ends.
class TestEnv {
public:
    TestEnv();
    ~TestEnv();
    TestEnv(const TestEnv&) = delete;
    TestEnv& operator=(const TestEnv&) = delete;

    QString home() const { return m_home.path(); }
    QString path(const QString& name) const { return m_home.filePath(name); }
    QString dataFile() const { return path(QStringLiteral("Tolvark.mdb")); }
    void fixToday(const QDate& day, const QTime& time = QTime(12, 0));

    ui::ScriptedPrompt prompt;
    sys::RecordingShell shell;
    sys::MemoryKeyring keyring{false};

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

} // namespace testenv
