#pragma once

#include <QGroupBox>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace athletes {

// The left pane of the main window, "Список спортсменов": the athlete list
// with its status filter, counter, search box, filter buttons and the expiry
// marking. Controls only; AthleteRegister gives them their behaviour.
class AthleteListPanel : public QGroupBox {
    Q_OBJECT
public:
    // Columns of ListView1 in model order; "№" is shown first.
    enum Column { ColName = 0, ColId = 1, ColNumber = 2 };

    explicit AthleteListPanel(QWidget* parent = nullptr);

    QComboBox* Combo9;    // status filter: "Все", "Действующие", "Не действующие"
    QLabel* Label12;      // athletes in the list
    QLineEdit* Text3;     // search
    QToolButton* Command13; // clears the search
    std::array<QToolButton*, 2> Command11; // set and drop the filter
    QTreeWidget* ListView1;
    QGroupBox* Frame23;   // expiry marking
    QCheckBox* Check9;    // marking on or off
    QComboBox* Combo13;   // horizon
    QDateEdit* DTPicker7; // horizon date, never shown

    // The row's GIRLS.ID (0 for none).
    static qint64 rowId(const QTreeWidgetItem* item);
    QTreeWidgetItem* selectedRow() const;
    // Bold marks the athlete the card shows: plain for every row, then bold for `row`.
    void markBold(QTreeWidgetItem* row);
    void setMarkingCaption(bool on);
};

} // namespace athletes
