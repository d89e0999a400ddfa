// core::LazyTabs: a page is built once, the first time its tab comes to the
// front or a command asks for it, and never while the tab set holds drawing
// off on its pages.
#include "core/LazyTabs.h"

#include "platform/db/Error.h"
#include "support/TestEnv.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

class LazyTabsTest : public ::testing::Test {
protected:
    LazyTabsTest() {
        tabs.resize(400, 300);
        lazy.addTab(new QWidget, QStringLiteral("Первая"));
        for (int i = 1; i <= 2; ++i) {
            auto* page = new QWidget;
            pages[i] = page;
            lazy.addTab(page, QStringLiteral("Страница %1").arg(i), [this, i, page] {
                ++builds[i];
                drawingOnWhenBuilt[i] = page->updatesEnabled();
                (new QVBoxLayout(page))->addWidget(new QLabel(QStringLiteral("Готово")));
            });
        }
        QObject::connect(&lazy, &core::LazyTabs::built, [this](int index) { builtSignals << index; });
    }

    QTabWidget tabs;
    core::LazyTabs lazy{&tabs};
    QWidget* pages[3] = {};
    int builds[3] = {};
    bool drawingOnWhenBuilt[3] = {};
    QList<int> builtSignals;
};

TEST_F(LazyTabsTest, APageIsBuiltOnceWhenItsTabFirstComesToTheFront) {
    tabs.show();
    EXPECT_TRUE(lazy.isBuilt(0)) << "a page without a builder";
    EXPECT_FALSE(lazy.isBuilt(1));
    EXPECT_EQ(builds[1], 0);

    tabs.setCurrentIndex(1);
    EXPECT_EQ(builds[1], 1);
    EXPECT_TRUE(drawingOnWhenBuilt[1]) << "built after the switch, with drawing on";
    EXPECT_TRUE(pages[1]->updatesEnabled());
    EXPECT_EQ(builtSignals, QList<int>{1});

    tabs.setCurrentIndex(0);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(builds[1], 1);
    EXPECT_EQ(builds[2], 0);
}

TEST_F(LazyTabsTest, ACommandBuildsAPageBehindItsTab) {
    lazy.build(2);
    lazy.build(2);
    EXPECT_EQ(builds[2], 1);
    EXPECT_TRUE(lazy.isBuilt(2));
    EXPECT_EQ(tabs.currentIndex(), 0) << "building shows nothing";
    lazy.buildCurrent();
    EXPECT_EQ(builds[1], 0);
}

// A build that fails (a data file held by another program) leaves its page
// to be built: brought to the front it says so in Russian, asked for by a
// command the failure reaches the command; either way the next need builds
// it, once, and a build that asks for its own page again is not run twice.
TEST(LazyTabsFailure, APageWhoseBuildFailedIsBuiltWhenNextNeeded) {
    struct Case {
        const char* what;
        std::function<void(QTabWidget&, core::LazyTabs&)> need;
        bool shown; // the failure is shown to the user, not thrown
    };
    const Case cases[] = {
        {"its tab brought to the front", [](QTabWidget& t, core::LazyTabs&) { t.setCurrentIndex(1); }, true},
        {"a command", [](QTabWidget&, core::LazyTabs& l) { l.build(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::TestEnv env;
        QTabWidget tabs;
        core::LazyTabs lazy(&tabs);
        lazy.addTab(new QWidget, QStringLiteral("Первая"));
        bool busy = true;
        int runs = 0;
        lazy.addTab(new QWidget, QStringLiteral("Вторая"), [&] {
            ++runs;
            lazy.build(1);
            if (busy)
                throw db::Error(5, QStringLiteral("Файл данных занят другой программой."));
        });
        QList<int> built;
        QObject::connect(&lazy, &core::LazyTabs::built, [&built](int index) { built << index; });
        tabs.show();

        if (c.shown) {
            c.need(tabs, lazy);
            EXPECT_EQ(env.prompt.messages(), QStringList{"Ошибка 5 Файл данных занят другой программой."});
        } else {
            EXPECT_THROW(c.need(tabs, lazy), db::Error);
        }
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(lazy.isBuilt(1));
        EXPECT_TRUE(built.isEmpty());

        busy = false;
        tabs.setCurrentIndex(0);
        tabs.setCurrentIndex(1);
        lazy.build(1);
        EXPECT_EQ(runs, 2);
        EXPECT_TRUE(lazy.isBuilt(1));
        EXPECT_EQ(built, QList<int>{1});
    }
}

} // namespace
