#include "platform/system/Keyring.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sys::DesktopKeyring;
using testenv::ScopedEnvironment;

namespace {

// The names of this process's threads. A D-Bus connection, Qt's or GLib's,
// starts a thread of its own when it is first tried.
QStringList threads() {
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromUtf8(comm.readAll().trimmed());
    }
    return names;
}

// A build machine: no session bus named, none in the runtime folder. The
// keyring says so at once and asks nothing: no connection is tried, so no
// thread is started for one.
TEST(DesktopKeyring, WithoutASessionBusItIsNotThereAndSaysSoAtOnce) {
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    environment.withoutSessionBus(runtime.path());
    DesktopKeyring keyring;
    const QStringList before = threads();
    ASSERT_FALSE(before.isEmpty()) << "no threads in /proc/self/task";
    EXPECT_FALSE(DesktopKeyring::sessionBus());
    EXPECT_FALSE(keyring.available());
    EXPECT_FALSE(keyring.store(QStringLiteral("test/key"), QStringLiteral("secret")));
    EXPECT_FALSE(keyring.read(QStringLiteral("test/key")));
    QStringList started = threads();
    for (const QString& name : before)
        started.removeOne(name);
    EXPECT_EQ(started, QStringList{}) << "a connection was tried";
}

// A session bus that is named but not there: the first attempt fails
// quickly, and the keyring is not asked again. The keyring would wait a day
// for an answer, so only the refused connection ends the attempt.
TEST(DesktopKeyring, ABusThatIsNotThereFailsQuicklyOnce) {
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS",
                    "unix:path=" + runtime.filePath(QStringLiteral("no-bus")).toUtf8());
    DesktopKeyring keyring(24 * 60 * 60 * 1000);
    ASSERT_TRUE(keyring.available());
    EXPECT_FALSE(keyring.store(QStringLiteral("test/key"), QStringLiteral("secret")));
    EXPECT_FALSE(keyring.available());
    EXPECT_FALSE(keyring.read(QStringLiteral("test/key")));
}

} // namespace
