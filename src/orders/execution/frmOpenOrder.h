#pragma once

#include "core/Settings.h"
#include "orders/OrderKindsWatch.h"
#include "orders/execution/OpenOrderControls.h"
#include "orders/execution/OrderExecution.h"
#include "orders/execution/RegisterSort.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

struct MainState;
class MainHooks;
class frmMenuPic;
class QTreeWidgetItem;

namespace orders {

class OrderAttachment;
class RegisterCalls;

// "Сохраненные приказы (<section>)": the saved orders of the current section
// with a kind filter, a status filter, a search box and sorting by column,
// and the lines of the selected order beside them. From here an order is
// opened in the editor, begun, deleted, executed or cancelled, printed to
// Word (one, or several ticked ones combined) and given an attached file.
// The current order is the selected row; its key is CurrentKey and SavedKey.
class frmOpenOrder : public QDialog, public OpenOrderControls {
    Q_OBJECT
public:
    struct Context {
        const db::Database& database;
        MainState& state;
        MainHooks& hooks;
        RegisterCalls& calls;
        frmMenuPic* menus = nullptr; // the popup host; none in some tests
        core::Look tablesLook;       // the look of the main window's tables
        bool toolbarFlat = true;     // the main tool bar's button style
        ExecutionOptions execution;  // tests reach the writes through it
    };

    explicit frmOpenOrder(Context context, QWidget* parent = nullptr);
    static void showModal(const Context& context, QWidget* parent = nullptr);

    // Public operations.
    void FillList();
    void FillTables();
    void Numeration();
    void FillSB();
    void SizeControls(double x);
    void LoadOrder(); // the current order into the order editor
    void WriteChanges();
    void RestorePrev();
    // Refills the kind filter when the template editor changed the kinds
    // since it was filled (also run whenever the window becomes active); the
    // filter keeps its position while that is still listed.
    void refreshKinds();

    // Commands.
    void mnuOpen_Click() { LoadOrder(); }
    void mnuNew_Click();
    void mnuDelete_Click();
    void mnuMakeOrder_Click();
    void mnuClipOrder_Click();
    void mnuView_Click();
    void mnuExit_Click() { close(); }
    void mnuOpen1_Click() { mnuOpen_Click(); }
    void mnuDelete1_Click() { mnuDelete_Click(); }
    void mnuMakeOrder1_Click() { mnuMakeOrder_Click(); }
    void mnuClipOrder1_Click() { mnuClipOrder_Click(); }
    void mnuView1_Click() { mnuView_Click(); }
    void Toolbar1_ButtonClick(const QString& key);

    // Events.
    void Check1_MouseDown();
    void Check2_Click();
    void ListView1_ItemClick(QTreeWidgetItem* item);
    void ListView1_ItemCheck(QTreeWidgetItem* item);
    void ListView1_ColumnClick(int cell);
    void Text1_KeyUp(int key);

    const QString& CurrentKey() const { return m_currentKey; }
    const RegisterSort& sort() const { return m_sort; }
    // The cells of a row of the orders list.
    QStringList rowCells(int row) const;
    int selectedRow() const;
    void selectRow(int row);
    // Every way of closing ends here; the main window's journal is built again.
    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void wire();
    void Form_Load();
    void fillKinds();
    void guarded(const std::function<void()>& handler);
    void setBold(QTreeWidgetItem* only);
    void setRowStatus(QTreeWidgetItem* item, bool executed);
    void setToggle(bool executed);
    void applySort();
    void keepFrameRoom();
    QStringList tickedKeys() const;
    // The current order's attached file and letterhead flag.
    OrderAttachment attachment() const;

    Context m_ctx;
    OrderKindsWatch m_kinds{m_ctx.state};
    RegisterSort m_sort;
    QString m_currentKey;
    bool m_quiet = false; // lists and boxes are set from code: no handlers
    bool m_splitterMoving = false;
    bool m_splitterDragged = false; // the user placed it
    double m_splitterX;
};

} // namespace orders
