#pragma once

#include <QGroupBox>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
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

    QLineEdit* Text3;                      // search
    QPushButton* Command13;                // clears the search
    QLabel* Label15;                       // "Фильтр:"
    QWidget* Picture23;                    // holds the filter buttons
    std::array<QPushButton*, 2> Command11; // set and drop the filter
    QComboBox* Combo9;  // status filter: "Все", "Действующие", "Не действующие"
    QLabel* Label14;    // "В списке:"
    QLabel* Label12;    // athletes in the list
    QGroupBox* Frame23; // expiry marking
    QLabel* Label7;     // "Через:"
    QComboBox* Combo13; // horizon
    QCheckBox* Check9;  // marking on or off
    QTreeWidget* ListView1;

    // The row's GIRLS.ID (0 for none).
    static qint64 rowId(const QTreeWidgetItem* item);
    QTreeWidgetItem* selectedRow() const;
    int selectedPosition() const; // from 0; 0 when nothing is selected
    QTreeWidgetItem* rowById(qint64 id) const;
    // The rows in the Russian order of their names, numbered 1 to n again.
    // The selection is the caller's to restore.
    void sortByName();
    // Bold marks the athlete the card shows: plain for every row, then bold for `row`.
    void markBold(QTreeWidgetItem* row);
    void setMarkingCaption(bool on);
};

} // namespace athletes
