#include "athletes/PhotoBox.h"
#include "athletes/PhotoFit.h"
#include "core/MainState.h"
#include "support/TestEnv.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using athletes::PhotoBox;
using athletes::PhotoFit;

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
    EXPECT_EQ(env.prompt.last().detail, "Файлы изображения (*.bmp *.gif *.jpg *.tif)");
    ASSERT_TRUE(box.hasPhoto());
    EXPECT_TRUE(state.CardChanged);
    EXPECT_TRUE(box.PhotoChanged);
    EXPECT_FALSE(box.Image4->isVisibleTo(&box));
    EXPECT_EQ(box.Image2->geometry(), QRect(0, 26, 89, 45));

    // Save as right after loading: the picture's own resolution.
    const QString own = env.path("own.bmp");
    env.prompt.answer(own);
    box.mnuSavePhotoAs_Click();
    EXPECT_EQ(QImage(own).size(), QSize(200, 100));

    // The card save stores it at its shown size; the card fill shows it again.
    const auto stored = box.storedBitmap();
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->startsWith("BM"));
    EXPECT_EQ(state.W1, 1335);
    EXPECT_EQ(state.H1, 668);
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
    EXPECT_EQ(box.picture().size(), QSize(200, 100));
    EXPECT_FALSE(box.PhotoChanged || state.CardChanged);

    // Save as on a folder that does not exist is reported, not fatal.
    env.prompt.answer(env.path("нет/такой/папки.bmp"));
    box.mnuSavePhotoAs_Click();
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка 75, "));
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

} // namespace
