/*
 * Checks a rule bound to a tab widget: it shows or hides a picture box, gives a grid the focus,
 * and asks about unsaved edits when the card tab is left. The change of tab has already happened
 * when the rule reacts, so it goes back to the card, asks, and then moves on to the wanted tab.
 */
#include "RecordingWindows.h"

#include "athletes/CardTabSwitch.h"
#include "support/TestEnv.h"

#include <QTabWidget>

#include <gtest/gtest.h>

using athletes::CardTabSwitch;

namespace {

TEST(CardTabSwitchTest, OrderKindBoxGridFocusAndTheQuestionOnTheCardTab) {
    testenv::TestEnv env;
    MainState state;
    athletes_test::RecordingWindows hooks{state};
    QTabWidget tabs;
    for (int i = 0; i < 6; ++i)
        tabs.addTab(new QWidget, QString::number(i));
    QWidget picture3;
    int gridFocus = 0;
    std::vector<int> shown;
    // Connected before the rule is built, because Qt runs slots in connection order: the requested
    // index is noted before any switch the rule makes in response.
    QObject::connect(&tabs, &QTabWidget::currentChanged, [&](int i) { shown.push_back(i); });
    CardTabSwitch rule(
        &tabs, [&](bool on) { picture3.setVisible(on); }, state, hooks, [&] { ++gridFocus; });

    tabs.setCurrentIndex(1);
    EXPECT_FALSE(picture3.isHidden());
    tabs.setCurrentIndex(5);
    EXPECT_TRUE(picture3.isHidden());
    EXPECT_EQ(gridFocus, 1);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // Leaving a changed card for the payments tab: the card tab shows again,
    // the question comes, and the payments tab follows with the card unmarked.
    tabs.setCurrentIndex(0);
    // Forgets the earlier switches, so that the sequence below holds just the one request.
    shown.clear();
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::No);
    tabs.setCurrentIndex(3);
    EXPECT_EQ(env.prompt.messages(), QStringList{"Данные изменены. Сохранить изменения?"});
    EXPECT_EQ(shown, (std::vector<int>{3, 0, 3}));
    EXPECT_EQ(tabs.currentIndex(), 3);
    EXPECT_FALSE(state.CardChanged);
    EXPECT_FALSE(state.Filling);
    EXPECT_TRUE(hooks.calls.isEmpty());

    tabs.setCurrentIndex(0);
    state.CardChanged = true;
    env.prompt.answer(ui::Answer::Yes);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(hooks.calls, QStringList{"SaveCard"});
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_FALSE(picture3.isHidden());
}

} // namespace
