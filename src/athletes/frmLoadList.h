#pragma once

#include "athletes/ImportMapping.h"
#include "athletes/ImportPreview.h"
#include "athletes/ImportWorkbook.h"
#include "platform/db/Database.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class MainHooks;
struct MainState;

namespace athletes {

// "Загрузить список спортсменов": one sheet of a workbook, its columns mapped
// to athlete fields, previewed and loaded into the current section.
class frmLoadList : public QDialog {
    Q_OBJECT
public:
    // `opener` reads the chosen workbook; by default an .xlsx, .xlsm or .xls file.
    frmLoadList(const db::Database& database, MainState& state, MainHooks& hooks, WorkbookOpener opener = {},
                QWidget* parent = nullptr);
    // LoadList of the main window: the window, shown modally until it closes.
    static void LoadList(const db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent);

    void Preview();
    void SaveCols();
    void PutInBase();
    // The workbook chosen through the open dialog (Command2), or given here.
    void chooseWorkbook(const QString& path);

    const ImportPreview& preview() const { return m_preview; }
    ImportMapping mapping() const;

    QPushButton* Command2 = nullptr;        // choose the workbook
    std::array<QPushButton*, 2> Command1{}; // (0) load into the data file, (1) exit
    QLineEdit* Text1 = nullptr;             // the workbook's path
    QComboBox* Combo1 = nullptr;            // its sheets
    QTreeWidget* ListView1 = nullptr;       // the preview
    QLabel* Label3 = nullptr;               // the preview's status line
    std::array<QComboBox*, 2> Combo3{};     // rows from, rows to
    std::array<QCheckBox*, ImportMapping::kFields> Check2{};
    std::array<QLineEdit*, ImportMapping::kFields> Text2{};
    std::array<QComboBox*, ImportMapping::kFields> Combo2{};
    std::array<QRadioButton*, 2> Option1{};

private:
    void buildControls();
    void load();
    void check2Clicked(int field);
    void chooseClicked();
    void fillPreviewList();

    const db::Database& m_db;
    MainState& m_state;
    MainHooks& m_hooks;
    WorkbookOpener m_opener;
    std::unique_ptr<ImportWorkbook> m_workbook;
    ImportPreview m_preview;
    bool m_loading = false;
};

} // namespace athletes
