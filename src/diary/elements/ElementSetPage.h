#pragma once

#include "diary/elements/ElementPageContext.h"
#include "diary/elements/ElementSets.h"

#include <QObject>
#include <QPoint>

#include <array>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QTableWidget;
class QWidget;

namespace elements {

// The diary page "Набор Элементов": the athlete's performed or wanted
// elements of one element table at a time (grid `MSFlexGrid1`), the table list
// `Combo7(0)`, the kind list `Combo7(1)`, the picture panel `Picture19` with
// its option `Check2`, and the page's buttons, whose clicks go to `dispatch`.
class ElementSetPage : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = 99;
    enum Column { ColNumber, ColSymbol, ColName, ColScore, ColId, ColCode, ColPicture, kColumns };

    ElementSetPage(ElementPageContext context, std::function<void(int)> dispatch, QObject* parent = nullptr);

    QWidget* page = nullptr;
    QWidget* Picture15 = nullptr; // the strip above the grid
    std::array<QComboBox*, 2> Combo7{};
    QCheckBox* Check2 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QFrame* Picture19 = nullptr;
    QLabel* Image8 = nullptr;
    std::map<int, QAbstractButton*> Command10;

    void FormatFlexGrid();
    // The element tables shown in the current section, by number; the first
    // is selected and the grid follows it (nothing while lists are filled).
    void FillCombo7();
    // "Исполняемые" and "Желаемые", the first selected.
    void FillKindList();
    void FillDiarySYM();
    void DelElement();
    void Combo7_Click();
    void Check2_Click();
    void SetSymPicture();
    void Pict_position();
    // The grid's mouse-up: `button` released at `at` of its viewport.
    void MSFlexGrid1_MouseUp(Qt::MouseButton button, const QPoint& at);

    // The table number of the table list's selection (nothing when empty).
    std::optional<std::int64_t> tableNumber() const;
    int kind() const;
    // The rows the grid shows, in grid order.
    const std::vector<ElementSets::Row>& shownRows() const { return m_rows; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillRows();
    // The grid leaves the shown picture panel a column of its own.
    void keepPictureRoom();

    ElementPageContext m_ctx;
    std::function<void(int)> m_dispatch;
    std::vector<ElementSets::Row> m_rows;
    QPoint m_dragFrom;
    bool m_dragging = false;
    bool m_pictureMoved = false; // the user has put the panel elsewhere
};

} // namespace elements
