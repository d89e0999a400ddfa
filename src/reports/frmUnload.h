#pragma once

#include <QDialog>

#include <array>

struct MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace reports {

// The export chooser "Выгрузка в Excel": which of the four Excel athlete
// reports the toolbar runs, whether only for the selected athlete, and
// whether the main-data report adds its order columns. The choice goes to
// the main window's RepType, RepInd, OnlySel, ShowOrders and UnOK.
class frmUnload : public QDialog {
    Q_OBJECT
public:
    // `cardName`: the name in the card's name box, for "Только " + name.
    frmUnload(MainState& state, const QString& cardName, QWidget* parent = nullptr);

    // Shows the chooser modally; the answer is in `state` afterwards.
    static void showModal(MainState& state, const QString& cardName, QWidget* parent = nullptr);

    QGroupBox* Frame1;
    QComboBox* Combo1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    std::array<QPushButton*, 2> Command1{};

    void Combo1_Click();
    // 0 ОК, 1 Отмена.
    void Command1_Click(int index);
    void StartUnload();

    void reject() override;

private:
    void Form_Load(const QString& cardName);
    MainState& m_state;
};

} // namespace reports
