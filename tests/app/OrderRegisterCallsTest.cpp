/*
 * Follows orders from the main window's menu into the register, the order editor and the template
 * editor, and checks what comes back to the main window and the database. A modal window holds up
 * the call that opens it, so the steps inside it are queued on a zero timer beforehand and run in
 * its event loop. They leave their results in captured locals, which are compared once the menu
 * action returns. Rows the window must find are written before start(); setCalls(nullptr) comes
 * after it, so that the actions bring up real windows.
 */
#include "MainWindowFixture.h"

#include "athletes/AthleteCardPanel.h"
#include "orders/documents/frmSetOrder.h"
#include "orders/editor/SavedOrders.h"
#include "orders/editor/frmPrintOrder.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/frmOpenOrder.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class OrderRegisterCallsTest : public MainWindowFixture {
protected:
    // The books the order editor needs and one athlete of the section,
    // without a group.
    QString booksAndAthlete() {
        const QString section = data().scalar("SELECT SECTION_KEY FROM SECTIONS").toString();
        data().insert("GROUP_SET", {"GROUP_SECTION", "GROUP_SET_NAME"}, {section, "Старшая"});
        data().insert("COACH_SET", {"COACH_SECTION", "COACH_SET_NAME"}, {section, "Орлова Ольга"});
        data().insert("BASE_SET", {"BASE_SET_NAME"}, {"Зал А"});
        // GIRL_GROUP is left out on purpose of the checks: a group found there later can only have
        // come from executing an order.
        data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_KEY", "GIRL_EXIST"},
                      {section, "Иванова Анна", "1", 1});
        return section;
    }
};

// "Сохраненные приказы" opens the register over the main window; closing it
// rebuilds the attendance grid.
TEST_F(OrderRegisterCallsTest, SavedOrdersOpenTheRegister) {
    start();
    window->setCalls(nullptr);
    listAthlete(QStringLiteral("Иванова Анна"), QStringLiteral("1"));
    // Emptied after the set-up, so that what is recorded from here on belongs to the register's
    // opening and closing.
    window->calls.clear();
    QString shown;
    QString caption;
    QTimer::singleShot(0, [&] {
        // With no modal window up, both strings stay empty and the expectations below fail.
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(w->metaObject()->className());
            caption = w->windowTitle();
            w->close();
        }
    });
    action("mnuSavedOrders")->trigger();
    EXPECT_EQ(shown, QString("orders::frmOpenOrder"));
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Сохраненные приказы (")));
    EXPECT_TRUE(window->calls.contains("FormatFlexGrid5"));
}

// The button "V" beside the section list makes every snapshot's athlete active.
TEST_F(OrderRegisterCallsTest, TheVButtonMarksEverySnapshotActive) {
    // The flags are mixed, 0, 1, 0: setting them all gives the 3 expected below, while flipping
    // each would give 2.
    data().exec("INSERT INTO PREV (PREV_ORDER_KEY, PREV_GIRL_EXIST) VALUES ('1', 0), ('2', 1), ('3', 0)");
    start();
    window->setCalls(nullptr);
    window->findChild<QPushButton*>("Command12")->click();
    EXPECT_EQ(data().scalar("SELECT COUNT(*) FROM PREV WHERE PREV_GIRL_EXIST = 1").toInt(), 3);
}

// The register's Open shows the saved order in the editor over it; the
// editor's toggle executes it, and the main window's list and card show the
// athlete's new group.
TEST_F(OrderRegisterCallsTest, TheRegisterOpensTheEditorWhoseExecutionReachesTheMainWindow) {
    const QString section = booksAndAthlete();
    orders::SavedOrderHeader header;
    header.kind = 0;
    header.kindName = "Зачисление в школу";
    header.number = "5";
    header.date = QDate(2024, 9, 2);
    core::SavedOrderRow paragraph;
    paragraph.text = "Зачислить в школу следующих спортсменов:";
    paragraph.column(1) = "T.1";
    paragraph.column(2) = "0";
    core::SavedOrderRow athlete;
    athlete.text = "Иванову Анну";
    // Ties the row to the athlete by the GIRL_KEY "1" of booksAndAthlete; the text, in another
    // grammatical case, does not equal GIRL_NAME.
    athlete.column(1) = "1";
    athlete.column(2) = "1";
    // The group and the coach repeat the names booksAndAthlete put into GROUP_SET and COACH_SET;
    // this group is what the athlete must have at the end.
    athlete.column(10) = "Старшая";
    athlete.column(12) = "Орлова Ольга";
    athlete.column(13) = "02.09.2024";
    orders::SavedOrders(data()).saveNew(header, {paragraph, athlete}, section);
    start();
    window->setCalls(nullptr);

    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* reg = qobject_cast<orders::frmOpenOrder*>(QApplication::activeModalWidget());
        if (!reg)
            return;
        // The same pattern one level deeper: queued before mnuOpen_Click, which does not return
        // until the editor has closed.
        QTimer::singleShot(0, [&] {
            auto* editor = qobject_cast<orders::frmPrintOrder*>(QApplication::activeModalWidget());
            if (!editor)
                return;
            seen << editor->Text2->text();
            // Emptied just before the toggle and read just after it, so the second entry of `seen`
            // holds only the calls the execution made, the first of them FillList.
            window->calls.clear();
            answer(ui::Answer::Yes);
            QTest::mousePress(editor->Check2, Qt::RightButton);
            seen << window->calls.join(u',');
            editor->close();
        });
        reg->mnuOpen_Click();
        // The register's Word command makes the selected order's document.
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // On Unix Qt takes its temporary folder from TMPDIR, so it points into the test's own home
        // for this one command and is put back afterwards.
        qputenv("TMPDIR", env.home().toLocal8Bit());
        answer(ui::Answer::Yes);
        reg->mnuMakeOrder_Click();
        // qgetenv gives an empty array for a variable that is not set, so that case is restored by
        // removing it.
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);
        reg->close();
    });
    action("mnuSavedOrders")->trigger();
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(QFileInfo(env.shell.opened[0]).fileName(), "Приказ № 5 от 02.09.2024.docx");
    // An early return in either lambda leaves `seen` short, so its size is asserted before it is
    // indexed.
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "5");
    EXPECT_TRUE(seen[1].startsWith("FillList")) << seen[1].toStdString();
    // The group is checked twice: as stored in the database, and as the card already on screen
    // shows it.
    EXPECT_EQ(data().scalar("SELECT GIRL_GROUP FROM GIRLS").toString(), "Старшая");
    EXPECT_EQ(window->athletes().cardPanel()->Combo1[1]->currentText(), "Старшая");
}

// A kind added in the template editor is listed by the card's kind filter at
// once and by the order editor opened next.
TEST_F(OrderRegisterCallsTest, ANewOrderKindReachesTheCardsFilterAndTheEditor) {
    booksAndAthlete();
    start();
    window->setCalls(nullptr);
    QTimer::singleShot(0, [this] {
        if (auto* kinds = qobject_cast<orders::frmSetOrder*>(QApplication::activeModalWidget())) {
            // The new kind's name has to be waiting before AddOrder asks for it.
            env.prompt.answer(QString("Сборы"));
            kinds->AddOrder();
            kinds->close();
        }
    });
    action("mnuSetOrder")->trigger();
    QComboBox* filter = window->athletes().Combo8;
    // The new kind is expected last; in an empty list the index would be -1 and the text empty,
    // which fails too.
    EXPECT_EQ(filter->itemText(filter->count() - 1), "Сборы");

    QString listed;
    // The editor is opened only after the kind was added, and its list is read before it closes,
    // as it may not outlive the action.
    QTimer::singleShot(0, [&listed] {
        if (auto* editor = qobject_cast<orders::frmPrintOrder*>(QApplication::activeModalWidget())) {
            listed = editor->Combo1->itemText(editor->Combo1->count() - 1);
            editor->close();
        }
    });
    action("mnuAddOrder1")->trigger();
    EXPECT_EQ(listed, "Сборы");
}

} // namespace
