#include "MainWindowFixture.h"

#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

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

} // namespace
