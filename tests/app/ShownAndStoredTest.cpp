// The main window's pages together with the windows they open: what a page
// shows is what is stored and what its save writes into.
#include "MainWindowFixture.h"

#include "attendance/AttendancePanel.h"
#include "competitions/frmEvent.h"
#include "diary/AnalysisPage.h"
#include "diary/DiaryPanel.h"
#include "platform/office/WorkbookReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ShownAndStoredTest : public MainWindowFixture {
protected:
    ShownAndStoredTest() : m_oldTmp(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", env.home().toLocal8Bit());
        env.fixToday(QDate(2024, 3, 15));
    }
    ~ShownAndStoredTest() override {
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    void addAthlete(const QString& name, const QString& key, int active) {
        data().insert("GIRLS", {"GIRL_SECTION", "GIRL_NAME", "GIRL_KEY", "GIRL_EXIST"},
                      {"1", name, key, active});
    }
    // A result of athlete "1" with the kind "Мяч" scored.
    qint64 addResult(const QString& name, const QString& startIso, const QString& ball) {
        const qint64 id = data().insert(
            "EVENTS",
            {"EVENT_PARENT", "EVENT_SECTION", "EVENT_NAME", "EVENT_DATE", "EVENT_V1", "EVENT_BALL_V1"},
            {"1", "1", name, startIso, "Мяч", ball});
        data().exec("UPDATE EVENTS SET EVENT_KEY = ?, EVENT_HEADER = ? WHERE EVENT_ID = ?",
                    {QString::number(id), QString::number(100 + id), id});
        return id;
    }
    QString ballOf(qint64 id) {
        return data().scalar("SELECT EVENT_BALL_V1 FROM EVENTS WHERE EVENT_ID = ?", {id}).toString();
    }

private:
    QByteArray m_oldTmp;
};

// "Результаты" on one competition, "Следующий" there and closed: the analysis
// boxes show the competition now selected, and their save writes into it.
TEST_F(ShownAndStoredTest, TheResultWindowsStepMovesTheAnalysisWithTheCalendar) {
    addAthlete("Иванова Анна", "1", 1);
    const qint64 cup = addResult("Кубок города", "2024-01-10", "9.0");
    const qint64 hope = addResult("Турнир «Надежда»", "2024-02-10", "8.0");
    RecordingMain& w = start();
    diary::AnalysisPage& a = w.diary().analysis();
    ASSERT_EQ(a.ListView5->topLevelItemCount(), 2);
    emit a.ListView5->itemClicked(a.ListView5->topLevelItem(0), 0);

    QString shown;
    QTimer::singleShot(0, [&shown] {
        auto* result = qobject_cast<competitions::frmEvent*>(QApplication::activeModalWidget());
        if (!result)
            return;
        result->Command4[1]->click();
        shown = result->Text5[0]->text();
        result->close();
    });
    w.diary().Command10(2)->click();
    ASSERT_EQ(shown, "Турнир «Надежда»");

    a.Combo3->setCurrentIndex(0);
    emit a.Combo3->activated(0);
    EXPECT_EQ(a.Text5->text(), "8.0");
    a.Text5->clear();
    QTest::keyClicks(a.Text5, "8.5");
    w.diary().Command10(0)->click();
    EXPECT_EQ(ballOf(hope), "8.5");
    EXPECT_EQ(ballOf(cup), "9.0");
    EXPECT_EQ(a.ListView5->currentItem()->text(0), "Турнир «Надежда»");
}

// The status filter may hide every athlete of the main list; the journal
// still has its rows, and "Журнал в Excel" writes them.
TEST_F(ShownAndStoredTest, TheJournalIsExportedWhenTheMainListShowsNobody) {
    addAthlete("Петрова Вера", "1", 0);
    RecordingMain& w = start();
    w.athletes().Combo9->setCurrentIndex(1); // "Действующие"
    ASSERT_EQ(w.athletes().ListView1->topLevelItemCount(), 0);
    w.attendance().ToExcelVisits();
    ASSERT_EQ(env.shell.opened.size(), 1);
    const auto book = office::WorkbookReader::open(env.shell.opened.last());
    EXPECT_EQ(book.cell(0, 6, 2).toText(), "Петрова Вера");
}

} // namespace
