// The filter, the history tabs, the card's actions, the photo, the attached
// files and the deletion at work inside the register, as the main window holds it.

#include "RecordingWindows.h"
#include "RegisterWindow.h"

#include "athletes/AthleteListPanel.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"
#include "athletes/PhotoBox.h"
#include "athletes/frmFilterNew.h"
#include "support/BoundedChild.h"
#include "support/HostileFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using athletes::test::RegisterWindow;

namespace {

class RegisterParts : public RegisterWindow {
public:
    RegisterParts() {
        addGroup("Младшая");
        addGroup("Старшая");
        anna = addAthlete("Андреева Анна", {{"GIRL_GROUP", "Старшая"}, {"GIRL_KEY", "12"}});
        vera = addAthlete("Белова Вера", {{"GIRL_GROUP", "Младшая"}, {"GIRL_KEY", "012"}});
        reg->FillCardLists();
        reg->FillOrderKinds();
        reg->setCardWindows(&windows);
        reg->FillList();
    }
    std::int64_t anna = 0;
    std::int64_t vera = 0;
    athletes_test::RecordingWindows windows{state};
};

TEST(RegisterPartsTest, TheFilterWindowNarrowsTheListAndTheResetBringsItBack) {
    RegisterParts w;
    ASSERT_EQ(w.listedNames(), (QStringList{"Андреева Анна", "Белова Вера"}));
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<athletes::frmFilterNew*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        f->Combo1[0]->setCurrentIndex(f->Combo1[0]->findText("Младшая"));
        f->Check3->click();
        f->Command1[1]->click();
    });
    w.reg->Command11[0]->click();
    EXPECT_EQ(w.listedNames(), QStringList{}); // Младшая, and an insurance that nobody has
    EXPECT_TRUE(w.reg->expiryFilter.insurance.has_value());
    EXPECT_EQ(w.state.FilterUse, 1);

    w.reg->Command11[1]->click();
    EXPECT_EQ(w.listedNames(), (QStringList{"Андреева Анна", "Белова Вера"}));
    EXPECT_FALSE(w.reg->expiryFilter.insurance.has_value());
    EXPECT_TRUE(w.state.FilterRequest.isEmpty());
    EXPECT_FALSE(w.reg->filterMemory.Check6);
}

TEST(RegisterPartsTest, HistoryTabsFollowTheSelectedAthleteByItsWholeKey) {
    RegisterParts w;
    w.database.exec("INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, ORDER_TYPE_IND, ORDER_PARENT) VALUES "
                    "('5-к', '2024-09-01', 0, '12'), ('6-к', '2024-09-02', 0, '012')");
    w.database.exec("INSERT INTO PAYMENTS (PAYMENT_PARENT, PAYMENT_YEAR, PAYMENT_MONTH_IND, PAYMENT_TOPAY, "
                    "PAYMENT_SUM) VALUES ('012', 2024, 0, 1500.5, 1000)");
    w.reg->FillOrders();
    w.reg->FillPayment();
    EXPECT_EQ(w.reg->ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(w.reg->ListView3->topLevelItem(0)->text(0), "5-к");
    EXPECT_EQ(w.reg->ListView4->topLevelItemCount(), 0);
    w.reg->selectById(w.vera);
    w.reg->FillOrders();
    w.reg->FillPayment();
    EXPECT_EQ(w.reg->ListView3->topLevelItem(0)->text(0), "6-к");
    EXPECT_EQ(w.reg->ListView4->topLevelItem(0)->text(athletes::PaymentsTab::Debt), "-500.50");
    EXPECT_EQ(w.reg->Combo8->count(), 9);
}

// Once the main window tells which tab is in front, a history list is filled
// only while its tab is, and when its tab comes to the front after the card
// changed; the card sets GirlKey itself meanwhile.
TEST(RegisterPartsTest, HistoryListsWaitBehindTheirTabs) {
    RegisterParts w;
    w.database.exec("INSERT INTO ORDERS (ORDER_NUMBER, ORDER_DATE, ORDER_TYPE_IND, ORDER_PARENT) VALUES "
                    "('5-к', '2024-09-01', 0, '12'), ('6-к', '2024-09-02', 0, '012')");
    w.reg->setShownTab(0);
    w.reg->selectById(w.vera);
    w.reg->FillCard();
    w.reg->FillOrders(); // as the main window forwards the card's refresh
    EXPECT_EQ(w.state.GirlKey, "012");
    EXPECT_EQ(w.reg->ListView3->topLevelItemCount(), 0) << "not filled behind its tab";
    w.reg->setShownTab(1);
    ASSERT_EQ(w.reg->ListView3->topLevelItemCount(), 1);
    EXPECT_EQ(w.reg->ListView3->topLevelItem(0)->text(0), "6-к");

    // In front, it follows the card at once; behind another tab it waits, empty.
    w.reg->selectById(w.anna);
    w.reg->FillCard();
    w.reg->FillOrders(); // as the main window forwards the card's refresh
    EXPECT_EQ(w.reg->ListView3->topLevelItem(0)->text(0), "5-к");
    w.reg->setShownTab(0);
    w.reg->selectById(w.vera);
    w.reg->FillCard();
    w.reg->FillOrders(); // as the main window forwards the card's refresh
    EXPECT_EQ(w.reg->ListView3->topLevelItemCount(), 0) << "nothing of the athlete shown before";
    w.reg->setShownTab(3);
    w.reg->setShownTab(1);
    EXPECT_EQ(w.reg->ListView3->topLevelItem(0)->text(0), "6-к");
}

// The list reads the section's names, ticks and IDs from one index, not from
// the athletes' rows spread over the table, and leaves the engine no sort:
// the program puts them in the Russian order (lower case and "Ё" where a
// Russian reader looks for them, namesakes by ID), which the index's plain
// order is not. The dates of the expiry marks are read only while the
// marking is on.
TEST(RegisterPartsTest, TheListReadsItsRowsFromAPlainIndexAndSortsThemItself) {
    RegisterParts w;
    const std::int64_t first = w.addAthlete("Жукова Ия", {{"GIRL_EXIST", 1}});
    const std::int64_t second = w.addAthlete("Жукова Ия", {{"GIRL_EXIST", 0}});
    for (const char* name : {"Ёлкина Ольга", "Дмитриева Оля", "алексеева Анна"})
        w.addAthlete(QString::fromUtf8(name));
    w.reg->FillList();
    EXPECT_EQ(w.listedNames(), (QStringList{"алексеева Анна", "Андреева Анна", "Белова Вера", "Дмитриева Оля",
                                            "Ёлкина Ольга", "Жукова Ия", "Жукова Ия"}));
    QTreeWidget* list = w.list().ListView1;
    EXPECT_EQ(list->topLevelItem(5)->text(athletes::AthleteListPanel::ColId), QString::number(first));
    EXPECT_EQ(list->topLevelItem(6)->text(athletes::AthleteListPanel::ColId), QString::number(second));
    EXPECT_EQ(list->topLevelItem(6)->checkState(athletes::AthleteListPanel::ColName), Qt::Unchecked);
    EXPECT_EQ(w.listedNumbers(), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));

    const auto plan = [&w](const QString& sql) {
        QStringList steps;
        for (const db::Record& r : w.database.query("EXPLAIN QUERY PLAN " + sql, {QStringLiteral("1")}))
            steps << r.at(3).toString(); // the step's description
        return steps.join(u'|');
    };
    EXPECT_EQ(w.state.FillRequest.count('?'), 1);
    const QString steps = plan(w.state.FillRequest);
    EXPECT_TRUE(steps.contains("COVERING INDEX")) << steps.toStdString();
    EXPECT_FALSE(steps.contains("TEMP B-TREE")) << steps.toStdString();
    EXPECT_FALSE(w.state.FillRequest.contains("COLLATE")) << w.state.FillRequest.toStdString();
    EXPECT_FALSE(w.state.FillRequest.contains("GIRL_SPRAVKA_DATE"));
    w.reg->listPanel()->Check9->setChecked(true);
    w.reg->list().Check9_Click();
    EXPECT_TRUE(w.state.FillRequest.contains("GIRL_SPRAVKA_DATE"));
    EXPECT_EQ(w.listedNames().first(), "алексеева Анна") << "the same order with the marking on";
}

TEST(RegisterPartsTest, CardButtonsPhotoAndDeletion) {
    RegisterParts w;
    w.env.prompt.answer(ui::Answer::No).answer(ui::Answer::Yes); // attach: no; delete: yes
    // A grade button hands the order editor its kind and grade.
    w.card().Command4[5]->click();
    EXPECT_EQ(w.windows.calls, QStringList{"frmPrintOrder"});
    EXPECT_EQ(w.state.OrderInd, 6);
    EXPECT_EQ(w.state.NewGrade, 6);

    // The attachment button asks about the athlete shown.
    w.card().Command9->click();
    EXPECT_EQ(w.env.prompt.last().text,
              "Файл с личным дело спортсмена не прикреплен. Прикрепить? (файл любого формата)");

    // The photo box sits in the card: a pasted photo is stored by the card's save.
    QImage picture(40, 80, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QApplication::clipboard()->setImage(picture);
    athletes::PhotoBox* photo = w.reg->photoBox();
    ASSERT_EQ(w.card().Image2, photo->Image2);
    photo->Command1[1]->click();
    EXPECT_TRUE(w.state.CardChanged);
    ASSERT_TRUE(w.reg->SaveCard());
    EXPECT_FALSE(w.value(w.anna, "GIRL_PHOTO").toBlob().isEmpty());
    EXPECT_FALSE(photo->PhotoChanged);
    w.reg->FillCard();
    EXPECT_TRUE(photo->hasPhoto());
    EXPECT_EQ(photo->picture().size(), QSize(49, 97)); // 727.5 x 1455 twips

    // Deleting the athlete shown, after Yes.
    w.reg->DelGirl();
    EXPECT_EQ(w.env.prompt.last().text, "Удалить Андреева Анна?");
    EXPECT_TRUE(w.field(w.anna, "GIRL_NAME").isEmpty());
    EXPECT_TRUE(w.hooks.calls.contains("FormatFlexGrid5"));
}

// A stored photo is shown, or left out, within two seconds and 200 MB
// whatever its bytes: an athlete's card is filled on the window's thread
// every time the athlete is shown.
TEST(RegisterPartsTest, AStoredPhotoIsShownOrLeftOutWithinTwoSecondsAnd200MB) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto encoded = [](int width, int height, const char* format) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(picture.save(&buffer, format));
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray photo;
        QString expected;
    };
    const Case cases[] = {
        {"the card's bitmap", encoded(89, 45, "BMP"), "89x45"},
        // Shown at the frame's size, decoded at that size.
        {"a phone's JPEG stored as it came", encoded(1200, 1600, "JPEG"), "73x97"},
        {"a JPEG whose decoder reports a format it never set", testenv::jpegWithTwoFrames(), "нет фото"},
        {"a PNG whose text chunk declares 2 GB", testenv::pngWithHugeText(), "нет фото"},
        {"a progressive JPEG of 3,000 scans", testenv::progressiveJpegScans(2000, 3000), "нет фото"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterParts w;
        w.database.exec("UPDATE GIRLS SET GIRL_PHOTO = ? WHERE ID = ?", {c.photo, w.anna});
        athletes::PhotoBox* box = w.reg->photoBox();
        EXPECT_EXIT(
            boundedchild::run(
                [&] {
                    w.reg->FillCard();
                    if (!box->hasPhoto())
                        return QString::fromUtf8(box->Image4->isVisibleTo(box) ? "нет фото" : "пусто");
                    return QStringLiteral("%1x%2").arg(box->picture().width()).arg(box->picture().height());
                },
                c.expected, 2000, 200),
            ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
