// Files made to hurt the readers of what the user picks: the diary's text
// pages, the element editor's pictures and the documents' pictures, and the
// same pictures stored in the data file, as the card, the club card and the
// element grid show them. Each is read in a child process under a cap on its
// memory, and must be refused, or read, within two seconds and 200 MB (the
// picture helper's too), with what the user would be told.
#include "support/HostileFiles.h"
#include "diary/DiaryFile.h"
#include "diary/elements/ElementPicture.h"
#include "diary/elements/ImageFit.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Picture.h"
#include "platform/system/NumberedError.h"
#include "support/BoundedChild.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QByteArray kDocumentHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/"
    "main\"><w:body><w:p>";
const QByteArray kDocumentTail = "</w:p></w:body></w:document>";

// `piece` repeated to about a megabyte.
QByteArray megabyteOf(const QByteArray& piece) {
    return piece.repeated((1 << 20) / piece.size());
}

// What the diary page's load tells, as the page's message box shows it.
QString loadIntoPage(const QString& path) {
    try {
        return QStringLiteral("прочитано знаков: %1").arg(diary::DiaryFile::read(path).size());
    } catch (const sys::NumberedError& e) {
        return QStringLiteral("Ошибка %1, %2").arg(e.number()).arg(e.description());
    }
}

// What the element editor tells, or the size it shows the picture at.
QString loadElementPicture(const QString& path) {
    const auto read = elements::ElementPicture::fromFile(path, elements::ImageFit::box(1));
    if (read.failure != elements::ElementPicture::Failure::None)
        return ui::BoundedImageReader::errorMessage(read);
    return QStringLiteral("%1x%2").arg(read.picture.width()).arg(read.picture.height());
}

QString sizeOf(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The picture of a Word document: its pixel size, or the refusal.
QString documentPicture(const QString& path) {
    try {
        return sizeOf(office::Picture::fromFile(path).pixelSize());
    } catch (const office::Error& e) {
        return e.message();
    }
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's bytes as a stored picture shown in a window: the size it is
// shown at, or none.
QString storedPicture(const QString& path) {
    const QImage picture = elements::ElementPicture::fromStored(bytesOf(path), elements::ImageFit::box(1));
    return picture.isNull() ? QStringLiteral("нет рисунка") : sizeOf(picture.size());
}

// The file's bytes as a stored picture put into a Word document.
QString storedDocumentPicture(const QString& path) {
    try {
        return sizeOf(office::Picture::fromData(bytesOf(path)).pixelSize());
    } catch (const office::Error& e) {
        return e.message();
    }
}

TEST(HostileFiles, AreRefusedOrReadWithinTwoSecondsAnd200MB) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };

    // 1 GiB of text in runs, about 1 MB packed.
    testenv::writeRepeatedZip(at("big.docx"), "word/document.xml", kDocumentHead,
                              megabyteOf("<w:r><w:t>Растяжка, прыжки, равновесие. </w:t></w:r>"), 1024,
                              kDocumentTail);
    // Nested 18 million levels deep (54 MB of XML).
    testenv::writeRepeatedZip(at("deep.docx"), "word/document.xml", kDocumentHead, megabyteOf("<w:r>"), 54,
                              {});
    // 100 MB of character references: 14 million characters.
    testenv::writeRepeatedZip(at("refs.docx"), "word/document.xml", kDocumentHead + "<w:r><w:t>",
                              megabyteOf("&#1046;"), 100, "</w:t></w:r>" + kDocumentTail);
    {
        QFile big(at("big.txt")); // sparse: 500 MB that take no room
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(500LL << 20));
    }
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("x.txt")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("x.bmp")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dir.txt")));
    const QByteArray bomb = testenv::pngBomb();
    ASSERT_EQ(bomb.size(), 277);
    testenv::writeFile(at("bomb.png"), bomb);
    testenv::writeFile(at("bomb.jpg"), testenv::progressiveJpegBomb());
    testenv::writeGreyPng(at("scan.png"), 20000, 12000);
    testenv::writeFile(at("frames.jpg"), testenv::jpegWithTwoFrames());
    testenv::writeFile(at("cut.jpg"), testenv::jpegCutInItsHeader());
    const QByteArray text = testenv::pngWithHugeText();
    ASSERT_EQ(text.size(), 44);
    testenv::writeFile(at("text.png"), text);
    testenv::writeFile(at("scans.jpg"), testenv::progressiveJpegScans(2000, 3000));

    const QString notRegular =
        QStringLiteral("не обычный файл (а канал, устройство или сокет), его нельзя открыть.");
    struct Case {
        const char* file;
        QString (*read)(const QString&);
        QString expected;
    };
    const Case cases[] = {
        {"big.docx", loadIntoPage,
         "Ошибка 75, Документ Word «big.docx» слишком велик для загрузки: его текст с разметкой занимает "
         "больше "
         "128 МБ."},
        {"deep.docx", loadIntoPage,
         "Ошибка 75, Документ Word «deep.docx» повреждён: его разметка вложена глубже 512 уровней."},
        {"refs.docx", loadIntoPage,
         "Ошибка 75, Документ Word «refs.docx» слишком велик для загрузки: в нём больше 5000000 знаков "
         "текста."},
        {"big.txt", loadIntoPage,
         "Ошибка 75, Текстовый файл «big.txt» слишком велик для загрузки: 500 МБ, а загрузить можно не "
         "больше 20 "
         "МБ."},
        {"x.txt", loadIntoPage, "Ошибка 75, «x.txt» — " + notRegular},
        {"x.bmp", loadElementPicture, "Ошибка 75, «x.bmp» — " + notRegular},
        {"dir.txt", loadIntoPage, "Ошибка 75, «dir.txt» — это папка, а не файл."},
        // Read at a document's size within the 200 MB this test allows, its
        // sums run out of memory: the helper says so.
        {"bomb.png", documentPicture,
         "Файл «bomb.png» слишком велик (12600 × 12600 пикселей): программе не хватает памяти, чтобы его "
         "прочитать. Уменьшите рисунок в графическом "
         "редакторе и загрузите его ещё раз."},
        {"bomb.png", storedPicture, "нет рисунка"},
        {"bomb.jpg", documentPicture,
         "Файл «bomb.jpg» слишком велик (15000 × 15000 пикселей): программе не хватает памяти, чтобы его "
         "прочитать. Уменьшите рисунок в графическом "
         "редакторе и загрузите его ещё раз."},
        {"bomb.jpg", storedPicture, "нет рисунка"},
        // Their decoder reports a pixel format it never set.
        {"frames.jpg", loadElementPicture, "Ошибка 481, недопустимый формат изображения."},
        {"frames.jpg", storedPicture, "нет рисунка"},
        {"cut.jpg", documentPicture,
         "Файл «cut.jpg» не является рисунком или повреждён (допустимы рисунки BMP, JPG, GIF, TIF и PNG)."},
        {"cut.jpg", storedPicture, "нет рисунка"},
        // libpng would allocate the 2 GB its text chunk declares.
        {"text.png", loadElementPicture, "Ошибка 481, недопустимый формат изображения."},
        {"text.png", storedPicture, "нет рисунка"},
        // 3,000 scans, each a pass of the decoder over 4 megapixels.
        {"scans.jpg", documentPicture,
         "Файл «scans.jpg» слишком велик (2000 × 2000 пикселей): программе не хватает памяти, чтобы его "
         "прочитать. Уменьшите рисунок в графическом "
         "редакторе и загрузите его ещё раз."},
        {"scans.jpg", storedDocumentPicture,
         "Сохранённый рисунок слишком велик (2000 × 2000 пикселей): программе не хватает памяти, чтобы его "
         "прочитать. Уменьшите рисунок в графическом "
         "редакторе и загрузите его ещё раз."},
        // A valid scan under the 250-megapixel limit loads, decoded at the
        // size it is shown or kept at.
        {"scan.png", loadElementPicture, "157x94"},
        {"scan.png", documentPicture, "4000x2400"},
        {"scan.png", storedPicture, "157x94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = dir.filePath(QString::fromUtf8(c.file));
        EXPECT_EXIT(boundedchild::run([&] { return c.read(path); }, c.expected, 2000, 200),
                    ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
