#include "MainWindowFixture.h"

#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/RegisterList.h"
#include "attendance/AttendancePanel.h"
#include "core/ElidingLineEdit.h"
#include "diary/DiaryPanel.h"
#include "diary/TabRows.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class MainWindowLookTest : public MainWindowFixture {
protected:
    // Two athletes of the first section; the first one, shown on the card,
    // has a long name and a long address.
    void addAthletes() {
        data().insert("GIRLS",
                      {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST", "GIRL_DOB", "GIRL_ADDRESS", "GIRL_GRADE",
                       "GIRL_SPRAVKA_N", "GIRL_SPRAVKA_DATE", "GIRL_KEY"},
                      {"1", kLongName, 1, "2014-05-15", kLongAddress, "II юн", "77", "2025-12-01", "1"});
        data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST", "GIRL_KEY"},
                      {"1", "Борисова Вера", 0, "2"});
    }
    static QScrollArea* cardScroll(RecordingMain& w) {
        return qobject_cast<QScrollArea*>(w.SSTab1->widget(0));
    }
    static constexpr const char* kLongName = "Абрамова-Константинопольская Александра Вячеславовна";
    static constexpr const char* kLongAddress =
        "г. Санкт-Петербург, Большой Сампсониевский проспект, дом 105, корпус 3, квартира 118";
};

// At the window's first size and on a 1600 x 1000 display every text of the
// window is whole, the card needs no sideways scrolling, and long names and
// addresses show their beginning.
TEST_F(MainWindowLookTest, NothingIsCutAtTheFirstSizeAndOnALargeDisplay) {
    env.fixToday(QDate(2025, 9, 1));
    addAthletes();
    RecordingMain& w = start();
    const QSize first = w.size();
    EXPECT_EQ(first.width(), 1181) << "17715 twips";
    for (const QSize& size : {first, QSize(1600, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w.resize(size);
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(w.size(), size);
        // The athlete list's long names are the list panel's own work.
        EXPECT_EQ(testenv::cutTexts(&w, {w.athletes().listPanel()}), QStringList{});
        EXPECT_EQ(cardScroll(w)->horizontalScrollBar()->maximum(), 0) << "no sideways scrolling";
        athletes::AthleteCardPanel* card = w.athletes().cardPanel();
        EXPECT_EQ(card->Text1[0]->text(), kLongName);
        EXPECT_EQ(card->Text1[0]->cursorPosition(), 0);
        EXPECT_EQ(card->Text4[0]->cursorPosition(), 0);
    }
}

// In a section without athletes the card's boxes are disabled, and look it:
// the card's colours do not cover the system's disabled look.
TEST_F(MainWindowLookTest, AnEmptySectionShowsTheCardDisabled) {
    RecordingMain& w = start();
    ASSERT_EQ(w.athletes().ListView1->topLevelItemCount(), 0);
    athletes::AthleteCardPanel* card = w.athletes().cardPanel();
    const QPalette system = QApplication::palette();
    for (QWidget* box : {static_cast<QWidget*>(card->Text1[0]), static_cast<QWidget*>(card->Text4[0]),
                         static_cast<QWidget*>(card->Combo1[1])}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->isEnabled());
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Base),
                  system.color(QPalette::Disabled, QPalette::Base));
        EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Text),
                  system.color(QPalette::Disabled, QPalette::Text));
    }
    EXPECT_NE(system.color(QPalette::Disabled, QPalette::Base),
              system.color(QPalette::Active, QPalette::Base))
        << "the disabled look differs from a usable box";
}

// On the smallest screen planned for and on a large one: the card shows a
// full name whole (a name too long for any width shows its beginning, "…" and
// the whole name as its tooltip), the journal's totals and legend are all in
// sight, and every page of the diary has its tab in sight, in two rows of six.
TEST_F(MainWindowLookTest, NamesLegendAndDiaryTabsAreWholeAt1280And1600) {
    env.fixToday(QDate(2025, 9, 1));
    data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST", "GIRL_KEY"},
                  {"1", "Абрамова Анна Сергеевна", 1, "1"});
    data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_EXIST", "GIRL_KEY"},
                  {"1", QString(kLongName) + " " + kLongName, 1, "2"});
    RecordingMain& w = start();
    auto* name = qobject_cast<core::ElidingLineEdit*>(w.athletes().cardPanel()->Text1[0]);
    ASSERT_NE(name, nullptr);
    for (const QSize& size : {QSize(1180, 740), QSize(1280, 800), QSize(1600, 1000)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        w.resize(size);
        w.show();
        w.SSTab1->setCurrentIndex(0);
        w.athletes().list().selectById(1);
        w.FillCard();
        QApplication::processEvents();
        EXPECT_EQ(name->text(), "Абрамова Анна Сергеевна");
        EXPECT_FALSE(name->textCut());
        EXPECT_TRUE(name->toolTip().isEmpty());
        w.athletes().list().selectById(2);
        w.FillCard();
        QApplication::processEvents();
        EXPECT_TRUE(name->textCut());
        EXPECT_EQ(name->toolTip(), name->text()) << "the whole name as its tooltip";

        w.SSTab1->setCurrentIndex(5);
        QApplication::processEvents();
        QTableWidget* grid = w.attendance().MSFlexGrid5;
        int columns = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            columns += grid->columnWidth(c);
        EXPECT_LE(columns, grid->viewport()->width()) << "the totals in sight";
        EXPECT_LE(grid->viewport()->width() - columns, 25) << "the name column takes the room left";
        for (int i = 0; i < 5; ++i) {
            auto* text = w.findChild<QLabel*>(QStringLiteral("legend%1").arg(i));
            ASSERT_NE(text, nullptr);
            const QRect shown(text->mapTo(w.attendance().Picture26, QPoint(0, 0)), text->size());
            EXPECT_GE(text->width(), text->sizeHint().width()) << i;
            EXPECT_TRUE(w.attendance().Picture26->rect().contains(shown)) << i;
        }
        EXPECT_EQ(testenv::cutTexts(w.attendance().page), QStringList{});

        w.SSTab1->setCurrentIndex(4);
        QApplication::processEvents();
        auto* rows = qobject_cast<diary::TabRows*>(w.diary().tabRows);
        ASSERT_NE(rows, nullptr);
        EXPECT_FALSE(w.diary().SSTab2->tabBar()->isVisible()) << "the rows stand in for the bar";
        for (int i = 0; i < w.diary().SSTab2->count(); ++i) {
            const QRect tab = rows->tabRect(i);
            EXPECT_TRUE(rows->rect().contains(tab)) << i;
            EXPECT_EQ(tab.top() / tab.height(), i / 6) << "six to a row";
            const QRect needed = rows->fontMetrics().boundingRect(
                tab.adjusted(6, 2, -6, -2), Qt::AlignCenter | Qt::TextWordWrap, w.diary().SSTab2->tabText(i));
            EXPECT_LE(needed.height(), tab.height() - 4) << w.diary().SSTab2->tabText(i).toStdString();
        }
        EXPECT_EQ(rows->tabAt(rows->tabRect(10).center()), 10);
    }
}

} // namespace
