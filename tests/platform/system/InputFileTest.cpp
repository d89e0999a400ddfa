#include "platform/system/InputFile.h"
#include "platform/system/NumberedError.h"
#include "support/DamagedFile.h"
#include "support/HostileFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using sys::InputFile;

namespace {

// Only a regular file is opened; everything else is refused at once, with a
// Russian sentence that names it. A FIFO, opened as a file, would wait for a
// writer for good: nobody writes to x.txt, so the test ends only if the FIFO
// (and the link to it) is refused without waiting for one.
TEST(InputFile, OpensRegularFilesAndRefusesTheRestAtOnce) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    testenv::writeFile(at("заметки.txt"), "текст");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dir.txt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("x.txt")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("x.txt"), at("link.bmp")));
    ASSERT_TRUE(QFile::link(at("loop.docx"), at("loop2.docx")));
    ASSERT_TRUE(QFile::link(at("loop2.docx"), at("loop.docx")));
    testenv::writeFile(at("secret.txt"), "тайна");
    QFile::setPermissions(at("secret.txt"), QFileDevice::WriteOwner);

    struct Case {
        QString path;
        InputFile::Refusal refusal;
        int number;
        QString message;
    };
    const Case cases[] = {
        {at("заметки.txt"), InputFile::Refusal::None, 75, {}},
        {at("нет.txt"), InputFile::Refusal::Missing, 53, "Файл «нет.txt» не найден."},
        {at("dir.txt"), InputFile::Refusal::Folder, 75, "«dir.txt» — это папка, а не файл."},
        {at("dir.txt") + "/", InputFile::Refusal::Folder, 75, "«dir.txt» — это папка, а не файл."},
        {at("x.txt"), InputFile::Refusal::NotRegular, 75,
         "«x.txt» — не обычный файл (а канал, устройство или сокет), его нельзя открыть."},
        {at("link.bmp"), InputFile::Refusal::NotRegular, 75,
         "«link.bmp» — не обычный файл (а канал, устройство или сокет), его нельзя открыть."},
        {"/dev/zero", InputFile::Refusal::NotRegular, 75,
         "«zero» — не обычный файл (а канал, устройство или сокет), его нельзя открыть."},
        {at("secret.txt"), InputFile::Refusal::Denied, 70, "Нет доступа к файлу «secret.txt»."},
        {at("loop.docx"), InputFile::Refusal::LinkLoop, 75,
         "Файл «loop.docx» нельзя прочитать: это ссылка, которая через другие ссылки ведёт сама на себя."},
    };
    testenv::WithoutAdminRights asUser; // so that root, too, may not read what it may not
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile file;
        EXPECT_EQ(InputFile::open(file, c.path), c.refusal);
        EXPECT_EQ(InputFile::message(c.refusal, c.path), c.message);
        EXPECT_EQ(file.isOpen(), c.refusal == InputFile::Refusal::None);
        if (c.refusal == InputFile::Refusal::None) {
            EXPECT_EQ(file.readAll(), QByteArray("текст"));
            EXPECT_EQ(file.size(), QByteArray("текст").size());
            continue;
        }
        EXPECT_EQ(InputFile::number(c.refusal), c.number);
        try {
            InputFile::openOrThrow(file, c.path);
            ADD_FAILURE() << "opened";
        } catch (const sys::NumberedError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(e.description(), c.message);
        }
    }
}

} // namespace
