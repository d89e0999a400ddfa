// The documents as the month table starts them, and the register's dialog.
#include "DocumentsFixture.h"

#include "core/MainHooks.h"
#include "payments/MonthTableView.h"
#include "payments/documents/MonthDocuments.h"
#include "payments/documents/frmPaymentsReg.h"
#include "payments/frmPaymentsAll.h"
#include "support/OfficeFiles.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using payments::frmPaymentsAll;
using payments::frmPaymentsReg;

namespace {

class DocumentWindowsTest : public payments_test::DocumentsFixture {
protected:
    void SetUp() override {
        anna =
            addGirl("1", "Анна", {{"GIRL_GROUP", "Старшая"}, {"GIRL_COACH", "Петрова"}, {"GIRL_EXIST", 1}});
        bella = addGirl("1", "Бэлла", {{"GIRL_GROUP", "Младшая"}, {"GIRL_EXIST", 0}});
        addOrder(anna, 0, "01.09.2023");
        addOrder(bella, 0, "01.09.2023");
        addGroup("1", "Младшая", nullptr);
        addGroup("1", "Старшая", 1500.0);
        addRow("COACH_SET", {{"COACH_SECTION", "1"}, {"COACH_SET_NAME", "Петрова"}});
        addPayment(anna, 2024, 2, 1500.0, 1000.0,
                   {{"PAYMENT_GROUP", "Старшая"}, {"PAYMENT_COACH", "Петрова"}});
        addPayment(anna, 2023, 11, nullptr, 800.0);
    }
    frmPaymentsReg::Context dialogContext(int group = 0, int coach = 0, int base = 0, bool active = false) {
        return {database, state, group, coach, base, active};
    }
    QString anna, bella;
    MainHooks hooks;
    payments::MonthDocuments documents;
};

} // namespace

// Opened on 15.03.2024: the school year September 2023 to May 2024 with the
// lists locked; the calendar year; the free period keeps the last preset
// and opens the lists. The filters start where the month table's stand.
TEST_F(DocumentWindowsTest, RegisterDialogPresetsItsPeriodAndTakesTheTablesFilters) {
    frmPaymentsReg dialog(dialogContext(2, 1, 0, true));
    EXPECT_EQ(dialog.windowTitle(), "Ведомость оплат за период");
    EXPECT_TRUE(dialog.Option1[0]->isChecked());
    EXPECT_EQ(dialog.Combo1[1]->count(), 11);
    EXPECT_EQ(dialog.Combo1[1]->itemText(0), "2015");
    EXPECT_EQ(dialog.Combo1[1]->itemText(10), "2025");
    const auto shown = [&] {
        return QStringList{dialog.Combo1[0]->currentText(), dialog.Combo1[1]->currentText(),
                           dialog.Combo2[0]->currentText(), dialog.Combo2[1]->currentText()};
    };
    EXPECT_EQ(shown(), (QStringList{"Сентябрь", "2023", "Май", "2024"}));
    EXPECT_FALSE(dialog.Combo1[0]->isEnabled());
    EXPECT_FALSE(dialog.Combo2[1]->isEnabled());
    dialog.Option1[1]->setChecked(true);
    EXPECT_EQ(shown(), (QStringList{"Январь", "2024", "Декабрь", "2024"}));
    dialog.Option1[2]->setChecked(true);
    EXPECT_EQ(shown(), (QStringList{"Январь", "2024", "Декабрь", "2024"}));
    EXPECT_TRUE(dialog.Combo1[0]->isEnabled());
    EXPECT_TRUE(dialog.Combo2[1]->isEnabled());

    EXPECT_EQ(dialog.Combo3[0]->currentText(), "Старшая"); // "Все", "Младшая", "Старшая"
    EXPECT_EQ(dialog.Combo3[1]->currentText(), "Петрова");
    EXPECT_EQ(dialog.Combo3[2]->currentText(), "Все");
    EXPECT_TRUE(dialog.Check1->isChecked());

    // A backwards period is refused; then a register over the year end.
    dialog.Combo2[1]->setCurrentText("2023");
    dialog.Combo2[0]->setCurrentIndex(7);
    dialog.Command1[0]->click();
    ASSERT_EQ(env.prompt.messages(), QStringList{"Проверьте установленный период!"});
    EXPECT_TRUE(env.shell.opened.isEmpty());
    dialog.Combo1[0]->setCurrentIndex(11); // December 2023
    dialog.Combo1[1]->setCurrentText("2023");
    dialog.Combo2[0]->setCurrentIndex(2); // March 2024
    dialog.Combo2[1]->setCurrentText("2024");
    dialog.Command1[0]->click();
    ASSERT_EQ(env.shell.opened.size(), 1);
    EXPECT_EQ(dialog.ProgressBar1->value(), 0);
    const auto book = office::WorkbookReader::open(document());
    EXPECT_EQ(cellText(book, "A2"), "Группа: Старшая");
    EXPECT_EQ(cellText(book, "A3"), "Тренер: Петрова");
    EXPECT_EQ(cellText(book, "A5"), "Период: Декабрь 2023г. - Март 2024г.");
    EXPECT_EQ(cellText(book, "C6"), "Декабрь 2023");
    EXPECT_EQ(cellText(book, "F6"), "Март 2024");
    EXPECT_EQ(cellText(book, "B7"), "Анна");
    EXPECT_EQ(cellText(book, "C7"), "800");
    EXPECT_EQ(cellText(book, "F7"), "1000");
    EXPECT_EQ(cellText(book, "G7"), "1800");
    EXPECT_EQ(cellText(book, "B8"), "Итого:");
}

// A register built whole puts its bar back, also when no program opens the
// workbook (the message names the file); only a failed build leaves it where
// it stopped.
TEST_F(DocumentWindowsTest, TheRegistersBarGoesBackWhenNoProgramOpensTheWorkbook) {
    frmPaymentsReg dialog(dialogContext());
    env.shell.succeed = false;
    dialog.Command1[0]->click();
    ASSERT_EQ(env.prompt.messages().size(), 1);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Не найдена программа, которая открывает книги Excel"));
    EXPECT_EQ(dialog.ProgressBar1->maximum(), 2);
    EXPECT_EQ(dialog.ProgressBar1->value(), 0);
}

// The menu items of the month table build the statements of the table as
// shown (its filter, its sort order) and open the register's dialog on the
// table's filters.
TEST_F(DocumentWindowsTest, MonthTableMenuStartsTheDocumentsOfWhatItShows) {
    frmPaymentsAll table({database, state, hooks, documents, core::Look{}, true});
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 2);
    table.Combo1[2]->setCurrentText("Старшая");
    ASSERT_EQ(table.ListView1->topLevelItemCount(), 1);
    table.mnuExcel->trigger();
    ASSERT_EQ(env.shell.opened.size(), 1);
    {
        const auto book = office::WorkbookReader::open(document());
        EXPECT_EQ(cellText(book, "A1"), "Оплата за Март 2024г.");
        EXPECT_EQ(cellText(book, "A3"), "Группа: Старшая");
        EXPECT_EQ(cellText(book, "B7"), "Анна");
        EXPECT_EQ(cellText(book, "C7"), "1500");
        EXPECT_EQ(cellText(book, "F7"), "300"); // 1500 charged, 1800 paid up to March: "+300.00"
        EXPECT_EQ(cellText(book, "B8"), "Итого:");
    }

    table.Command2_Click(2);
    table.ListView1->sortByColumn(payments::MonthRow::Name); // descending now
    table.mnuWord->trigger();
    ASSERT_EQ(env.shell.opened.size(), 2);
    const auto docx = officefiles::readDocx(document());
    ASSERT_EQ(docx.tables().size(), 1u);
    const auto& t = *docx.tables().front();
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.cell(2, 1).text(), "Бэлла");
    EXPECT_EQ(t.cell(3, 1).text(), "Анна");
    EXPECT_EQ(docx.paragraphTexts().at(0), "Спортивная школа «Велкора»");
    EXPECT_EQ(docx.paragraphTexts().at(4), "Группа:\tВсе");

    table.Combo1[3]->setCurrentText("Петрова");
    table.Check1->setChecked(true);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmPaymentsReg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->Combo3[0]->currentText(), "Все");
        EXPECT_EQ(dialog->Combo3[1]->currentText(), "Петрова");
        EXPECT_TRUE(dialog->Check1->isChecked());
        dialog->Command1[1]->click();
    });
    table.mnuExcelPer->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(env.shell.opened.size(), 2);
    table.reject();
}
