#include "platform/system/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using sys::PrivateFolder;

namespace {

QFile::Permissions othersMay(const QString& path) {
    return QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
}

TEST(PrivateFolder, MakesOrClosesTheFolderAndRefusesWhatIsNoFolderOfTheUsers) {
    QTemporaryDir home;
    // Made with its parents, closed to others.
    const QString made = home.filePath(QStringLiteral("a/b/update"));
    ASSERT_TRUE(PrivateFolder::make(made));
    EXPECT_TRUE(QFileInfo(made).isDir());
    EXPECT_EQ(othersMay(made), QFile::Permissions());
    // One that others could enter or write is closed to them.
    const QString open = home.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_TRUE(QFile::setPermissions(open, QFile::Permissions(0x7777)));
    ASSERT_TRUE(PrivateFolder::make(open));
    EXPECT_EQ(othersMay(open), QFile::Permissions());
    // A link (to a folder someone else could control) and a file are refused.
    const QString link = home.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(open, link));
    QString error;
    EXPECT_FALSE(PrivateFolder::make(link, &error));
    EXPECT_TRUE(error.contains(link)) << error.toStdString();
    const QString file = home.filePath(QStringLiteral("file"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(PrivateFolder::make(file));
}

} // namespace
