// core::LazyTabs: a page is built once, the first time its tab comes to the
// front or a command asks for it, and never while the tab set holds drawing
// off on its pages.
#include "core/LazyTabs.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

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

} // namespace
