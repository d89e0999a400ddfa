#include "athletes/PhotoBox.h"
#include "athletes/PhotoFit.h"
#include "athletes/PhotoReader.h"
#include "core/MainState.h"
#include "platform/ui/PictureProcess.h"
#include "support/HostileFiles.h"
#include "support/PhonePictures.h"
#include "support/StopTheWait.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtEndian>

#include <gtest/gtest.h>

using athletes::PhotoBox;
using athletes::PhotoFit;
using athletes::PhotoReader;

namespace {

class PhotoBoxTest : public ::testing::Test {
protected:
    // 200 x 100 pixels: red on the left, blue on the right.
    QString writePicture(const QString& name, const char* format) {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                image.setPixelColor(x, y, Qt::blue);
        const QString path = env.path(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    testenv::TestEnv env;
    MainState state;
    PhotoBox box{state, [] { return true; }};
};

TEST(PhotoFitRule, FillsOneDirectionAndCentresTheOther) {
    struct Case {
        QSize picture;
        QRectF expected;
    };
    for (const Case& c :
         {Case{{200, 100}, {0, 393.75, 1335, 667.5}}, Case{{100, 200}, {303.75, 0, 727.5, 1455}},
          Case{{1335, 1455}, {0, 0, 1335, 1455}}, Case{{}, {0, 0, 1320, 1455}}}) {
        const QRectF r = PhotoFit::box(c.picture);
        EXPECT_NEAR(r.x(), c.expected.x(), 1e-3);
        EXPECT_NEAR(r.y(), c.expected.y(), 1e-3);
        EXPECT_NEAR(r.width(), c.expected.width(), 1e-3);
        EXPECT_NEAR(r.height(), c.expected.height(), 1e-3);
    }
}

TEST_F(PhotoBoxTest, LoadStoreAndShowAgainKeepThePicture) {
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("tiff"));
    EXPECT_TRUE(box.Image4->isVisibleTo(&box));
    env.prompt.answer(writePicture("фото.tif", "TIFF"));
    box.Command1[0]->click();
    EXPECT_EQ(env.prompt.last().detail, "Файлы изображения (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)");
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_TRUE(state.CardChanged);
    EXPECT_TRUE(box.PhotoChanged);
    EXPECT_FALSE(box.Image4->isVisibleTo(&box));
    EXPECT_EQ(box.Image2->geometry(), QRect(0, 26, 89, 45));

    // Save as right after loading: the picture as the card keeps it, read
    // at the size its frame shows it at.
    const QString own = env.path("own.bmp");
    env.prompt.answer(own);
    box.mnuSavePhotoAs_Click();
    EXPECT_EQ(QImage(own).size(), QSize(89, 45));

    // The card save stores it at its shown size; the card fill shows it again.
    const auto stored = box.storedBitmap();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->startsWith("BM"));
    EXPECT_EQ(state.W1, 1335);
    EXPECT_EQ(state.H1, 675);
    PhotoBox card(state, [] { return true; });
    card.showStored(*stored);
    ASSERT_TRUE(card.hasPhoto());
    EXPECT_EQ(card.picture().size(), QSize(89, 45));
    EXPECT_EQ(card.picture().pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(card.picture().pixelColor(80, 20), QColor(Qt::blue));
    EXPECT_EQ(card.Image2->geometry(), box.Image2->geometry());
    const QString shown = env.path("shown.bmp");
    env.prompt.answer(shown);
    card.mnuSavePhotoAs_Click();
    EXPECT_EQ(QImage(shown).size(), QSize(89, 45));

    // An empty field shows the placeholder.
    card.showStored({});
    EXPECT_FALSE(card.hasPhoto());
    EXPECT_TRUE(card.Image4->isVisibleTo(&card));
}

// A PNG photo is picked like any other; "Сохранить фото как" under a name
// typed without an extension writes a bitmap that other programs know as one.
TEST_F(PhotoBoxTest, APngLoadsAndABareNameIsSavedAsABitmapFile) {
    env.prompt.answer(writePicture("фото.png", "PNG"));
    box.OpenPicture();
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_EQ(box.picture().size(), QSize(89, 45));

    struct Case {
        const char* typed;
        const char* written;
    };
    for (const Case& c :
         {Case{"копия", "копия.bmp"}, Case{"копия.bmp", "копия.bmp"}, Case{"копия.BMP", "копия.BMP"},
          Case{"архив.2025/снимок", "архив.2025/снимок.bmp"}}) {
        SCOPED_TRACE(c.typed);
        const QString typed = env.path(QString::fromUtf8(c.typed)),
                      written = env.path(QString::fromUtf8(c.written));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(typed).path()));
        env.prompt.answer(typed);
        box.mnuSavePhotoAs_Click();
        QImageReader saved(written);
        EXPECT_EQ(saved.format(), QByteArray("bmp"));
        EXPECT_EQ(saved.size(), QSize(89, 45));
        if (typed != written) {
            EXPECT_FALSE(QFileInfo::exists(typed));
        }
        QFile::remove(written);
    }
}

TEST_F(PhotoBoxTest, ANonPictureOrACancelChangesNothing) {
    env.prompt.answer(writePicture("a.bmp", "BMP"));
    box.OpenPicture();
    box.PhotoChanged = false;
    state.CardChanged = false;
    QFile fake(env.path("не фото.jpg"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture at all");
    fake.close();
    env.prompt.answer(fake.fileName()).answer(ui::ScriptedPrompt::Cancel{});
    box.OpenPicture();
    EXPECT_EQ(env.prompt.last().text, "Ошибка 481, недопустимый формат изображения.");
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    box.OpenPicture();
    EXPECT_EQ(box.picture().size(), QSize(89, 45));
    EXPECT_FALSE(box.PhotoChanged || state.CardChanged);

    // Save as on a folder that does not exist is reported, not fatal.
    env.prompt.answer(env.path("нет/такой/папки.bmp"));
    box.mnuSavePhotoAs_Click();
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 75, "));
}

// A load the user stops in the wait box leaves the card as it was, and says
// nothing.
TEST_F(PhotoBoxTest, AStoppedLoadLeavesThePhotoAsItWas) {
    env.prompt.answer(writePicture("a.bmp", "BMP"));
    box.OpenPicture();
    ASSERT_TRUE(box.hasPhoto());
    box.PhotoChanged = false;
    state.CardChanged = false;
    const QImage before = box.picture();
    const QStringList said = env.prompt.messages();
    // A helper whose decoding goes on for as long as the machine lets it.
    ui::PictureProcess::setHelperPath(testenv::writeScript(
        env.path("slow"), "printf 'velkora-picture 3\\nS 200 100\\n'; read w h; while :; do sleep 1; done"));
    env.prompt.answer(writePicture("b.png", "PNG"));
    const testenv::StopTheWait user;
    box.OpenPicture();
    ui::PictureProcess::setHelperPath({});
    EXPECT_TRUE(user.pressed());
    EXPECT_EQ(box.picture(), before);
    EXPECT_EQ(env.prompt.messages(), said) << "nothing is said";
    EXPECT_FALSE(box.PhotoChanged || state.CardChanged);
}

TEST_F(PhotoBoxTest, ClipboardPopupAndClear) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("текст");
    QMenu* menu = box.preparePopup(false); // over the placeholder
    EXPECT_TRUE(box.mnuPicLoad->isEnabled());
    EXPECT_FALSE(box.mnuPicPaste->isEnabled());
    EXPECT_FALSE(box.mnuPicCopy->isEnabled());
    EXPECT_FALSE(box.mnuPicClear->isEnabled());
    EXPECT_FALSE(box.mnuSavePhotoAs->isEnabled());
    EXPECT_EQ(menu->objectName(), "mnuPopup5");

    // Paste with no picture on the clipboard changes nothing.
    box.Command1[1]->click();
    EXPECT_FALSE(box.hasPhoto());
    EXPECT_FALSE(state.CardChanged);

    QImage picture(100, 200, QImage::Format_RGB32);
    picture.fill(Qt::green);
    clipboard->setImage(picture);
    box.preparePopup(false);
    EXPECT_TRUE(box.mnuPicPaste->isEnabled());
    box.mnuPicPaste_Click();
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_TRUE(state.CardChanged && box.PhotoChanged);
    EXPECT_EQ(box.Image2->geometry(), QRect(20, 0, 49, 97));

    clipboard->clear();
    box.Command1[2]->click(); // copy
    EXPECT_EQ(clipboard->image().size(), QSize(100, 200));
    box.preparePopup(true);
    EXPECT_TRUE(box.mnuPicCopy->isEnabled() && box.mnuPicClear->isEnabled() &&
                box.mnuSavePhotoAs->isEnabled());

    box.PhotoChanged = false;
    box.Command1[3]->click(); // clear, no question
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_FALSE(box.hasPhoto());
    EXPECT_TRUE(box.PhotoChanged);
    EXPECT_FALSE(box.storedBitmap().has_value());
    EXPECT_TRUE(box.Image4->isVisibleTo(&box));
}

// A file that claims the given size: a tiny real JPEG whose frame header
// is rewritten, so it costs nothing to make (what a decompression bomb does).
QByteArray jpegClaiming(int width, int height) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    for (qsizetype i = 0; i + 8 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            bytes[i + 5] = static_cast<char>(height >> 8);
            bytes[i + 6] = static_cast<char>(height & 0xFF);
            bytes[i + 7] = static_cast<char>(width >> 8);
            bytes[i + 8] = static_cast<char>(width & 0xFF);
            break;
        }
    }
    return bytes;
}

quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : bytes) {
        crc ^= static_cast<unsigned char>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A tiny real PNG whose header chunk claims the given size (its checksum
// mended), as a decompression bomb would.
QByteArray pngClaiming(int width, int height) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const qsizetype ihdr = bytes.indexOf("IHDR");
    const auto put = [&bytes](qsizetype at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    put(ihdr + 4, static_cast<quint32>(width));
    put(ihdr + 8, static_cast<quint32>(height));
    put(ihdr + 17, crc32(bytes.mid(ihdr, 17)));
    return bytes;
}

// A phone's photo, 8000 x 6000 pixels, is more than Qt decodes whole by
// default; the card decodes it at the size it stores it at.
TEST_F(PhotoBoxTest, ALargePhoneJpegIsLoadedAtTheStoredSize) {
    const QString path = env.path("телефон.jpeg");
    {
        QImage phone(8000, 6000, QImage::Format_RGB32);
        phone.fill(QColor(30, 120, 200));
        ASSERT_TRUE(phone.save(path, "JPEG", 50));
    }
    ASSERT_TRUE(QImageReader(path).read().isNull()) << "whole, it is over the readers' memory limit";

    const PhotoReader::Result read = PhotoReader::read(path);
    ASSERT_EQ(read.failure, PhotoReader::Failure::None);
    EXPECT_EQ(read.picture.size(), PhotoFit::pixels(PhotoFit::box({8000, 6000})).size());
    EXPECT_NEAR(read.picture.pixelColor(10, 10).blue(), 200, 3);

    env.prompt.answer(path);
    box.OpenPicture();
    EXPECT_EQ(env.prompt.messages(), QStringList{}) << "no error";
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_TRUE(box.PhotoChanged);
    const auto stored = box.storedBitmap();
    ASSERT_TRUE(stored);
    EXPECT_EQ(QImage::fromData(*stored).size(), QSize(89, 67));
}

// A phone stores a photo taken upright on its side, and says so in its EXIF
// block: the card shows it upright, and stores it so.
TEST_F(PhotoBoxTest, APhotoTakenUprightIsShownUpright) {
    const QString path = env.path("стоя.jpg");
    // Red grows to the right, green downwards, as the camera stored it.
    testenv::phone::writeJpeg(path, 400, 300, testenv::phone::Jpeg::Baseline, 6);
    env.prompt.answer(path);
    box.OpenPicture();
    EXPECT_EQ(env.prompt.messages(), QStringList{}) << "no error";
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_EQ(box.picture().size(), PhotoFit::pixels(PhotoFit::box({300, 400})).size());
    // A quarter turn clockwise: the stored picture's lower left, green, is
    // the shown one's upper left.
    const QColor corner = box.picture().pixelColor(box.picture().width() / 6, 2);
    EXPECT_GT(corner.green(), 180);
    EXPECT_LT(corner.red(), 60);
    const auto stored = box.storedBitmap();
    ASSERT_TRUE(stored);
    EXPECT_EQ(QImage::fromData(*stored).size(), box.picture().size());
}

// A picture in a format that cannot be decoded smaller (BMP) is decoded whole
// and made smaller while it fits the helper's memory, and refused before it
// is decoded beyond, named with its size: a camera's 48 megapixels as a
// bitmap (144 MB, sparse here) loads; 192 megapixels (576 MB) are too many.
TEST_F(PhotoBoxTest, APictureThatCannotScaleIsReadWholeWithinTheBoundOnly) {
    QImage wide(1000, 750, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QString path = env.path("широкий.bmp");
    ASSERT_TRUE(wide.save(path, "BMP"));
    const PhotoReader::Result read = PhotoReader::read(path);
    EXPECT_EQ(read.failure, PhotoReader::Failure::None);
    EXPECT_EQ(read.picture.size(), QSize(89, 67));

    const auto bitmap = [this](const char* name, int width, int height) {
        QFile big(env.path(name));
        EXPECT_TRUE(big.open(QIODevice::WriteOnly));
        QByteArray header(54, '\0');
        header[0] = 'B';
        header[1] = 'M';
        qToLittleEndian<quint32>(54, header.data() + 10);
        qToLittleEndian<quint32>(40, header.data() + 14);
        qToLittleEndian<qint32>(width, header.data() + 18);
        qToLittleEndian<qint32>(height, header.data() + 22);
        qToLittleEndian<quint16>(1, header.data() + 26);
        qToLittleEndian<quint16>(24, header.data() + 28);
        big.write(header);
        EXPECT_TRUE(big.resize(54 + qint64(width) * 3 * height));
        return big.fileName();
    };
    const PhotoReader::Result camera = PhotoReader::read(bitmap("камера.bmp", 8000, 6000));
    EXPECT_EQ(camera.failure, PhotoReader::Failure::None);
    EXPECT_EQ(camera.picture.size(), QSize(89, 67));

    const QString tooLarge = bitmap("панорама.bmp", 16000, 12000);
    EXPECT_EQ(PhotoReader::read(tooLarge).failure, PhotoReader::Failure::TooLarge);
    env.prompt.answer(tooLarge);
    box.OpenPicture();
    EXPECT_EQ(env.prompt.last().text,
              "Рисунок «панорама.bmp» слишком велик (16000 × 12000 пикселей): программе не хватает памяти, "
              "чтобы его прочитать. Уменьшите рисунок в графическом редакторе и загрузите его ещё раз.");
    EXPECT_FALSE(box.hasPhoto());
}

// Files that claim more pixels than any camera makes are refused before they
// are decoded, as a picture too large, named with the size they claim.
TEST_F(PhotoBoxTest, PictureBombsAreStillRefused) {
    struct Bomb {
        const char* name;
        QByteArray bytes;
    };
    for (const Bomb& b :
         {Bomb{"bomb.jpg", jpegClaiming(65000, 65000)}, Bomb{"bomb.png", pngClaiming(30000, 30000)}}) {
        SCOPED_TRACE(b.name);
        QFile f(env.path(QString::fromLatin1(b.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.bytes);
        f.close();
        ASSERT_GT(QImageReader(f.fileName()).size().width(), 20000) << "the header claims the size";
        EXPECT_EQ(PhotoReader::read(f.fileName()).failure, PhotoReader::Failure::TooLarge);
        env.prompt.answer(f.fileName());
        box.OpenPicture();
        const QSize claimed = QImageReader(f.fileName()).size();
        EXPECT_EQ(
            env.prompt.last().text,
            QStringLiteral("Рисунок «%1» слишком велик (%2 × %3 пикселей): программе не хватает памяти, "
                           "чтобы его прочитать. Уменьшите рисунок в графическом редакторе и загрузите его "
                           "ещё раз.")
                .arg(QString::fromLatin1(b.name))
                .arg(claimed.width())
                .arg(claimed.height()));
        EXPECT_FALSE(box.hasPhoto());
    }
}

} // namespace
