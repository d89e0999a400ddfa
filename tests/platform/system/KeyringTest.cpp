#include "platform/system/Keyring.h"
#include "support/ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sys::DesktopKeyring;
using testenv::ScopedEnvironment;

namespace {

// A build machine: no session bus named, none in the runtime folder. The
// keyring says so at once and asks nothing.
TEST(DesktopKeyring, WithoutASessionBusItIsNotThereAndSaysSoAtOnce) {
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    environment.withoutSessionBus(runtime.path());
    DesktopKeyring keyring;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(DesktopKeyring::sessionBus());
    EXPECT_FALSE(keyring.available());
    EXPECT_FALSE(keyring.store(QStringLiteral("test/key"), QStringLiteral("secret")));
    EXPECT_FALSE(keyring.read(QStringLiteral("test/key")));
    EXPECT_LT(clock.elapsed(), 200);
}

// A session bus that is named but not there: the first attempt fails
// quickly, and the keyring is not asked again.
TEST(DesktopKeyring, ABusThatIsNotThereFailsQuicklyOnce) {
    QTemporaryDir runtime;
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS",
                    "unix:path=" + runtime.filePath(QStringLiteral("no-bus")).toUtf8());
    DesktopKeyring keyring(5000);
    ASSERT_TRUE(keyring.available());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(keyring.store(QStringLiteral("test/key"), QStringLiteral("secret")));
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(keyring.available());
    EXPECT_FALSE(keyring.read(QStringLiteral("test/key")));
}

} // namespace
