#pragma once

#include <QDialog>
#include <QPoint>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ElementsPanel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTableWidget;
class QTimer;
class QToolButton;
struct MainState;
namespace db {
class Database;
}

namespace elements {

// "Справочник элементов": the elements of one element table of the current
// section at a time, with symbol, name, score and picture; elements are added
// and edited (frmEditSym, one tick of Timer1 after the click), deleted, put
// into the athlete's element set or performed elements (when opened from the
// diary's pages), and printed to Word. Its table list and the diary's
// `Combo7(0)` list the same tables and move together.
class frmSymboles : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 199;
    enum Column { ColNumber, ColSymbol, ColName, ColScore, ColPicture, ColId, kColumns };

    explicit frmSymboles(ElementsPanel& panel, QWidget* parent = nullptr);
    ~frmSymboles() override;
    static void showModal(ElementsPanel& panel, QWidget* parent = nullptr);

    void FillCombo();
    void FormatFlexGrid();
    void FillDiarySYM();
    void DelElement();
    void SendToElSet();
    void mnuAdd_Click() { Command1_Click(2); }
    void mnuDel_Click() { Command1_Click(3); }
    void mnuEdit_Click() { Command1_Click(4); }
    void mnuElToList_Click() { Command1_Click(1); }
    void Pict_position() {}
    void SetSymPicture() {}
    void ToWordAllSYM();
    void Command1_Click(int index);
    void Combo1_Click();
    void Timer1_Timer();
    void MSFlexGrid1_MouseUp(Qt::MouseButton button, const QPoint& at);

    // What the element editor finds here.
    MainState& state() const;
    const db::Database& database() const;
    std::optional<std::int64_t> tableNumber() const;
    ElementsPanel& panel() const { return m_panel; }

    std::array<QToolButton*, 6> Command1{};
    QWidget* Picture1 = nullptr; // the tool strip
    QWidget* Picture3 = nullptr; // the table list's box
    QLabel* Label1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QTimer* Timer1 = nullptr;
    QCheckBox* Check1 = nullptr; // hidden; only its value is kept

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ElementsPanel& m_panel;
    std::vector<QString> m_setDescriptions; // SetDescriptions
    std::int16_t m_pictSymPosition = 0;     // PictSYMPosition, kept as read
    bool m_unloaded = false;
};

} // namespace elements
