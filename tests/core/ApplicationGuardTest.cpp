/*
 * Makes event handlers throw and checks that the program reports the failure on the prompt and
 * carries on. FailingWindow leads a key, a button, a list box and a menu item into one handler,
 * which counts its runs and then throws whatever the test put into fail. core::Application, which
 * the test program runs under, turns an escaping exception into a numbered message; core::guarded
 * does this for a single connection. The tests also check that an unfinished transaction is undone
 * and that the window still takes input afterwards.
 */
#include "core/Application.h"
#include "core/Guarded.h"

#include "platform/db/Database.h"

#include "support/TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace {

// A window whose handlers fail the way a data file can make them fail: from
// a key handler of its own, and from slots that Qt's button, list box, menu
// and timer call.
class FailingWindow : public QWidget {
public:
    FailingWindow() {
        auto* layout = new QVBoxLayout(this);
        button = new QPushButton(QStringLiteral("Удалить"), this);
        combo = new QComboBox(this);
        combo->addItems(
            {QStringLiteral("Все приказы"), QStringLiteral("Зачисление"), QStringLiteral("Перевод")});
        edit = new QLineEdit(this);
        for (QWidget* w :
             {static_cast<QWidget*>(button), static_cast<QWidget*>(combo), static_cast<QWidget*>(edit)})
            layout->addWidget(w);
        menu = new QMenu(this);
        action = menu->addAction(QStringLiteral("Удалить оплату"));
        connect(button, &QPushButton::clicked, this, [this] { handler(); });
        // Connected after the items were added: filling an empty list box selects its first item
        // and signals the change, which would already run the handler.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { handler(); });
        connect(action, &QAction::triggered, this, [this] { handler(); });
        show();
    }
    void handler() {
        // Counted before the throw, so runs shows that the handler was reached even when it fails.
        ++runs;
        if (fail)
            fail();
    }
    // Opens the menu and chooses its item with the keyboard, as a user does.
    void chooseFromMenu() {
        // exec() blocks while the menu is open, so the keys are scheduled first and arrive once
        // its event loop runs: Down marks the single item, Return chooses it.
        QTimer::singleShot(0, menu, [this] {
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        menu->exec(mapToGlobal(QPoint(10, 10)));
    }

    QPushButton* button;
    QComboBox* combo;
    QLineEdit* edit;
    QMenu* menu;
    QAction* action;
    std::function<void()> fail;
    int runs = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Delete)
            handler();
        else
            QWidget::keyPressEvent(event);
    }
};

TEST(ApplicationGuard, TheProgramRunsUnderTheGuard) {
    EXPECT_NE(dynamic_cast<core::Application*>(QCoreApplication::instance()), nullptr);
}

TEST(ApplicationGuard, AFailingHandlerShowsTheErrorAndTheWindowGoesOn) {
    testenv::TestEnv env;
    FailingWindow w;
    w.fail = [] { throw db::Error(19, QStringLiteral("оплата закрыта")); };
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Way> ways = {
        {"key handler", [&] { QTest::keyClick(&w, Qt::Key_Delete); }},
        {"button clicked with the mouse", [&] { QTest::mouseClick(w.button, Qt::LeftButton); }},
        {"list box changed with the keyboard", [&] { QTest::keyClick(w.combo, Qt::Key_Down); }},
        {"menu item chosen", [&] { w.chooseFromMenu(); }},
        {"deferred action",
         [&] {
             QTimer::singleShot(0, &w, [&] { w.handler(); });
             // The timer fires from the event loop, so the test has to let that run before it
             // counts.
             QTest::qWait(20);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        env.prompt.asked.clear();
        w.runs = 0;
        // Twice: the second time shows that nothing was left stuck.
        way.act();
        way.act();
        EXPECT_EQ(w.runs, 2);
        ASSERT_EQ(env.prompt.asked.size(), 2);
        EXPECT_EQ(env.prompt.last().text, "Ошибка 19 оплата закрыта");
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
        EXPECT_FALSE(w.menu->isVisible());
    }
    // Each of the two Down presses moved the list box one item, from 0 to 2, although the handler
    // it called threw.
    EXPECT_EQ(w.combo->currentIndex(), 2);

    // The window still takes the user's input.
    w.fail = nullptr;
    w.edit->setFocus();
    QTest::keyClicks(w.edit, QStringLiteral("ok 2"));
    EXPECT_EQ(w.edit->text(), "ok 2");
    w.runs = 0;
    QTest::mouseClick(w.button, Qt::LeftButton);
    w.chooseFromMenu();
    EXPECT_EQ(w.runs, 2);
}

TEST(ApplicationGuard, EveryKindOfFailureGetsANumberAndASentence) {
    testenv::TestEnv env;
    FailingWindow w;
    struct Case {
        std::function<void()> fail;
        QString message;
    };
    // A database error keeps its own number and text and running out of memory becomes 7. The
    // other two become 51, with what() attached for the std::exception; the thrown int has no text
    // to add.
    const std::vector<Case> cases = {
        {[] { throw std::bad_alloc(); },
         "Ошибка 7 Недостаточно памяти. Закройте другие программы и повторите действие."},
        {[] { throw db::Error(8, QStringLiteral("Файл данных открыт только для чтения")); },
         "Ошибка 8 Файл данных открыт только для чтения"},
        {[] { throw std::runtime_error("vector::_M_range_check"); },
         "Ошибка 51 Внутренняя ошибка программы: vector::_M_range_check"},
        {[] { throw 42; }, "Ошибка 51 Внутренняя ошибка программы."},
    };
    for (const Case& c : cases) {
        w.fail = c.fail;
        QTest::keyClick(&w, Qt::Key_Delete);
        EXPECT_EQ(env.prompt.last().text, c.message);
    }
}

TEST(ApplicationGuard, WhatTheHandlerHalfWroteIsUndone) {
    testenv::TestEnv env;
    db::Database database(env.path("t.db"), db::Database::Mode::ReadWriteCreate);
    database.execScript("CREATE TABLE PAYMENTS (ID INTEGER PRIMARY KEY, SUM INTEGER);"
                        "CREATE TRIGGER refuse BEFORE INSERT ON PAYMENTS WHEN NEW.SUM < 0 "
                        "BEGIN SELECT RAISE(ABORT, 'сумма не принята'); END;");
    FailingWindow w;
    // The first insert succeeds and the second is refused by the trigger, so commit() is not
    // reached. ABORT undoes just the refused statement; the 150000 goes because tx rolls back when
    // the exception destroys it, which leaves a count of 0.
    w.fail = [&] {
        db::Transaction tx(database);
        database.exec("INSERT INTO PAYMENTS (SUM) VALUES (150000)");
        database.exec("INSERT INTO PAYMENTS (SUM) VALUES (-1)");
        tx.commit();
    };
    QTest::mouseClick(w.button, Qt::LeftButton);
    EXPECT_EQ(env.prompt.last().text, "Ошибка 19 сумма не принята");
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(database.scalar("SELECT count(*) FROM PAYMENTS").toInt(), 0);
}

TEST(ApplicationGuard, AGuardedConnectionShowsTheFailureWhereItHappens) {
    testenv::TestEnv env;
    QPushButton button;
    int runs = 0;
    // click() called from the test runs the slot directly, so an exception would pass into the
    // test itself and not through the application's guard. guarded() has to catch it inside the
    // connection; the second click shows that the connection still works.
    QObject::connect(&button, &QPushButton::clicked, &button, core::guarded([&] {
        ++runs;
        throw db::Error(11, QStringLiteral("Файл данных повреждён."));
    }));
    button.click(); // called straight, with no event around it
    button.click();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{"Ошибка 11 Файл данных повреждён.", "Ошибка 11 Файл данных повреждён."}));
}

} // namespace
