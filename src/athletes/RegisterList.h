#pragma once

#include <QObject>
#include <QPoint>

#include <cstdint>

class AthleteRegister;
class QTreeWidgetItem;

namespace athletes {

// The athlete list's part of the register: the refill `FillList`, the status
// filter, the selection, the tick, the mouse, the search box and the expiry
// marking of the list pane. Works on the register's controls and state.
class RegisterList : public QObject {
    Q_OBJECT
public:
    explicit RegisterList(AthleteRegister& reg);

    void FillList();
    void Combo9_Click();
    void ListView1_ItemClick();
    void ListView1_ItemCheck(QTreeWidgetItem* row);
    void ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void Text3_GotFocus();
    void Text3_KeyUp(int key);
    void Command13_Click();
    void Check9_Click();
    void Combo13_Click();
    void MakeClearMarks(int ind);

    // The selected athlete (0 for none); selecting one by ID without loading the card.
    std::int64_t selectedId() const;
    bool selectById(std::int64_t id);
    void selectRow(QTreeWidgetItem* row);
    // The tick as stored, without the user's reaction to a tick.
    void setRowTick(QTreeWidgetItem* row, bool ticked);
    // The user changed the row's tick (not another change of the row).
    static bool tickChanged(const QTreeWidgetItem* row);
    // The row of athlete `id` takes its new name, and the list its order again.
    void renameRow(std::int64_t id, const QString& name);
    // True while the list is changed from code: its signals are not the user's.
    bool busy() const { return m_busy; }
    void setBusy(bool busy) { m_busy = busy; }
    // A mouse press on the list begins: the release tells whether it moved the selection.
    void pressed() { m_selectedByPress = false; }

private:
    void resort();

    AthleteRegister& r;
    bool m_busy = false;
    bool m_selectedByPress = false; // the mouse press being released moved the selection
    int m_horizonIndex = 0;         // the horizon list's position the marks were last painted by
};

} // namespace athletes
