/*
 * Drives the look dialog and the about window as a user would, by clicks and tool bar commands,
 * and reads the outcome from the samples, the main window or the recording environment. In the
 * look tests a choice lands on the dialog's samples first and reaches the main window with the
 * tlbSet command, so both sides are compared before and after it. Answers to the font and colour
 * questions are queued beforehand and taken in order. The about tests need no main window.
 */
#include "MainWindowFixture.h"

#include "app/LinkLabel.h"
#include "app/frmAbout.h"
#include "app/frmView.h"
#include "core/LookStyle.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The main window is started before each test body, because frmView takes it by reference and
// shows its current look. mainList reads the look anew at each call, so a value kept before a
// change can be compared with one read after it.
class ViewTest : public MainWindowFixture {
protected:
    void SetUp() override { start(); }
    core::Look mainList() { return window->listLook(); }
};

TEST_F(ViewTest, SamplesShowTheMainWindowsLook) {
    frmView view(*window);
    EXPECT_EQ(view.windowTitle(), "Настроить вид");
    EXPECT_EQ(view.SSTab1->count(), 3);
    EXPECT_EQ(view.SSTab1->tabText(2), "Таблицы сведений");
    EXPECT_EQ(view.ListView1->topLevelItemCount(), 5);
    EXPECT_EQ(view.ListView1->topLevelItem(0)->text(0), " 1");
    EXPECT_EQ(view.ListView1->topLevelItem(0)->text(1), view.Text1_0->text());
    EXPECT_EQ(view.ListView2->topLevelItem(4)->text(0), "Запись 5");
    EXPECT_EQ(view.ListView2->topLevelItem(4)->text(2), "Текст10");
    EXPECT_EQ(view.Combo1->currentIndex(), 0);
    EXPECT_TRUE(view.Check1->isChecked()); // flat buttons, as on a first run
    const core::Look list = core::LookStyle::of(view.ListView1);
    EXPECT_EQ(list, mainList());
    EXPECT_EQ(list.size, 11);
    EXPECT_EQ(list.foreColor, core::kColorDarkBlue);
    EXPECT_EQ(core::LookStyle::of(view.Text1_0).size, 10);
}

TEST_F(ViewTest, ChoicesReachTheMainWindowOnlyWithApply) {
    frmView view(*window);
    const core::Look before = mainList();
    // A font too large for the dialog's range comes back as 16 points.
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPointSizeF(22);
    big.setBold(true);
    // The three answers are taken in click order: the font goes to Command2[0], the colour to
    // Command2[1], the cancel to Command2[2]. Another order of clicks would hand a colour to the
    // font question.
    env.prompt.answer(big).answer(QColor(0x10, 0x20, 0x30)).answer(ui::ScriptedPrompt::Cancel{});
    view.Command2[0]->click();
    view.Command2[1]->click();
    view.Command2[2]->click(); // cancelled: the text colour stays
    EXPECT_EQ(env.prompt.asked[0].title, "Шрифт списка спортсменов");
    EXPECT_EQ(env.prompt.asked[1].title, "Цвет фона списка спортсменов");
    const core::Look sample = core::LookStyle::of(view.ListView1);
    EXPECT_EQ(sample.fontName, "DejaVu Serif");
    EXPECT_TRUE(sample.bold);
    EXPECT_EQ(sample.size, 16);
    // Colour numbers hold red in the lowest byte and blue in the highest of the three, so red
    // 0x10, green 0x20 and blue 0x30 read 0x302010.
    EXPECT_EQ(sample.backColor, 0x302010);
    EXPECT_EQ(sample.foreColor, before.foreColor);
    EXPECT_EQ(mainList(), before);

    // The flat-buttons box changes the window's own tool bar only.
    view.Check1->setChecked(false);
    EXPECT_FALSE(view.Toolbar1->findChildren<QToolButton*>().first()->autoRaise());
    EXPECT_TRUE(window->toolbarFlat());

    view.Toolbar1_ButtonClick("tlbSet");
    EXPECT_EQ(mainList(), sample);
    EXPECT_FALSE(window->toolbarFlat());
    EXPECT_FALSE(window->Toolbar1->findChild<QToolButton*>("tlbSave")->autoRaise());
}

TEST_F(ViewTest, CardSamplesAndTheBuiltInLook) {
    frmView view(*window);
    env.prompt.answer(QColor(Qt::yellow));
    view.Command4[0]->click(); // card background
    EXPECT_EQ(env.prompt.last().title, "Цвет фона основных сведений");
    EXPECT_EQ(core::LookStyle::of(view.Combo1).backColor, core::colorToNumber(QColor(Qt::yellow)));
    view.Toolbar1_ButtonClick("tlbSet");
    EXPECT_EQ(window->athletes().cardLook().backColor, core::colorToNumber(QColor(Qt::yellow)));
    // The card look also covers Combo2 on the main window itself, not just the fields of the
    // athlete card.
    EXPECT_EQ(core::LookStyle::of(window->Combo2).backColor, core::colorToNumber(QColor(Qt::yellow)));

    // Back to the built-in look: the card fields at 9 points; the samples stay,
    // so "Применить" puts the chosen look back.
    view.Toolbar1_ButtonClick("tlbSys");
    EXPECT_EQ(window->athletes().cardLook().size, 9);
    EXPECT_EQ(window->athletes().cardLook().backColor, core::kSysWindowBackground);
    EXPECT_EQ(mainList().size, 11);
    EXPECT_EQ(window->tablesLook().size, 10);
    EXPECT_TRUE(window->toolbarFlat());
    view.Toolbar1_ButtonClick("tlbSet");
    EXPECT_EQ(window->athletes().cardLook().backColor, core::colorToNumber(QColor(Qt::yellow)));
}

TEST(AboutTest, VersionBuildDateAndFolder) {
    const frmAbout::Texts t = frmAbout::texts("VL.3.3.8", "31.12.2025", "/opt/velkora");
    // The year in brackets comes from the end of the build date: 31.12.2025 gives 2025.
    EXPECT_EQ(t.version, "Версия VL.3.3.8 (2025)");
    EXPECT_EQ(t.buildDate, "Дата сборки: 31.12.2025");
    EXPECT_EQ(t.folder, "Рабочая папка: /opt/velkora");
    // An unknown build date leaves date and year empty.
    const frmAbout::Texts none = frmAbout::texts("VL.3.3.8", "", "/opt/velkora");
    EXPECT_EQ(none.version, "Версия VL.3.3.8 ()");
    EXPECT_EQ(none.buildDate, "Дата сборки: ");
    // The program knows the day it was built.
    EXPECT_TRUE(
        QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d{4}$").match(frmAbout::programBuildDate()).hasMatch());
}

TEST(AboutTest, LinksOpenTheFolderAndTheSites) {
    // Declared before the window so that it outlives it; its shell records the folders and the
    // sites asked for in two separate lists.
    testenv::TestEnv env;
    MainState state;
    frmAbout about(state);
    EXPECT_EQ(about.windowTitle(), "О программе Velkora");
    EXPECT_EQ(about.lblVersion->text(), "Версия VL.3.3.8 (" + frmAbout::programBuildDate().right(4) + ")");
    EXPECT_EQ(about.Label2->text(), "Рабочая папка: " + env.home());
    EXPECT_EQ(about.Label4->toolTip(), "Перейти на сайт программы");
    about.show();
    QTest::mouseClick(about.Label2, Qt::LeftButton);
    QTest::mouseClick(about.Label4, Qt::LeftButton);
    QTest::mouseClick(about.Label6, Qt::LeftButton);
    EXPECT_EQ(env.shell.folders, QStringList{env.home()});
    EXPECT_EQ(env.shell.opened, (QStringList{"https://velkora.example.org/", "https://school.example.org/"}));
    EXPECT_TRUE(about.cmdOK->isDefault());
    QTest::keyClick(&about, Qt::Key_Escape);
    EXPECT_FALSE(about.isVisible());
}

} // namespace
