#pragma once

#include "diary/elements/ElementPageContext.h"
#include "diary/elements/PerformedElements.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QDateEdit;
class QGroupBox;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace elements {

// The diary page "Элементы": the elements the athlete performed at the
// training of the date `DTPicker5` (grid `MSFlexGrid2`), their errors, reasons
// and remedies typed into the grid through the in-cell editor `Text26` and
// stored when it loses the focus, and the page's buttons, whose clicks go to
// `dispatch`.
class PerformedPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 99;
    enum Column {
        ColNumber,
        ColSymbol,
        ColScore,
        ColName,
        ColErrors,
        ColReasons,
        ColRemedy,
        ColPicture,
        ColId,
        ColCode,
        kColumns
    };

    PerformedPage(ElementPageContext context, std::function<void(int)> dispatch, QObject* parent = nullptr);

    QWidget* page = nullptr;
    QWidget* Picture20 = nullptr; // the strip above the grid
    QDateEdit* DTPicker5 = nullptr;
    QGroupBox* Frame22 = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QPlainTextEdit* Text26 = nullptr;
    std::map<int, QAbstractButton*> Command10;

    // The in-cell editor's state: the cell being edited, and Escape's mark.
    int CellEditRow = 0;
    int CellEditCol = 0;
    bool CellEditCancelled = false;

    void FormatFlexGrid2();
    void FillDiaryEL();
    void DelElement2();
    void SaveDiaryEL();
    void DTPicker5_Change();
    // The training date as stored: "dd.mm.yyyy".
    QString dateText() const;
    // The rows the grid shows, in grid order.
    const std::vector<PerformedElements::Row>& shownRows() const { return m_rows; }

    // The grid's and the editor's events.
    void MSFlexGrid2_DblClick();
    void MSFlexGrid2_KeyUp(int key);
    void MSFlexGrid2_MouseUp(Qt::MouseButton button, const QPoint& at);
    void Text26_KeyPress(int key);
    // `byMouse`: the focus went to a click, whose cell then becomes the current one.
    void Text26_LostFocus(bool byMouse = false);
    void openEditor(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool freeRow(int row) const;

    ElementPageContext m_ctx;
    std::function<void(int)> m_dispatch;
    std::vector<PerformedElements::Row> m_rows;
};

} // namespace elements
