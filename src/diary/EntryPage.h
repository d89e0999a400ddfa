#pragma once

#include "diary/DatedTable.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QWidget;
struct MainState;

namespace diary {

class DiaryButtons;
class DiaryContext;

// One of the two dated diaries on its page: "Тренировки" (page 3, grid
// MSFlexGrid4) and "Предметная подготовка" (page 4, grid MSFlexGrid3). The
// grid lists the athlete's entries by date, one per row, and takes the texts
// typed into its cells in an editor laid over the cell; entries are added,
// re-dated and deleted through the training-date dialog, printed as a Word
// card and exported to Excel.
class EntryPage : public QObject {
    Q_OBJECT
public:
    struct Names {
        const char* frame;
        const char* grid;
        const char* editor;
        const char* combo;
        const char* label;
        const char* panel;
        const char* callFrom;                 // DrCallFrom: "TR" or "PP"
        int add, redate, remove, word, excel; // Command10 indices
        double textWidth;                     // twips of a text column at layout
    };
    static const Names& trainingsNames();
    static const Names& apparatusNames();

    // Shows the training-date dialog: reads ToAddDate, the grid's date text
    // when re-dating, and writes AddSuccess and AddDate.
    using DateChooser = std::function<void(MainState& state, const QString& dateText)>;

    EntryPage(DiaryContext& context, DiaryButtons& buttons, const DatedTable& table, const Names& names,
              std::int16_t MainState::*maxRow, QObject* parent = nullptr);

    static constexpr int kGridRows = 999; // data rows, numbered 1 to 999

    QWidget* page = nullptr;
    QGroupBox* frame = nullptr;
    QTableWidget* grid = nullptr;
    QPlainTextEdit* editor = nullptr;
    QComboBox* combo = nullptr;
    QLabel* label = nullptr;
    const DatedTable& table;

    void setDateChooser(DateChooser chooser) { m_chooseDate = std::move(chooser); }

    void FormatFlexGrid();
    void Fill();
    void Save();
    void AddDate();
    void EditDate();
    void DelDate();
    void ToWord();
    void ToExcel();
    void goToDate(int item);

    // The grid as the program numbers it: rows from 1, column 0 the numbers.
    int currentRow() const;
    QString cell(int row, int column) const;
    void setCurrent(int row, int column);
    int maxRow() const;

    // The in-cell editor.
    void openEditor();
    void endEdit();
    void cancelEdit();
    void clearCell();
    bool editing() const;
    int CellEditRow = 0;
    int CellEditCol = 0;
    bool CellEditCancelled = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureRows(int dataRows);
    void setCell(int row, int column, const QString& text);
    bool isTextColumn(int column) const;

    DiaryContext& m_ctx;
    const Names& m_names;
    std::int16_t MainState::*m_maxRow;
    DateChooser m_chooseDate;
};

} // namespace diary
