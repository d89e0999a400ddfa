/*
 * Covers the club's card, its logo and its letterhead, from the rules for text and pictures up to
 * the windows that apply them. The windows are driven through their named boxes and buttons, while
 * the scripted prompt supplies answers and records what was asked, and a recording shell catches
 * opened addresses. Answers are queued before the click or call that needs them. The logo is
 * fitted into a fixed box and stored in that size, whereas the letterhead is stored whole. Results
 * are read back from the database, since both windows hold their edits until they are saved.
 */
#include "RefBookFixture.h"

#include "core/frmMenuPic.h"
#include "refbooks/ClubCard.h"
#include "refbooks/ClubPicture.h"
#include "refbooks/frmClub.h"
#include "refbooks/frmClubHeader.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace refbooks;
using ui::Answer;

namespace {

class ClubCardTest : public RefBookFixture {
protected:
    // Writes a plain one-colour picture into the test's own folder and returns its path, ready to
    // be queued as the file the user picks. One solid colour makes the picture's edges easy to
    // find after fitting.
    QString pictureFile(const QString& name, QSize size, const QColor& colour = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = env.path(name);
        image.save(path); // in the format its extension names
        return path;
    }
    ui::ScriptedPrompt& prompt = env.prompt;
    // The popup menu host is shared by the windows of a test; triggering one of its items runs the
    // matching operation of the open window.
    frmMenuPic menus{state};
};

TEST_F(ClubCardTest, SavedTextsAreNormalisedAndHeadTheFirstSixOrderKinds) {
    ClubCard card(database);
    EXPECT_EQ(ClubCard::normalised("  Спортивная школа \"Олимп\"\n "), QString("Спортивная школа «Олимп»"));
    // The line break is turned into two characters and each becomes a space, which gives the two
    // spaces in the result.
    EXPECT_EQ(ClubCard::normalised("Школа\n№ 1"), QString("Школа  № 1")); // a line break is CR and LF
    EXPECT_EQ(ClubCard::normalised("\t\"Юг\"\t"), QString("«Юг»"));
    ClubCard::Texts texts;
    // A name made of spaces counts as missing; the second check below does the same with the short
    // name.
    texts[0] = "   ";
    texts[1] = "Олимп";
    EXPECT_EQ(ClubCard::refusal(texts),
              std::optional<QString>("Необходимо указать полное и сокращенное название Клуба!"));
    texts[0] = "Школа";
    texts[1] = " ";
    EXPECT_TRUE(ClubCard::refusal(texts));

    const QByteArray logo = ClubPicture::toBytes(QImage(QSize(4, 4), QImage::Format_RGB32));
    // Position 0 is the full name, which becomes the order caption, 1 the short name and 9 the
    // director, who becomes the order's signatory.
    texts[0] = "Спортивная школа «Олимп»";
    texts[1] = "Олимп";
    texts[9] = "Петров П.П.";
    card.save(texts, logo);
    EXPECT_EQ(card.load()->logo, logo);
    EXPECT_EQ(value("SELECT CLUB_DIR FROM CLUB"), QString("Петров П.П."));
    // Eight order kinds exist: the first six take the caption and signatory, and the last two keep
    // the default caption and an empty signatory.
    EXPECT_EQ(
        column("SELECT ORDER_SET_CAPTION || '|' || ORDER_SET_SIGNNAME FROM ORDER_SET ORDER BY ORDER_SET_ID"),
        (QStringList{"Спортивная школа «Олимп»|Петров П.П.", "Спортивная школа «Олимп»|Петров П.П.",
                     "Спортивная школа «Олимп»|Петров П.П.", "Спортивная школа «Олимп»|Петров П.П.",
                     "Спортивная школа «Олимп»|Петров П.П.", "Спортивная школа «Олимп»|Петров П.П.",
                     "Спортивный клуб|", "Спортивный клуб|"}));

    // No logo given: the stored one stays; an empty one clears it.
    card.save(texts, std::nullopt);
    EXPECT_EQ(card.load()->logo, logo);
    // An empty array and no value at all mean different things here: the first clears the logo,
    // the second leaves it untouched.
    card.save(texts, QByteArray());
    EXPECT_TRUE(card.load()->logo.isEmpty());

    // With fewer than six kinds, all of them.
    database.exec("DELETE FROM ORDER_SET WHERE ORDER_SET_INDEX > 2");
    texts[0] = "Клуб";
    card.save(texts, std::nullopt);
    // Indexes 0, 1 and 2 are left after the delete, so three captions change.
    EXPECT_EQ(column("SELECT ORDER_SET_CAPTION FROM ORDER_SET"), (QStringList{"Клуб", "Клуб", "Клуб"}));
}

TEST_F(ClubCardTest, SiteOpensOnlyAsAWebAddress) {
    struct Case {
        const char* typed;
        const char* opened;
    };
    for (const Case& c :
         {Case{"https://olimp.ru/club", "https://olimp.ru/club"}, Case{"www.olimp.ru", "http://www.olimp.ru"},
          Case{" http://olimp.ru ", "http://olimp.ru"}, Case{"file:///etc/passwd", ""},
          Case{"C:\\Windows\\notepad.exe", ""}, Case{"javascript:alert(1)", ""}, Case{"/usr/bin/xterm", ""},
          Case{"", ""}, Case{"ftp://olimp.ru", ""}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ClubCard::siteUrl(QString::fromUtf8(c.typed)).toString(), QString::fromUtf8(c.opened));
    }
}

TEST_F(ClubCardTest, CardWindowSavesRefusesAndKeepsItsEdits) {
    frmClub w(database, state, hooks, menus);
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("О Клубе Спортивный клуб"));
    EXPECT_FALSE(w.changed());

    // A single click in the site box only edits; a double click opens a web address only.
    auto* site = w.findChild<QLineEdit*>("Text1(6)");
    site->setText("file:///etc/passwd");
    QTest::mouseClick(site, Qt::LeftButton);
    QTest::mouseDClick(site, Qt::LeftButton);
    site->setText("olimp.ru");
    QTest::mouseClick(site, Qt::LeftButton);
    // Covers the three actions above together: a click and a double click on a file address, then
    // a single click on a site name.
    EXPECT_TRUE(env.shell.opened.isEmpty());
    QTest::mouseDClick(site, Qt::LeftButton);
    EXPECT_EQ(env.shell.opened, QStringList{"http://olimp.ru"});

    w.findChild<QTextEdit*>("Text1(0)")->setPlainText("Спортивная школа \"Олимп\"");
    w.setBoxText(1, "");
    EXPECT_TRUE(w.changed());
    // Closing, Yes, but the short name is missing: the window stays with the edits.
    prompt.answer(Answer::Yes);
    w.findChild<QToolButton*>("Command1(0)")->click();
    // Answering Yes leads into the same check as the save button, so the refusal follows the
    // question directly.
    EXPECT_EQ(prompt.messages(), (QStringList{"Данные изменены. Сохранить изменения?",
                                              "Необходимо указать полное и сокращенное название Клуба!"}));
    EXPECT_EQ(prompt.last().icon, ui::Icon::Critical);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.changed());
    // The straight quotes are still there: a refused save does not write normalised text back into
    // the boxes.
    EXPECT_EQ(w.boxText(0), QString("Спортивная школа \"Олимп\""));

    w.setBoxText(1, "  Олимп ");
    // This button saves without closing; on success the boxes show the text as it was stored.
    w.findChild<QToolButton*>("Command1(1)")->click();
    EXPECT_EQ(w.boxText(0), QString("Спортивная школа «Олимп»"));
    EXPECT_EQ(w.boxText(1), QString("Олимп"));
    EXPECT_EQ(value("SELECT CLUB_FULLNAME || '|' || CLUB_NAME FROM CLUB"),
              QString("Спортивная школа «Олимп»|Олимп"));
    // Index 5 is the sixth kind, the last one that the caption reaches.
    EXPECT_EQ(value("SELECT ORDER_SET_CAPTION FROM ORDER_SET WHERE ORDER_SET_INDEX = 5"),
              QString("Спортивная школа «Олимп»"));
    EXPECT_EQ(w.windowTitle(), QString("О Клубе Олимп"));
    EXPECT_EQ(hooks.calls, QStringList{"SetClubName"});
    EXPECT_FALSE(w.changed());
    // Clears the record of prompts, so the check below sees only what this closing asks.
    prompt.asked.clear();
    w.findChild<QToolButton*>("Command1(0)")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(ClubCardTest, LogoIsFittedStoredCopiedAndSaved) {
    // (104 - 40) / 2 gives 32 across, and (97 - 30) / 2 gives 33.5, cut to 33, down.
    EXPECT_EQ(ClubPicture::logoOffset({40, 30}), QPoint(32, 33)); // centred in the 104 x 97 box
    // The offset across is held at 0 instead of going negative; down, the picture's own height of
    // 60 gives (97 - 60) / 2 = 18.5, cut to 18.
    EXPECT_EQ(ClubPicture::logoOffset({200, 60}), QPoint(0, 18)); // wider: fills the width
    const QImage fitted = ClubPicture::fitLogo(QImage(QSize(40, 30), QImage::Format_RGB32), Qt::white);
    EXPECT_EQ(fitted.size(), QSize(104, 97));

    frmClub w(database, state, hooks, menus);
    w.show();
    // A file that is no picture: the message, an empty box, no change to store.
    QFile junk(env.path("logo.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    prompt.answer(junk.fileName());
    w.mnuLoad_Click();
    EXPECT_EQ(prompt.asked[0].title, QString("Open"));
    EXPECT_EQ(prompt.last().text, QString("Ошибка 481, недопустимый формат изображения!"));
    EXPECT_FALSE(w.logoChanged());

    // A school's logo is often a PNG: the picker lists every kind the program reads.
    prompt.answer(pictureFile("logo.png", {40, 30}));
    w.mnuLoad_Click();
    EXPECT_EQ(prompt.last().detail,
              QString("Файлы изображения (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)"));
    ASSERT_EQ(w.logo().size(), QSize(104, 97));
    // The picture starts at x = 32, as computed above, so the pixel just left of it still shows
    // the background.
    EXPECT_EQ(w.logo().pixelColor(32, 33), QColor(Qt::red));
    EXPECT_NE(w.logo().pixelColor(31, 33), QColor(Qt::red));
    EXPECT_TRUE(w.logoChanged());
    w.updateLogoMenu();
    EXPECT_TRUE(menus.item("mnuCopy")->isEnabled());
    w.findChild<QToolButton*>("Command1(1)")->click();
    const QImage stored = ClubPicture::fromBytes(database.scalar("SELECT CLUB_LOGO FROM CLUB").toBlob());
    EXPECT_EQ(stored.size(), QSize(104, 97));
    // The 40 x 30 picture covers x 32 to 71 and y 33 to 62, so (50, 50) lies inside it.
    EXPECT_EQ(stored.pixelColor(50, 50), QColor(Qt::red));

    // Copy, then paste it back after clearing: stored as pasted.
    w.mnuCopy_Click();
    EXPECT_FALSE(QApplication::clipboard()->image().isNull());
    menus.item("mnuClear1")->trigger(); // the popup host's item runs the card's operation
    EXPECT_TRUE(w.logo().isNull());
    // The items' enabled state is refreshed by this call, so it has to come before the checks.
    w.updateLogoMenu();
    EXPECT_FALSE(menus.item("mnuSaveAs")->isEnabled());
    // Pasting stays possible with an empty box because the clipboard still holds the copied logo.
    EXPECT_TRUE(menus.item("mnuPaste")->isEnabled());
    w.mnuPaste_Click();
    EXPECT_EQ(w.logo().size(), QSize(104, 97));

    // "Сохранить как" writes a BMP under exactly the chosen name.
    const QString target = env.path("copy-of-logo");
    prompt.answer(target);
    w.mnuSaveAs_Click();
    // The name has no extension, so the reader has to recognise the format from the file's
    // content.
    QImageReader reader(target);
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    EXPECT_EQ(reader.size(), QSize(104, 97));
}

TEST_F(ClubCardTest, LetterheadIsStoredOnlyWhenChanged) {
    const QByteArray before = ClubPicture::toBytes(QImage(QSize(10, 10), QImage::Format_RGB32));
    database.exec("UPDATE CLUB SET CLUB_HEADER = ?", {before});
    {
        // The inner block destroys the first window before the stored letterhead is checked and a
        // second window is built on the same menus.
        frmClubHeader w(database, menus);
        w.show();
        EXPECT_EQ(w.picture().size(), QSize(10, 10));
        auto* image = w.findChild<QLabel*>("Image1");
        const QWidget* frame = w.findChild<QWidget*>("Picture1");
        // The picture is shown at its own size, centred by half the space left over in the frame.
        EXPECT_EQ(image->pos(), QPoint((frame->width() - 10) / 2, (frame->height() - 10) / 2));

        // An unreadable file leaves the picture and the flag as they were.
        QFile junk(env.path("head.bmp"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("junk");
        junk.close();
        prompt.answer(junk.fileName());
        w.OpenPicture();
        EXPECT_EQ(prompt.last().text, QString("Ошибка 481, недопустимый формат изображения."));
        EXPECT_FALSE(w.changed());
        EXPECT_EQ(w.picture().size(), QSize(10, 10));

        // Larger than the frame: centred with its edges cut off, stored whole.
        prompt.answer(pictureFile("wide.png", {1200, 300}));
        w.OpenPicture();
        EXPECT_EQ(prompt.last().detail,
                  QString("Файлы изображения (*.bmp *.gif *.jpg *.jpeg *.png *.tif *.tiff)"));
        // A 1200 pixel picture is wider than the frame, so half the difference is negative and the
        // label starts outside it.
        EXPECT_LT(image->pos().x(), 0);
        // Answering No on closing drops the new picture, so the bytes stored at the start must
        // still be there afterwards.
        prompt.answer(Answer::No);
        w.findChild<QToolButton*>("Command1(0)")->click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(database.scalar("SELECT CLUB_HEADER FROM CLUB").toBlob(), before);
    {
        frmClubHeader w(database, menus);
        w.show();
        prompt.answer(pictureFile("wide.bmp", {1200, 300}));
        w.OpenPicture();
        w.findChild<QToolButton*>("Command1(1)")->click();
        // The saved picture has its full size again: the frame cuts off what is shown, not what is
        // stored.
        EXPECT_EQ(ClubPicture::fromBytes(database.scalar("SELECT CLUB_HEADER FROM CLUB").toBlob()).size(),
                  QSize(1200, 300));
        menus.item("mnuClear2")->trigger();
        w.updatePictureMenu();
        EXPECT_FALSE(menus.item("mnuCopy2")->isEnabled());
        prompt.answer(Answer::Yes);
        w.findChild<QToolButton*>("Command1(0)")->click();
    }
    // Clearing and then answering Yes stores NULL in the column, not an encoded empty picture.
    EXPECT_TRUE(database.scalar("SELECT CLUB_HEADER FROM CLUB").isNull());
}

} // namespace
