/*
 * Checks how executing and cancelling an order runs from the first refusal to the final refresh,
 * for the editor and for the register. The fixture stores one order; a request carries callbacks
 * that note their steps, and StepHooks notes the main window's refreshes. Both write the number of
 * message boxes shown so far after an "@", so the tests can tell whether a step came before or
 * after a message. Answers are queued on the scripted prompt before the call that asks. The stored
 * flag of the order then shows whether the execution was kept.
 */
#include "ExecutionFixture.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "orders/execution/ExecutionFlow.h"
#include "orders/execution/ExecutionTexts.h"
#include "platform/system/SettingsStore.h"

#include "support/QtPrinters.h"

using orders::ExecutionFlow;
using orders::ExecutionOrder;
using orders::ExecutionTexts;
using orders::OrderWindow;
using orders_test::ExecutionFixture;
using orders_test::Line;

namespace {

// Records each refresh with the number of message boxes shown before it.
class StepHooks : public MainHooks {
public:
    // The prompt is held by reference, so the count is read at the moment of the refresh. It lives
    // in env, a base class member, and so outlasts these hooks.
    explicit StepHooks(const ui::ScriptedPrompt& prompt) : m_prompt(prompt) {}
    void FillList() override { steps << QStringLiteral("FillList@%1").arg(m_prompt.asked.size()); }
    void FillCard() override { steps << QStringLiteral("FillCard@%1").arg(m_prompt.asked.size()); }
    QStringList steps;

private:
    const ui::ScriptedPrompt& m_prompt;
};

class ExecutionFlowTest : public ExecutionFixture {
protected:
    // The athlete starts as not active and the order's one line moves her to a group, so a
    // successful execution reports one athlete. The order is saved but not yet executed.
    ExecutionFlowTest() {
        state.SectionKEY = "1";
        addGirl("7", {{"GIRL_EXIST", false}});
        Line l;
        l.girlKey = "7";
        l.groupTo = "УТ-1";
        order = saveOrder(0, "21", QDate(2024, 9, 1), {l});
    }
    // A request that passes the editor's checks as it stands; tests spoil single fields. Its
    // callbacks capture this, so it must not outlive the test.
    ExecutionFlow::Execute editorRequest() {
        ExecutionFlow::Execute r;
        r.window = OrderWindow::Editor;
        r.listRows = 2;
        r.number = "21";
        // Stands in for the editor's save: it clears both "needs saving" flags and sets SavedKey.
        // With saveWorks false it still does so but reports failure, so the flow has to go by the
        // result and not by the flags.
        r.save = [this] {
            steps << "save";
            state.NewOrder = false;
            state.frmPrintOrder.HaveToSave = false;
            state.SavedKey = order.key;
            return saveWorks;
        };
        r.order = [this] {
            ExecutionOrder o = order;
            o.key.clear(); // the editor's key is SavedKey
            return o;
        };
        r.executed = [this] { steps << QStringLiteral("executed@%1").arg(env.prompt.asked.size()); };
        return r;
    }
    // The register has no save step, and its order carries its own key. The number is copied when
    // this function runs, while the order is copied when the callback is called, so change order
    // before calling this.
    ExecutionFlow::Execute registerRequest() {
        ExecutionFlow::Execute r;
        r.window = OrderWindow::Register;
        r.number = order.number;
        r.order = [this] { return order; };
        r.executed = [this] { steps << QStringLiteral("executed@%1").arg(env.prompt.asked.size()); };
        return r;
    }
    // Asks the data file, since the order member is a copy from before the execution and would not
    // show the change.
    bool executed() const {
        return field("SELECT ORDER_SAVEDH_TRANSACT FROM ORDERS_SAVEDH WHERE ORDER_SAVEDH_KEY = ?",
                     {order.key})
            .toBool();
    }
    // A new flow for each call: what has to last from an execution to its cancel must be in state
    // or the data file.
    ExecutionFlow flow() { return ExecutionFlow({database, state, hooks}); }

    MainState state;
    StepHooks hooks{env.prompt};
    ExecutionOrder order;
    QStringList steps;
    bool saveWorks = true;
};

TEST_F(ExecutionFlowTest, TheEditorsRefusals) {
    struct Case {
        int rows;
        const char* number;
        const char* message;
        ui::Icon icon;
    };
    // A number of blanks counts as missing. When list and number are both missing, one combined
    // message appears and not two in a row. The texts are compared exactly, spelling included.
    const Case cases[] = {
        {0, "  ", "Не заполнен список спортсменов и не указан номер приказа!", ui::Icon::Warning},
        {0, "21", "Не заполнен список спортсменов в приказ!", ui::Icon::Warning},
        {3, "  ",
         "Не указан номер приказа. Если номер еще не присвоен, сохраните приказ, и когда бдет известен номер "
         "приказа, откройте сохраненный приказ, укажите номер и дату, после чего проведите приказ.",
         ui::Icon::Information},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of 1 below is this case's own message.
        env.prompt.asked.clear();
        ExecutionFlow::Execute r = editorRequest();
        r.listRows = c.rows;
        r.number = c.number;
        EXPECT_FALSE(flow().WriteChanges(r));
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, QString::fromUtf8(c.message));
        EXPECT_EQ(env.prompt.last().icon, c.icon);
    }
    // The refusals come before the save, so neither callback ran.
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(executed());
}

// A new or changed order is saved first; when that save does not store it,
// nothing more happens.
TEST_F(ExecutionFlowTest, TheEditorExecutesOnlyASavedOrder) {
    state.NewOrder = true;
    saveWorks = false;
    EXPECT_FALSE(flow().WriteChanges(editorRequest()));
    EXPECT_EQ(steps, QStringList{"save"});
    // A failed save ends the flow before the question.
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // Saved, then No to the question: the order stays saved and not executed.
    steps.clear();
    saveWorks = true;
    state.NewOrder = false;
    // Either flag alone must lead to a save: NewOrder did above, and HaveToSave does here with
    // NewOrder off.
    state.frmPrintOrder.HaveToSave = true;
    env.prompt.answer(ui::Answer::No);
    EXPECT_FALSE(flow().WriteChanges(editorRequest()));
    EXPECT_EQ(steps, QStringList{"save"});
    // The question is the sole message: after No, no result is announced.
    EXPECT_EQ(env.prompt.messages(), QStringList{ExecutionTexts::confirmation(OrderWindow::Editor)});
    EXPECT_FALSE(executed());
}

TEST_F(ExecutionFlowTest, EachWindowFinishesInItsOwnOrder) {
    // Editor: the count message, then the refresh, then its lock.
    state.NewOrder = false;
    // The editor's request hands over an order without a key, so SavedKey has to name it.
    state.SavedKey = order.key;
    env.prompt.answer(ui::Answer::Yes);
    ASSERT_TRUE(flow().WriteChanges(editorRequest()));
    EXPECT_EQ(
        env.prompt.messages(),
        (QStringList{"Данные спортсменов будут обновлены в соответствии Приказом. Дальнейшее редактирование "
                     "приказа не допускается. Продолжить?",
                     "Обновление завершено. Обновлены данные 1 спортсмена."}));
    // "@2" means that the question and the count message had both been shown before the refresh.
    EXPECT_EQ(hooks.steps, (QStringList{"FillList@2", "FillCard@2"}));
    // No "save" step: an order without pending changes is executed without being saved again.
    EXPECT_EQ(steps, QStringList{"executed@2"});
    EXPECT_TRUE(executed());

    // Its cancel: the same order of steps.
    env.prompt.asked.clear();
    hooks.steps.clear();
    steps.clear();
    env.prompt.answer(ui::Answer::Yes);
    // The request is given no key; SavedKey still names the order executed above. The callback
    // reads the message count when it runs, not here.
    ExecutionFlow::Cancel cancel{OrderWindow::Editor, [this] {
                                     steps << QStringLiteral("cancelled@%1").arg(env.prompt.asked.size());
                                 }};
    ASSERT_TRUE(flow().RestorePrev(cancel));
    EXPECT_EQ(env.prompt.messages(),
              (QStringList{ExecutionTexts::cancelQuestion(),
                           "Отмена приказа завершена. Восстановлены данные 1 спортсмена."}));
    EXPECT_EQ(hooks.steps, (QStringList{"FillList@2", "FillCard@2"}));
    EXPECT_EQ(steps, QStringList{"cancelled@2"});
    EXPECT_FALSE(executed());

    // Register: the refresh and its own steps, then the count message; the
    // order's key becomes SavedKey.
    env.prompt.asked.clear();
    hooks.steps.clear();
    steps.clear();
    // A wrong key on purpose, so the check after the call proves that the flow replaced it.
    state.SavedKey = "something else";
    env.prompt.answer(ui::Answer::Yes);
    ASSERT_TRUE(flow().WriteChanges(registerRequest()));
    EXPECT_EQ(state.SavedKey, order.key);
    // The register's question differs from the editor's in one word, "допускаются" against
    // "допускается", so the two texts cannot be merged without changing a message.
    EXPECT_EQ(env.prompt.asked.first().text,
              QString("Данные спортсменов будут обновлены в соответствии Приказом. Дальнейшее редактирование "
                      "приказа не допускаются. Продолжить?"));
    // "@1" places the refresh after the question and before the count message; the total of 2
    // below shows that this message still followed.
    EXPECT_EQ(hooks.steps, (QStringList{"FillList@1", "FillCard@1"}));
    EXPECT_EQ(steps, QStringList{"executed@1"});
    EXPECT_EQ(env.prompt.asked.size(), 2);
    EXPECT_TRUE(executed());

    env.prompt.asked.clear();
    hooks.steps.clear();
    steps.clear();
    env.prompt.answer(ui::Answer::Yes);
    // The window alone is changed and the callback is kept, so the different step order comes from
    // the window.
    cancel.window = OrderWindow::Register;
    ASSERT_TRUE(flow().RestorePrev(cancel));
    EXPECT_EQ(hooks.steps, (QStringList{"FillList@1", "FillCard@1"}));
    EXPECT_EQ(steps, QStringList{"cancelled@1"});
    EXPECT_EQ(env.prompt.asked.size(), 2);
}

TEST_F(ExecutionFlowTest, RefusalsAfterTheQuestion) {
    // The register refuses an order saved without a number, before asking.
    order.number = " б/н ";
    // "б/н" means "without a number" and must be recognised with spaces around it. The order is
    // changed before registerRequest() copies its number.
    EXPECT_FALSE(flow().WriteChanges(registerRequest()));
    EXPECT_EQ(
        env.prompt.messages(),
        QStringList{"Не указан номер приказа. Если номер еще не присвоен, сохраните приказ, и когда бдут "
                    "известны номер и дата приказа, откройте сохраненный приказ, укажите номер и дату, после "
                    "чего повторите операцию обновления базы."});

    // A kind of the user's own: the message after the question, nothing
    // stored. It names the support address of the settings, the one every
    // failure message names.
    env.prompt.asked.clear();
    order.number = "21";
    // Changed in memory alone: the stored order keeps kind 0, so the flow is expected to go by the
    // kind the request hands over.
    order.kind = 9;
    sys::SettingsStore().setValue("Links", "SupportMail", "help@club.example.org");
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_FALSE(flow().WriteChanges(registerRequest()));
    // Two messages: the question comes first and the refusal after the Yes. This must hold before
    // the last message is looked at.
    ASSERT_EQ(env.prompt.asked.size(), 2);
    EXPECT_EQ(env.prompt.last().text,
              QString("Для данного типа приказа настройки обновления базы не определены. Свяжитесь с "
                      "разработчиком: help@club.example.org"));
    EXPECT_FALSE(executed());
    EXPECT_TRUE(hooks.steps.isEmpty());

    // No to the cancel question changes nothing.
    env.prompt.asked.clear();
    state.SavedKey = order.key;
    // No answer is queued, and the cancel must not take that for a Yes. The callback is left empty
    // because this path should not reach it.
    EXPECT_FALSE(flow().RestorePrev({OrderWindow::Register, {}}));
    EXPECT_EQ(env.prompt.messages(), QStringList{ExecutionTexts::cancelQuestion()});
}

// A failure of the data file is shown and leaves the order as it was.
TEST_F(ExecutionFlowTest, AFailureIsShownAndNothingIsStored) {
    orders::ExecutionOptions options;
    // Throws at 2 and not at the first write, so that earlier work exists that has to be undone.
    options.beforeWrite = [](int n) {
        if (n == 2)
            throw db::Error(19, "constraint failed");
    };
    // Built by hand because flow() passes no options.
    ExecutionFlow failing({database, state, hooks}, options);
    env.prompt.answer(ui::Answer::Yes);
    EXPECT_FALSE(failing.WriteChanges(registerRequest()));
    // The message carries both parts of the thrown error, its number and its text.
    EXPECT_EQ(env.prompt.last().text, QString("Ошибка 19, constraint failed"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Critical);
    EXPECT_FALSE(executed());
    // No row is left in PREV and the order's flag is still off, so the part written before the
    // failure was rolled back with the rest. The main window is not refreshed either.
    EXPECT_EQ(count("PREV"), 0);
    EXPECT_TRUE(hooks.steps.isEmpty());
}

} // namespace
