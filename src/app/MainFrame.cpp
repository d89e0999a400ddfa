/*
 * Creates the main window's widgets and leaves their pointers in the window's own fields, through
 * which the layout and settings code reach them. The list pane, the card, the history lists, the
 * diary's page and the journal's page are not made here: they come ready from the register and the
 * panels, which must exist before build is called, and only get a new parent. The central area
 * comes before the panes and the splitter because it is their parent. The panes and the grip get
 * no geometry here; PaneLayout gives it later.
 */
#include "app/MainFrame.h"

#include "app/MainLayout.h"
#include "app/MainMenu.h"
#include "app/SplitterGrip.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "attendance/AttendancePanel.h"
#include "core/ElidingComboBox.h"
#include "core/ElidingLabel.h"
#include "core/LazyTabs.h"
#include "diary/DiaryPanel.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace app {
namespace {
int px(double twips) {
    // Rounds to the nearest pixel: the minimum central width of 3000 - 240 = 2760 twips gives 184
    // pixels.
    return qRound(twips / MainLayout::kTwipsPerPixel);
}
} // namespace

core::LazyTabs* MainFrame::build(frmMain& w) {
    MainMenu::buildMenuBar(w.menuBar(), &w);
    buildToolBar(w);

    // The central area is placed by hand (PaneLayout); what lies inside the
    // two panes is placed by Qt layouts.
    w.centralArea = new QWidget(&w);
    w.centralArea->setObjectName(QStringLiteral("centralArea"));
    w.setCentralWidget(w.centralArea);
    // As a child of the central area the list pane is positioned in that area's coordinates, which
    // are the ones MainLayout::panes works in.
    w.athletes().Frame1->setParent(w.centralArea);

    w.Frame2 = new QGroupBox(QStringLiteral("Данные спортсмена"), w.centralArea);
    w.Frame2->setObjectName(QStringLiteral("Frame2"));
    // Frame2 must exist by now, since buildTabs installs its layout on it.
    core::LazyTabs* tabs = buildTabs(w);

    w.imgSplitter = new SplitterGrip(w.centralArea);
    w.imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    w.picSplitter = new QWidget(w.centralArea);
    w.picSplitter->setObjectName(QStringLiteral("picSplitter"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // drag bar would show no grey.
    w.picSplitter->setAutoFillBackground(true);
    QPalette grey = w.picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    w.picSplitter->setPalette(grey);
    w.picSplitter->hide();
    // Outer width at least 3000 twips.
    w.setMinimumWidth(px(MainLayout::minCentralWidth()));
    buildStatusBar(w);
    return tabs;
}

void MainFrame::buildToolBar(frmMain& w) {
    w.Toolbar1 = new QToolBar(&w);
    w.Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    w.Toolbar1->setMovable(false);
    w.Toolbar1->setFloatable(false);
    w.Toolbar1->setIconSize(QSize(16, 16));
    // Hiding this action takes the tool bar out of the main window's context menu, so the user
    // can't switch it off there.
    w.Toolbar1->toggleViewAction()->setVisible(false);
    w.addToolBar(Qt::TopToolBarArea, w.Toolbar1);
    MainMenu::buildToolBar(w.Toolbar1, &w);
    // Shown on the orders tab only; a tool bar's widget shows and hides through its action.
    QAction* orderKinds = w.Toolbar1->addWidget(w.athletes().Picture3);
    orderKinds->setVisible(false);
    auto* spring = new QWidget;
    // The empty widget takes up the free width and so pushes the section picker to the right end.
    spring->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    w.Toolbar1->addWidget(spring);

    // The section picker at the tool bar's right end.
    w.Picture1 = new QWidget;
    w.Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* picker = new QHBoxLayout(w.Picture1);
    picker->setContentsMargins(0, 0, 4, 0);
    w.Label23 = new QLabel(QStringLiteral("Спортивная секция:"));
    w.Label23->setObjectName(QStringLiteral("Label23"));
    // A long section name ends with "…" and shows whole in its tooltip.
    w.Combo2 = new core::ElidingComboBox;
    w.Combo2->setObjectName(QStringLiteral("Combo2"));
    // 6195 - 1600 - 300 - 400 = 3895 twips, which rounds to 260 pixels.
    w.Combo2->setMinimumWidth(px(6195 - 1600 - 300 - 400));
    w.Command12 = new QPushButton(QStringLiteral("V"));
    w.Command12->setObjectName(QStringLiteral("Command12"));
    w.Command12->setFixedWidth(22);
    picker->addWidget(w.Label23);
    // The stretch of 1 gives spare width to the list; the label and the button keep theirs.
    picker->addWidget(w.Combo2, 1);
    picker->addWidget(w.Command12);
    w.Toolbar1->addWidget(w.Picture1);
}

core::LazyTabs* MainFrame::buildTabs(frmMain& w) {
    auto* right = new QVBoxLayout(w.Frame2);
    right->setContentsMargins(4, 4, 6, 6);
    w.SSTab1 = new QTabWidget;
    w.SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* tabs = new core::LazyTabs(w.SSTab1);
    AthleteRegister& athletes = w.athletes();
    // The card keeps the room its fields need and scrolls in a small window.
    auto* cardScroll = new QScrollArea;
    cardScroll->setFrameShape(QFrame::NoFrame);
    cardScroll->setWidgetResizable(true);
    cardScroll->setWidget(athletes.cardPage);
    tabs->addTab(cardScroll, QStringLiteral("Личная карточка"));
    // Wraps a list in a page with a 6 pixel margin; adding the list to the layout also makes it
    // the page's child.
    const auto listPage = [](QWidget* list) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(6, 6, 6, 6);
        layout->addWidget(list);
        return page;
    };
    // The order of the addTab calls fixes the tab indexes: card 0, orders 1, competitions 2,
    // payments 3, diary 4, attendance 5. MainDiaryLinks::showDiaryTab relies on the diary being 4.
    tabs->addTab(listPage(athletes.ListView3), QStringLiteral("Приказы"));
    tabs->addTab(listPage(athletes.ListView2), QStringLiteral("Соревнования"));
    tabs->addTab(listPage(athletes.ListView4), QStringLiteral("Оплата"));
    tabs->addTab(listPage(w.diary().diaryTab), QStringLiteral("Дневник"));
    // The builder below runs after this function has returned, so it captures this pointer by
    // value and not a reference to a local.
    AttendancePanel* journal = &w.attendance();
    tabs->addTab(journal->page, QStringLiteral("Посещаемость"), [journal] { journal->build(); });
    right->addWidget(w.SSTab1);
    return tabs;
}

void MainFrame::buildStatusBar(frmMain& w) {
    QStatusBar* bar = w.statusBar();
    bar->setObjectName(QStringLiteral("StatusBar2"));
    bar->setSizeGripEnabled(true);
    static const char* const texts[10] = {
        "",        "Фильтр: ", "Группа:",     "Тренер:",       "База:",
        "Разряд:", "Год:",     "Справка до:", "Страховка до:", "Разряд до:"};
    for (int i = 0; i < 10; ++i) {
        // A long athlete summary or filter text shows its beginning and "…".
        w.StatusPanels[i] = new core::ElidingLabel(QString::fromUtf8(texts[i]));
        w.StatusPanels[i]->setObjectName(QStringLiteral("StatusBar2Panel%1").arg(i + 1));
        // The first panel gets at least 200 pixels and all the stretch; the other nine get at
        // least 33 (500 / 15, rounded) and don't stretch.
        w.StatusPanels[i]->setMinimumWidth(px(i == 0 ? 3000 : 500));
        w.StatusPanels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(w.StatusPanels[i], i == 0 ? 1 : 0);
        // The register holds the same label under the same index, so a text set through either
        // array shows in the bar.
        w.athletes().StatusPanels[static_cast<size_t>(i)] = w.StatusPanels[i];
    }
}

} // namespace app
