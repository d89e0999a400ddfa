// The payment register of a period: its period rules, the reading of the
// athletes and their payments, and the workbook read back.
#include "DocumentsFixture.h"

#include "payments/documents/PaymentPeriod.h"
#include "payments/documents/PaymentRegister.h"
#include "payments/documents/RegisterLoader.h"
#include "platform/office/WorkbookReader.h"
#include "support/OfficeFiles.h"

#include <QMap>

using payments::PaymentPeriod;
using payments::PaymentRegister;
using payments::PlanMonth;
using payments::RegisterLoader;

namespace {

// Months count from 0 here, while the QDate literals in the same tests count from 1: kMarch is 2,
// but QDate(2025, 3, 15) lies in March.
constexpr int kJanuary = 0, kFebruary = 1, kMarch = 2, kMay = 4, kJune = 5, kSeptember = 8, kOctober = 9,
              kNovember = 10, kDecember = 11;

// Reduces a plan to its captions, so one comparison checks the number of months, their order and
// their years together.
QStringList labels(const std::vector<PlanMonth>& plan) {
    QStringList out;
    for (const PlanMonth& m : plan)
        out << m.label();
    return out;
}

} // namespace

// A school year runs from September to May, and the switch to the next one falls on 1 July: 30
// June 2025 still gives September 2024 to May 2025, a day later it is September 2025 to May 2026.
// The free kind has no preset, so the result is empty.
TEST(PaymentPeriodTest, PresetsFollowTheDayTheDialogOpens) {
    struct Case {
        QDate today;
        PaymentPeriod::Kind kind;
        PlanMonth first, last;
    };
    const Case cases[] = {
        {{2025, 3, 15}, PaymentPeriod::Kind::SchoolYear, {kSeptember, 2024}, {kMay, 2025}},
        {{2025, 6, 30}, PaymentPeriod::Kind::SchoolYear, {kSeptember, 2024}, {kMay, 2025}},
        {{2025, 7, 1}, PaymentPeriod::Kind::SchoolYear, {kSeptember, 2025}, {kMay, 2026}},
        {{2025, 3, 15}, PaymentPeriod::Kind::CalendarYear, {kJanuary, 2025}, {kDecember, 2025}},
    };
    for (const Case& c : cases) {
        const auto p = PaymentPeriod::preset(c.kind, c.today);
        // A missing preset has to stop the test here, because the next lines dereference the
        // optional.
        ASSERT_TRUE(p) << c.today.toString().toStdString();
        EXPECT_EQ(p->first, c.first) << c.today.toString().toStdString();
        EXPECT_EQ(p->last, c.last) << c.today.toString().toStdString();
    }
    EXPECT_FALSE(PaymentPeriod::preset(PaymentPeriod::Kind::Free, QDate(2025, 3, 15)));
}

TEST(PaymentPeriodTest, MonthColumnsRunAcrossYearEndsAndBackwardsPeriodsAreRefused) {
    const PaymentPeriod winter{{kNovember, 2024}, {kFebruary, 2025}};
    EXPECT_EQ(labels(winter.plan()),
              (QStringList{"Ноябрь 2024", "Декабрь 2024", "Январь 2025", "Февраль 2025"}));
    EXPECT_EQ(winter.line(), "Период: Ноябрь 2024г. - Февраль 2025г.");

    const PaymentPeriod long_{{kOctober, 2023}, {kMarch, 2025}};
    const auto plan = long_.plan();
    // Stops the test on a wrong size before the plan is indexed. Index 3 is then the first month
    // after the three of 2023, which shows the year advancing together with the month.
    ASSERT_EQ(plan.size(), 18u); // three of 2023, twelve of 2024, three of 2025
    EXPECT_EQ(plan.front().label(), "Октябрь 2023");
    EXPECT_EQ(plan[3].label(), "Январь 2024");
    EXPECT_EQ(plan.back().label(), "Март 2025");

    // Equal ends are a valid period of one month, and its line names that month once instead of
    // repeating it as a range.
    const PaymentPeriod one{{kMay, 2025}, {kMay, 2025}};
    EXPECT_TRUE(one.valid());
    EXPECT_EQ(labels(one.plan()), QStringList{"Май 2025"});
    EXPECT_EQ(one.line(), "Период: Май 2025г.");

    // The two pairs fail for different reasons. May 2025 to September 2024 has the larger month
    // number last, so comparing months alone would accept it; May to March 2025 shares a year, so
    // comparing years alone would. A refused period also yields an empty plan.
    for (const PaymentPeriod& refused :
         {PaymentPeriod{{kMay, 2025}, {kSeptember, 2024}}, PaymentPeriod{{kMay, 2025}, {kMarch, 2025}}}) {
        EXPECT_FALSE(refused.valid());
        EXPECT_TRUE(refused.plan().empty());
    }
    EXPECT_EQ(PaymentPeriod::refusal(), "Проверьте установленный период!");
}

namespace {

// Seeds one set of athletes and payments around the period November 2024 to February 2025. The
// kopecks, cell texts and totals expected in the tests below are all worked out from these rows,
// so changing an amount here means recalculating them there.
class RegisterTest : public payments_test::DocumentsFixture {
protected:
    void SetUp() override {
        anna = addGirl(
            "1", "Анна",
            {{"GIRL_GROUP", "Старшая"}, {"GIRL_COACH", "Петрова"}, {"GIRL_BASE", "Зал"}, {"GIRL_EXIST", 1}});
        // Вера is inactive and stored before Бэлла, although her name sorts after it. That lets
        // the tests tell name order from storage order, and the active filter from the group
        // filter.
        vera = addGirl("1", "Вера", {{"GIRL_KEY", "012"}, {"GIRL_GROUP", "Старшая"}, {"GIRL_EXIST", 0}});
        bella = addGirl("1", "Бэлла", {{"GIRL_GROUP", "Младшая"}, {"GIRL_EXIST", 1}});
        // Another section's athlete whose key reads like Вера's as a number.
        addGirl("2", "Галина", {{"GIRL_KEY", "12"}});
        // Falls in the same month as Вера's own payment. If keys were compared as numbers, "012"
        // and "12" would meet and this 5000 could show up in her December cell.
        addPayment("12", 2024, kDecember, nullptr, 5000.0);

        // Анна's rows keep the group of their time: the register filters by today's.
        const payments_test::Fields old{{"PAYMENT_GROUP", "Младшая"}};
        addPayment(anna, 2024, kOctober, nullptr, 400.0, old); // before the period
        addPayment(anna, 2024, kNovember, nullptr, 1500.5, old);
        addPayment(anna, 2024, kNovember, nullptr, 999.0, old); // stored second: not counted
        // Charged 1500 but paid 1000: the register shows what was paid, so December counts as
        // 1000.
        addPayment(anna, 2024, kDecember, 1500.0, 1000.0, old);
        addPayment(anna, 2025, kJanuary, 1500.0, nullptr, old); // charged only: an empty cell
        addPayment(anna, 2025, kFebruary, nullptr, 0.0, old);   // a paid 0 is written
        addPayment(anna, 2025, kMarch, nullptr, 700.0, old);    // after the period
        addPayment(vera, 2024, kDecember, nullptr, 250.25);
    }

    // Leaves the filters at their defaults, which select everybody in the section; a test then
    // sets just the filter it is about.
    PaymentRegister::Request request(PaymentPeriod period) const {
        PaymentRegister::Request r;
        r.sectionKey = "1";
        r.sectionName = state.SectionNAME;
        r.period = period;
        return r;
    }

    QString anna, vera, bella;
};

} // namespace

// The loader returns athletes sorted by name, each with one entry per month of the plan, in plan
// order. Amounts are whole kopecks, and a month without a paid amount stays empty, which is
// different from a paid 0.
TEST_F(RegisterTest, LoaderTakesTheFirstRowOfEachMonthAndKeysAsText) {
    const PaymentPeriod winter{{kNovember, 2024}, {kFebruary, 2025}};
    // The selection lists section, group, coach, base and the active-only flag. An empty optional
    // leaves that filter out.
    const auto athletes = RegisterLoader::athletes(database, {"1", {}, {}, {}, false}, winter.plan());
    ASSERT_EQ(athletes.size(), 3u);
    EXPECT_EQ(athletes[0].name, "Анна");
    EXPECT_EQ(athletes[1].name, "Бэлла");
    EXPECT_EQ(athletes[2].name, "Вера");
    using Paid = std::vector<std::optional<qint64>>;
    // Traced from SetUp: 1500.5 becomes 150050 and the later 999 is ignored, 1000 becomes 100000,
    // January was only charged and stays empty, February's paid 0 is kept. October and March lie
    // outside the plan.
    EXPECT_EQ(athletes[0].paid, (Paid{150050, 100000, std::nullopt, 0}));
    // The round brackets matter: Paid(4) is four empty months, while Paid{4} would be a single
    // month holding 4 kopecks.
    EXPECT_EQ(athletes[1].paid, (Paid(4)));
    EXPECT_EQ(athletes[2].paid, (Paid{std::nullopt, 25025, std::nullopt, std::nullopt}));

    // Today's group, coach and base, exactly; the active flag.
    struct Case {
        RegisterLoader::Selection selection;
        QStringList names;
    };
    // Анна is found under "Старшая" although her payment rows say "Младшая", since the athlete's
    // own record decides. The lower-case "старшая" finds nobody, because the comparison is exact.
    const Case cases[] = {
        {{"1", QString("Старшая"), {}, {}, false}, {"Анна", "Вера"}},
        {{"1", QString("Старшая"), {}, {}, true}, {"Анна"}},
        {{"1", QString("старшая"), {}, {}, false}, {}},
        {{"1", {}, QString("Петрова"), QString("Зал"), false}, {"Анна"}},
        {{"1", {}, {}, {}, true}, {"Анна", "Бэлла"}},
    };
    for (const Case& c : cases) {
        QStringList names;
        for (const auto& a : RegisterLoader::athletes(database, c.selection, winter.plan()))
            names << a.name;
        EXPECT_EQ(names, c.names) << c.names.join(',').toStdString();
    }
}

TEST_F(RegisterTest, WorkbookHasTitlesMonthColumnsAcrossTheYearEndAndTotals) {
    // Starts at -1 so that a maximum that was never reported can be told from a reported one.
    int max = -1;
    QList<int> values;
    const auto result = PaymentRegister::run(database, request({{kNovember, 2024}, {kFebruary, 2025}}),
                                             {[&](int m) { max = m; }, [&](int v) { values << v; }});
    ASSERT_EQ(result.outcome, core::OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    // Progress is counted in athletes: the maximum is 3, the value steps once per athlete and
    // finally returns to 0.
    EXPECT_EQ(max, 3);
    EXPECT_EQ(values, (QList<int>{1, 2, 3, 0}));
    const QString path = document();
    officefiles::keepForInspection(path, "register.xlsx");
    const auto book = office::WorkbookReader::open(path);

    // Rows 1 to 5 are titles, row 6 the header, rows 7 to 9 the athletes and row 10 the totals.
    // Анна's row adds up to 1500.5 + 1000 + 0 = 2500.5, and with Вера's 250.25 the grand total is
    // 2750.75. E7 is blank for a month without payment, while F7 shows the paid 0.
    const QMap<QString, QString> texts = {
        {"A1", "Секция: Художественная гимнастика"},
        {"A2", "Группа: Все"},
        {"A3", "Тренер: Все"},
        {"A4", "База:   Все"}, // three blanks
        {"A5", "Период: Ноябрь 2024г. - Февраль 2025г."},
        {"A6", "№"},
        {"B6", "Спортсмен"},
        {"C6", "Ноябрь 2024"},
        {"D6", "Декабрь 2024"},
        {"E6", "Январь 2025"},
        {"F6", "Февраль 2025"},
        {"G6", "Итого"},
        {"A7", "1"},
        {"B7", "Анна"},
        {"C7", "1500.5"},
        {"D7", "1000"},
        {"E7", ""},
        {"F7", "0"},
        {"G7", "2500.5"},
        {"A8", "2"},
        {"B8", "Бэлла"},
        {"G8", "0"},
        {"B9", "Вера"},
        {"D9", "250.25"},
        {"G9", "250.25"},
        {"A10", ""},
        {"B10", "Итого:"},
        {"C10", "1500.5"},
        {"D10", "1250.25"},
        {"E10", "0"},
        {"F10", "0"},
        {"G10", "2750.75"},
    };
    for (auto it = texts.begin(); it != texts.end(); ++it)
        EXPECT_EQ(cellText(book, it.key()), it.value()) << it.key().toStdString();
    // The paid 0 must be a numeric cell, since SUM over a range passes over text.
    EXPECT_EQ(cell(book, "F7").type, office::CellValue::Type::Number);
    EXPECT_EQ(book.rowCount(0), 10);
    EXPECT_EQ(book.columnCount(0), 7);

    // The formulas as written (R1C1 turned into A1), with their values kept.
    const auto sheet = officefiles::xlsxSheet(path);
    QMap<QString, QString> formulas;
    for (const auto* c : sheet.all("c"))
        if (const auto* f = c->child("f"))
            formulas.insert(c->attr("r"), f->text);
    // Three row totals in column G, and five column totals in row 10: four months and the grand
    // total.
    EXPECT_EQ(formulas.size(), 3 + 5);
    for (int r = 7; r <= 9; ++r)
        EXPECT_EQ(formulas.value(QString("G%1").arg(r)), QString("SUM(C%1:F%1)").arg(r));
    for (const QString c : {"C", "D", "E", "F", "G"})
        EXPECT_EQ(formulas.value(c + "10"), "SUM(" + c + "7:" + c + "9)");
    // The default choice supplies the word seen in A2 to A4 when no filter is set.
    EXPECT_EQ(PaymentRegister::Choice{}.shown, "Все");

    // Grey header, framed rows, grey totals without a left line.
    using officefiles::xlsxStyle;
    const auto head = xlsxStyle(path, "C6");
    EXPECT_EQ(head.fill, "FFD9D9D9");
    EXPECT_EQ(head.borders, "LRTB");
    EXPECT_EQ(head.horizontal, "center");
    // E7 is an empty month cell, so this shows that format and frame are applied even where no
    // amount is written.
    const auto amount = xlsxStyle(path, "E7");
    // The part after the semicolon applies to negative numbers, which appear in red and without a
    // minus sign.
    EXPECT_EQ(amount.numberFormat, "0.00;[Red]0.00");
    EXPECT_EQ(amount.horizontal, "center");
    EXPECT_EQ(amount.borders, "LRTB");
    EXPECT_TRUE(amount.fill.isEmpty());
    EXPECT_EQ(xlsxStyle(path, "A8").horizontal, "center");
    EXPECT_TRUE(xlsxStyle(path, "B8").horizontal.isEmpty());
    const auto rowTotal = xlsxStyle(path, "G8");
    EXPECT_EQ(rowTotal.fill, "FFD9D9D9");
    EXPECT_EQ(rowTotal.numberFormat, "0.00;[Red]0.00");
    EXPECT_TRUE(rowTotal.horizontal.isEmpty());
    // The letters name the sides that have a line; the missing L is the left one.
    for (const char* a : {"A10", "B10", "C10", "G10"}) {
        const auto total = xlsxStyle(path, a);
        EXPECT_EQ(total.borders, "RTB") << a;
        EXPECT_EQ(total.fill, "FFD9D9D9") << a;
    }
    EXPECT_EQ(xlsxStyle(path, "A10").horizontal, "center");
    EXPECT_EQ(xlsxStyle(path, "C10").horizontal, "center");
    EXPECT_EQ(xlsxStyle(path, "C10").numberFormat, "0.00;[Red]0.00");
    EXPECT_TRUE(xlsxStyle(path, "G10").horizontal.isEmpty());
    EXPECT_TRUE(xlsxStyle(path, "A1").borders.isEmpty());

    // The filter range begins at the header row, not at the titles, and reaches down through the
    // totals row.
    EXPECT_EQ(sheet.all("autoFilter").front()->attr("ref"), "A6:G10");
    const auto* pane = sheet.all("pane").front();
    // Two frozen columns and six frozen rows make C7 the first cell that scrolls, so number, name
    // and headers stay in view.
    EXPECT_EQ(pane->attr("topLeftCell"), "C7");
    EXPECT_EQ(pane->attr("xSplit"), "2");
    EXPECT_EQ(pane->attr("ySplit"), "6");
    EXPECT_EQ(pane->attr("state"), "frozen");
    // Column A is fitted to the numbers, not to the long titles.
    QMap<int, double> widths;
    for (const auto* c : sheet.all("col"))
        widths.insert(c->attr("min").toInt(), c->attr("width").toDouble());
    EXPECT_LT(widths.value(1), 6);
}

TEST_F(RegisterTest, FiltersNameTheirChoiceAndOneMonthIsAPeriod) {
    auto r = request({{kMay, 2025}, {kMay, 2025}});
    // Вера belongs to this group too but is inactive, so the two filters together leave only Анна:
    // she takes row 7 and the totals move up to row 8.
    r.group = {"Старшая", true};
    r.onlyActive = true;
    ASSERT_EQ(PaymentRegister::run(database, r).outcome, core::OfficeJob::Outcome::HandedOver);
    const auto book = office::WorkbookReader::open(document());
    EXPECT_EQ(cellText(book, "A2"), "Группа: Старшая");
    EXPECT_EQ(cellText(book, "A5"), "Период: Май 2025г.");
    EXPECT_EQ(cellText(book, "C6"), "Май 2025");
    EXPECT_EQ(cellText(book, "D6"), "Итого");
    EXPECT_EQ(cellText(book, "B7"), "Анна");
    EXPECT_EQ(cellText(book, "B8"), "Итого:");
    // Nobody paid in May 2025, yet the total is written as 0 and not left blank.
    EXPECT_EQ(cellText(book, "D8"), "0");
    const auto sheet = officefiles::xlsxSheet(document());
    QStringList formulas;
    for (const auto* c : sheet.all("f"))
        formulas << c->text;
    // In sheet order these are D7, C8 and D8. With one month and one athlete, the row total and
    // the month total cover the same single cell, C7.
    EXPECT_EQ(formulas, (QStringList{"SUM(C7:C7)", "SUM(C7:C7)", "SUM(D7:D7)"}));
}

// A refusal ends as Skipped with exactly one warning, before any progress maximum is reported and
// without opening a document.
TEST_F(RegisterTest, RefusedPeriodsAndEmptySelectionsStartNothing) {
    struct Case {
        PaymentPeriod period;
        PaymentRegister::Choice coach;
        QString message;
    };
    // The last case has a valid period but a coach nobody has, so it gets past the period check
    // and ends at the empty selection with a different message.
    const Case cases[] = {
        {{{kMay, 2025}, {kSeptember, 2024}}, {}, "Проверьте установленный период!"},
        {{{kMay, 2025}, {kMarch, 2025}}, {}, "Проверьте установленный период!"},
        {{{kJune, 2024}, {kJune, 2024}},
         {"Сидорова", true},
         "Спортсменов, удовлетворяющих текущим настройкам не найдено. Проверьте настройки!"},
    };
    for (const Case& c : cases) {
        // The prompts are kept between runs, so they are cleared to let the count of 1 below apply
        // to this case alone.
        env.prompt.asked.clear();
        auto r = request(c.period);
        r.coach = c.coach;
        int max = -1;
        EXPECT_EQ(PaymentRegister::run(database, r, {[&](int m) { max = m; }, {}}).outcome,
                  core::OfficeJob::Outcome::Skipped);
        ASSERT_EQ(env.prompt.asked.size(), 1);
        EXPECT_EQ(env.prompt.last().text, c.message);
        EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);
        EXPECT_EQ(max, -1);
    }
    EXPECT_TRUE(env.shell.opened.isEmpty());
}
