#include "RegisterWindow.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using athletes::test::RegisterWindow;

namespace {

// Dates that a data file may hold in a date field besides dates: nothing,
// words, and a text shaped like a date that names no day.
struct StoredDate {
    const char* what;
    db::Value value;
    QString shown; // what the card's field shows
};

const std::vector<StoredDate>& badDates() {
    static const std::vector<StoredDate> dates = {
        {"NULL", db::Value(), QString()},
        {"empty text", db::Value(QString()), QString()},
        {"words", db::Value("не дата"), QStringLiteral("не дата")},
        {"month 13", db::Value("2024-13-45"), QStringLiteral("2024-13-45")},
    };
    return dates;
}

class StoredDates : public RegisterWindow {
public:
    StoredDates() : RegisterWindow(QDate(2024, 3, 15)) {}
    std::int64_t athlete(const db::Value& date) {
        return addAthlete("Абрамова Анна", {{"GIRL_EXIST", 1},
                                            {"GIRL_DOB", date},
                                            {"GIRL_GRADE", "I юн"},
                                            {"GIRL_GDADE_DATE", date},
                                            {"GIRL_SPRAVKA_N", "12"},
                                            {"GIRL_SPRAVKA_DATE", date},
                                            {"GIRL_STRAH_N", "34"},
                                            {"GIRL_STRAH_DATE", date}});
    }
    void open() {
        reg->FillCardLists();
        reg->FillList();
    }
    void save() {
        reg->takeSelectedAsCard();
        ASSERT_TRUE(reg->SaveCard());
    }
};

// A date field that holds no date shows none: not today, which a save would store.
TEST(StoredDates, AreShownAsNoDateAndKeptByASave) {
    for (const StoredDate& d : badDates()) {
        SCOPED_TRACE(d.what);
        StoredDates w;
        const std::int64_t id = w.athlete(d.value);
        w.open();
        athletes::AthleteCardPanel& c = w.card();
        for (core::StoredDateEdit* field : {c.DTPicker1, c.DTPicker3, c.DTPicker4}) {
            SCOPED_TRACE(field->objectName().toStdString());
            EXPECT_TRUE(field->isBlank());
            EXPECT_EQ(field->text().trimmed(), d.shown);
            EXPECT_NE(field->date(), QDate(2024, 3, 15));
        }
        // A missing validity shows the grade's default (stored by the next save);
        // one that reads as no date is shown as such.
        if (d.shown.isEmpty()) {
            EXPECT_EQ(c.DTPicker6->date(), QDate(2026, 3, 15));
        } else {
            EXPECT_TRUE(c.DTPicker6->isBlank());
        }
        EXPECT_EQ(w.panelText(1), "Абрамова Анна, , , , ") << "no date in the status bar either";
        EXPECT_FALSE(w.state.CardChanged);

        // Saving another edit leaves the stored dates exactly as they were.
        c.Text4[0]->setText("ул. Новая, 5");
        w.save();
        EXPECT_EQ(w.field(id, "GIRL_ADDRESS"), "ул. Новая, 5");
        for (const char* f : {"GIRL_DOB", "GIRL_SPRAVKA_DATE", "GIRL_STRAH_DATE"})
            EXPECT_EQ(w.value(id, f), d.value) << f;
        if (!d.shown.isEmpty()) {
            EXPECT_EQ(w.value(id, "GIRL_GDADE_DATE"), d.value);
        }
    }
}

TEST(StoredDates, ADateTheUserGivesIsStored) {
    StoredDates w;
    const std::int64_t id = w.athlete(db::Value("не дата"));
    w.open();
    w.show();
    athletes::AthleteCardPanel& c = w.card();

    // Picked from the calendar: it opens on today's month, not on the earliest date.
    QCalendarWidget* calendar = c.DTPicker1->calendarWidget();
    QTest::mouseClick(c.DTPicker1, Qt::LeftButton, {},
                      QPoint(c.DTPicker1->width() - 6, c.DTPicker1->height() / 2));
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), 2024);
    EXPECT_EQ(calendar->monthShown(), 3);
    calendar->window()->hide();
    EXPECT_TRUE(c.DTPicker1->isBlank()) << "looking at the calendar picks nothing";
    c.DTPicker1->setDate(QDate(2015, 2, 3));
    EXPECT_FALSE(c.DTPicker1->isBlank());
    EXPECT_TRUE(w.state.CardChanged);

    // A step from no date starts at today.
    c.DTPicker3->setFocus();
    QTest::keyClick(c.DTPicker3, Qt::Key_Up);
    EXPECT_EQ(c.DTPicker3->date(), QDate(2024, 3, 15));

    w.save();
    EXPECT_EQ(w.field(id, "GIRL_DOB"), "2015-02-03");
    EXPECT_EQ(w.field(id, "GIRL_SPRAVKA_DATE"), "2024-03-15");
    EXPECT_EQ(w.field(id, "GIRL_STRAH_DATE"), "не дата");
    EXPECT_EQ(w.panelText(1), "Абрамова Анна, 03.02.2015, , , ");

    // Shown again: dates where there are dates, no date where there is none.
    w.reg->FillCard();
    EXPECT_EQ(c.DTPicker1->date(), QDate(2015, 2, 3));
    EXPECT_TRUE(c.DTPicker4->isBlank());
}

} // namespace
