/*
 * Drives the list import window over a workbook held in memory: column mapping, preview, layout
 * and the load into the GIRLS table. The window gets its workbook from a callback, which either
 * returns two sheets or throws, so no file is read. Prompts are answered in advance and their
 * messages read back. The mapping passes through the settings store, so it is written there before
 * a window is built and checked there after a button press.
 */
#include "AthleteFixture.h"
#include "RecordingWindows.h"

#include "athletes/TableSheet.h"
#include "athletes/frmLoadList.h"
#include "platform/system/SettingsStore.h"
#include "support/CutTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using athletes::frmLoadList;
using athletes::ImportWorkbook;
using athletes::TableSheet;
using athletes_test::AthleteFixture;
using athletes_test::RecordingWindows;

namespace {

// The names and the sheets are separate lists matched by index, so both must be filled in the same
// order and to the same length.
class MemoryWorkbook : public ImportWorkbook {
public:
    QStringList names;
    std::vector<TableSheet> sheets;
    QStringList sheetNames() const override { return names; }
    // The reference points into the vector, so sheets must not be added while one is in use. An
    // index out of range throws.
    const athletes::ImportSheet& sheet(int index) const override {
        return sheets.at(static_cast<size_t>(index));
    }
};

class LoadListWindowTest : public AthleteFixture {
protected:
    void SetUp() override {
        state.SectionKEY = "1";
        state.SectionNAME = "Гимнастика";
        state.ClubKey = "1";
    }
    std::unique_ptr<frmLoadList> window() {
        // Each call builds a new book, and the window takes ownership of it. The lambda captures
        // nothing, so it does not depend on the fixture.
        return std::make_unique<frmLoadList>(database, state, hooks, [](const QString& path) {
            // The message is fixed and names документ.docx, so a test of the failure should pass
            // that path.
            if (!path.endsWith(".xlsx"))
                throw std::runtime_error("Файл «документ.docx» не является книгой Excel.");
            auto book = std::make_unique<MemoryWorkbook>();
            book->names = {"Лист1", "Пустой"};
            // A heading row, then one complete row, one whose birth date is no date, and one
            // without a group.
            book->sheets.push_back(TableSheet::fromTexts({{"ФИО", "Дата рождения", "Группа"},
                                                          {"Иванова Анна", "05.03.2010", "Старшая"},
                                                          {"Петрова Мария", "нет даты", "Старшая"},
                                                          {"Сидорова Ольга", "07.07.2011", ""}}));
            // The empty sheet that goes with the second name.
            book->sheets.emplace_back();
            return book;
        });
    }
    MainState state;
    RecordingWindows hooks{state};
};

TEST_F(LoadListWindowTest, OpensWithTheSavedMappingAndPreviewsTheSheet) {
    // Nineteen fields, each a zero-based column followed by a dot, with -1 for none. The first is
    // 2, hence "3 (C)" below. ChString holds the matching on/off flags, and its last 0 switches
    // off field 18.
    sys::SettingsStore().setValue("Settings", "ColString", "2.0.1.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.-1.");
    sys::SettingsStore().setValue("Settings", "ChString", "1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.0.");
    auto w = window();
    EXPECT_EQ(w->windowTitle(), "Загрузить список спортсменов (Гимнастика)");
    EXPECT_EQ(w->Label3->text(), "Выберите файл для загрузки");
    EXPECT_FALSE(w->Combo1->isEnabled());
    EXPECT_EQ(w->Combo2[0]->currentText(), "3 (C)");
    EXPECT_EQ(w->Combo2[0]->count(), 26);
    EXPECT_FALSE(w->Check2[18]->isChecked());
    EXPECT_FALSE(w->Combo2[18]->isEnabled());
    // Field i is shown in preview column i + 1, so field 18 is column 19.
    EXPECT_TRUE(w->ListView1->isColumnHidden(19));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_EQ(w->Combo3[1]->itemText(0), "До конца");
    // "До конца" plus 1000 further entries.
    EXPECT_EQ(w->Combo3[1]->count(), 1001);

    // Back to the usual mapping: name in A, date in B, group in C.
    for (int i = 0; i < 3; ++i)
        w->Combo2[i]->setCurrentIndex(i);
    // Queued before the click, because Command2 asks for the path while it is being handled.
    env.prompt.answer(QString("список.xlsx"));
    w->Command2->click();
    EXPECT_EQ(w->Text1->text(), "список.xlsx");
    EXPECT_TRUE(w->Combo1->isEnabled());
    EXPECT_EQ(w->Combo1->count(), 2);
    // The heading counts as a row until the first row is moved down below.
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(w->ListView1->topLevelItem(1)->text(1), "Иванова Анна");
    EXPECT_EQ(w->ListView1->topLevelItem(1)->foreground(1).color(), QColor(0, 128, 0));
    // This is the row with "нет даты"; it also brings the warning in the status line.
    EXPECT_EQ(w->ListView1->topLevelItem(2)->foreground(0).color(), QColor(192, 0, 0));
    EXPECT_EQ(w->ListView1->currentItem(), w->ListView1->topLevelItem(3));
    EXPECT_EQ(w->Label3->text(), "Предварительно загружено строк: 4. Есть строки с неверным форматом даты "
                                 "рождения! (выделено цветом)");

    // Rows from 2: the heading row is left out.
    w->Combo3[0]->setCurrentIndex(1);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 3);

    // Unticking a field hides its column and clears its choice; ticking puts it on its default.
    w->Check2[2]->click();
    EXPECT_TRUE(w->ListView1->isColumnHidden(3));
    EXPECT_EQ(w->Combo2[2]->currentIndex(), -1);
    EXPECT_TRUE(w->ListView1->topLevelItem(0)->text(3).isEmpty());
    // Off and on again: field 5 comes back on column index 5, shown as "6 (F)".
    w->Check2[5]->click();
    w->Check2[5]->click();
    EXPECT_EQ(w->Combo2[5]->currentText(), "6 (F)");

    // An empty sheet.
    w->Combo1->setCurrentIndex(1);
    EXPECT_EQ(w->Label3->text(), "Предварительно загружено строк: 0. Проверьте номера строк и колонок!");

    // Closing without loading keeps the saved mapping.
    w->Command1[1]->click();
    // The combos were changed above, but only the load button writes the mapping.
    EXPECT_EQ(sys::SettingsStore().value("Settings", "ColString"),
              "2.0.1.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.-1.");
    EXPECT_EQ(hooks.calls, QStringList{"FormatFlexGrid5"});
}

// At its design size the window shows every text whole, the footnotes with
// all their lines, the preview with room for five columns, and it keeps its
// size when a preview brings the longest status line.
TEST_F(LoadListWindowTest, ShowsItsTextsWholeAndKeepsItsSize) {
    auto w = window();
    w->show();
    // Lets the pending show and layout events run, so that the sizes measured next are final.
    QApplication::processEvents();
    const QSize opened = w->size();
    // At 15 twips to a pixel, 13695 / 15 = 913 and 10335 / 15 = 689.
    EXPECT_EQ(opened, QSize(913, 689)) << "13695 x 10335 twips";
    EXPECT_EQ(testenv::cutTexts(w.get()), QStringList{});

    env.prompt.answer(QString("список.xlsx"));
    w->Command2->click();
    QApplication::processEvents();
    ASSERT_TRUE(w->Label3->text().contains("неверным форматом"));
    EXPECT_EQ(w->size(), opened) << "the window does not grow";
    EXPECT_EQ(testenv::cutTexts(w.get()), QStringList{});

    // Summed in visual order, the order on screen, which need not be the logical one. Hidden
    // columns add 0.
    int fiveColumns = 0;
    for (int visual = 0; visual < 5; ++visual)
        fiveColumns += w->ListView1->header()->sectionSize(w->ListView1->header()->logicalIndex(visual));
    EXPECT_GE(w->ListView1->viewport()->width(), fiveColumns);
}

TEST_F(LoadListWindowTest, ABadWorkbookIsNamedAndTheLoadRefreshesAndCloses) {
    auto w = window();
    // Gives the path directly, without the prompt. The callback throws, and the window turns the
    // exception into a message and stays usable.
    w->chooseWorkbook("документ.docx");
    EXPECT_EQ(env.prompt.messages(), QStringList{"Файл «документ.docx» не является книгой Excel."});
    EXPECT_EQ(w->Combo1->count(), 0);
    w->Command1[0]->click(); // refuses: nothing to load, but the mapping is stored
    EXPECT_EQ(env.prompt.messages().last(),
              "В окне предварительного просмотра записи отсутствуют. Проверьте номера строк и колонок !");
    // With nothing saved beforehand, all nineteen fields start switched on.
    EXPECT_EQ(sys::SettingsStore().value("Settings", "ChString"), "1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.1.");
    EXPECT_NE(w->result(), QDialog::Accepted);

    w->chooseWorkbook("список.xlsx");
    w->Option1[1]->setChecked(true);
    w->Command1[0]->click();
    EXPECT_EQ(env.prompt.messages().last(), "Загрузка завершена. Загружено спортсменов: 2");
    // The table is checked as well as the message, so the reported number has to match the rows
    // stored. The sheet has four rows, yet two athletes result.
    EXPECT_EQ(count("GIRLS", "GIRL_SECTION = '1' AND GIRL_EXIST = 1"), 2);
    // The whole sequence is compared, so the refused attempt above must have called nothing.
    // FormatFlexGrid5 comes last, as it also does when the window is closed without loading.
    EXPECT_EQ(hooks.calls,
              (QStringList{"DelFilters", "FillCombo", "FillList", "Labels", "FillDiary", "FormatFlexGrid5"}));
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

} // namespace
