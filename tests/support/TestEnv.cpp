#include "support/TestEnv.h"

#include <QDir>
#include <QSettings>

namespace testenv {

// A short name: windows show paths into the folder, and a test that checks
// that none is cut should see one of a user's usual length.
TestEnv::TestEnv()
    : m_home(QDir::tempPath() + QStringLiteral("/XXXXXX")), m_oldHome(qgetenv("VELKORA_HOME")) {
    qputenv("VELKORA_HOME", m_home.path().toUtf8());
    // Settings go to an INI file inside the temporary folder.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    // QSettings(organisation, application) keeps the native format whatever
    // the default; on Unix that is a file too, so it moves along.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    sys::Shell::install(&shell);
    sys::Keyring::install(&keyring);
}

TestEnv::~TestEnv() {
    sys::Shell::install(nullptr);
    sys::Keyring::install(nullptr);
    sys::Clock::setFixed(QDateTime());
    if (m_oldHome.isEmpty())
        qunsetenv("VELKORA_HOME");
    else
        qputenv("VELKORA_HOME", m_oldHome);
}

void TestEnv::fixToday(const QDate& day, const QTime& time) {
    sys::Clock::setFixed(QDateTime(day, time));
}

} // namespace testenv
