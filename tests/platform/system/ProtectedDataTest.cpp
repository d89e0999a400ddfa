/*
 * Seals a text for a named purpose, opens it again, and checks that a changed purpose, sealed text
 * or key file yields nothing. Each test makes its TestEnv first, since the key file is expected
 * under that environment's home.
 */
#include "platform/system/ProtectedData.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using sys::ProtectedData;

namespace {

TEST(ProtectedData, SealsUnderAUserOnlyKeyAndOpensOnlyWhatItSealed) {
    testenv::TestEnv env;
    // Spaces at both ends and Cyrillic letters make trimming or a lossy encoding show up in the
    // round trip.
    const QString secret = QStringLiteral("  пароль Secret-1 ");
    const std::optional<QString> stored = ProtectedData::protect(secret, "mail");
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->startsWith(QLatin1String("v1:")));
    EXPECT_FALSE(stored->contains(QStringLiteral("Secret")));
    EXPECT_FALSE(stored->contains(QString::fromLatin1(secret.toUtf8().toBase64())));
    EXPECT_NE(*stored, ProtectedData::protect(secret, "mail").value()); // a fresh nonce each time
    EXPECT_EQ(ProtectedData::unprotect(*stored, "mail"), secret);
    EXPECT_EQ(ProtectedData::unprotect(ProtectedData::protect(QString(), "mail").value(), "mail"), QString());

    const QFileInfo key(ProtectedData::keyFilePath());
    EXPECT_TRUE(key.absoluteFilePath().startsWith(env.home()));
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() &
                  ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions());

    // Another purpose, an altered byte, plain text, another key: nothing.
    EXPECT_FALSE(ProtectedData::unprotect(*stored, "other"));
    QString altered = *stored;
    // Index 10 lies behind the three characters of "v1:", and swapping A for B, or anything else
    // for A, always changes it.
    altered[10] = altered[10] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(ProtectedData::unprotect(altered, "mail"));
    EXPECT_FALSE(ProtectedData::unprotect(secret, "mail"));
    EXPECT_FALSE(ProtectedData::unprotect(QStringLiteral("v1:"), "mail"));
    // This comes last: without its key the stored text can no longer be opened.
    ASSERT_TRUE(QFile::remove(key.absoluteFilePath()));
    EXPECT_FALSE(ProtectedData::unprotect(*stored, "mail"));
}

TEST(ProtectedData, NoKeyNoSeal) {
    testenv::TestEnv env;
    // A folder where the key file should be.
    const QString path = ProtectedData::keyFilePath();
    // The result is ignored because there may be no key file yet; one left there would make mkpath
    // fail.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(ProtectedData::protect(QStringLiteral("secret"), "mail"));
}

} // namespace
