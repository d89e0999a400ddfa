#pragma once

#include "core/Settings.h"
#include "orders/OrderKindsWatch.h"
#include "orders/editor/AthleteListEditor.h"
#include "orders/editor/OrderList.h"
#include "orders/editor/PrintOrderControls.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>

struct MainState;
class MainHooks;
class frmMenuPic;

namespace orders {

class EditorAthleteList;
class OrderExecutionControls;
class OrderKeeper;
class OrderRowsPane;
class ParameterLists;

// The order editor: one order of the current section is composed here from
// the section's athletes, saved, reopened, duplicated and given an attached
// file. It reads its hand-over from the main window's state (kind, card
// positions, saved order) when it loads and hands the kind and the athlete
// filter back when it closes. Its parts: the kind and paragraph parameters
// (ParameterLists), the athlete list (EditorAthleteList) and the order list
// (OrderRowsPane); the rules sit in plain classes beside them.
class frmPrintOrder : public QDialog, public PrintOrderControls, private AthleteListEditor {
    Q_OBJECT
public:
    struct Context {
        Context(const db::Database& db, MainState& mainState, MainHooks& mainHooks)
            : database(db), state(mainState), hooks(mainHooks) {}
        const db::Database& database;
        MainState& state;
        MainHooks& hooks;
        frmMenuPic* menus = nullptr; // the popup host; none in some tests
        core::Look tablesLook;       // the look of the main window's tables
        bool toolbarFlat = true;     // the main tool bar's button style
    };

    explicit frmPrintOrder(Context context, QWidget* parent = nullptr);
    ~frmPrintOrder() override;

    // Loads the editor and shows it modally; an editor that closes itself
    // while loading (an empty reference book) returns without a window.
    // `loaded` runs between a successful load and the showing (the register
    // puts its order, or a new one, into the window there).
    static void showModal(const Context& context, QWidget* parent = nullptr,
                          const std::function<void(frmPrintOrder&)>& loaded = {});

    // The loading; false when the window closed itself.
    bool Form_Load();
    // The closing question and the hand-back; false when the user stays.
    bool Form_Unload();

    // Public state of the window, kept in the main window's state.
    bool HaveToSave() const;
    void setHaveToSave(bool changed);
    bool OrderLocked() const;

    void StBar();
    void SizeControls(double x);
    void Toolbar1_ButtonClick(const QString& key);
    void mnuExit_Click() { close(); }

    // Kinds and paragraph parameters.
    void FillCombo();
    // Refills the kind list when the template editor changed the kinds since
    // it was filled (also run whenever the window becomes active).
    void refreshKinds();
    void FillCard();
    void SetCoach();
    void FillBases();
    void SetBase();
    void Combo1_Click();
    void Combo2_Click(int index);
    void SplitText();

    // The athlete list.
    void FillList();
    void Labels();

    // The order list.
    void Command2_Click(int index);
    void mnuToOrder_Click();
    void mnuDelFrmOrder_Click();
    void mnuClear_Click();
    void MarkExists();
    void ListView2_ItemClick();
    OrderList& orderList() { return m_list; }
    // Shows the order list as it stands and counts its athletes.
    void showOrderList();

    // Saving, starting, opening. The saves return whether the order was stored.
    bool mnuSave_Click();
    bool SaveNewPrnOrder();
    bool SaveOldPrnOrder();
    void mnuSaveAs_Click();
    void mnuNewOrder_Click();
    void mnuOpen_Click();
    // The register of saved orders, when the editor's own (hidden) command opens it.
    void setRegisterOpener(std::function<void()> open) { m_openRegister = std::move(open); }
    // Fills the window with the saved order SavedKey: at the end of the
    // loading when LoadOrd is set (the athlete card's order), or from the
    // register, which selects the order's kind first as a user would and
    // shows its first row.
    void LoadOrder();
    void loadFromRegister();

    // The attached file and the letterhead flag.
    void mnuClip_Click();
    void mnuOpenClip_Click();
    void Check1_Click();

    // Executing and cancelling the order: the toggle Check2 (pressed with any
    // mouse button), mnuWriteChanges, tlbUpdate and Command2(5); the lock of
    // an executed order.
    void Check2_MouseDown();
    void WriteChanges();
    void RestorePrev();
    void LockOrder();
    void UnLockOrder();

    // The order as shown, saved or not, as a Word document (mnuWord, tlbWord).
    void MakeOrder();

    // The athlete count shown in Label12; its change marks the order changed.
    void setAthleteCount(int count);
    // The grades' short names, highest first (built at load).
    const std::array<QString, 11>& GradeShortNames() const { return m_gradeShortNames; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    bool event(QEvent* event) override;

private:
    friend class ParameterLists;
    friend class OrderRowsPane;
    friend class OrderKeeper;

    void wire();
    void guarded(const std::function<void()>& handler);
    // What the athlete list reaches of the editor.
    Controls listControls() const override;
    const db::Database& dataFile() const override { return m_ctx.database; }
    QString sectionKey() const override;
    const std::array<QString, 11>& gradeShortNames() const override { return m_gradeShortNames; }
    bool orderLocked() const override { return OrderLocked(); }
    void addMarkedToOrder() override { mnuToOrder_Click(); }
    void showListPopup() override;
    void runGuarded(const std::function<void()>& handler) override { guarded(handler); }
    void Text2_Change();
    void Text3_Change();
    void splitterPressed();
    void splitterMoved(int x);
    void splitterReleased();
    double outerWidth() const;
    void keepLowerRoom();

    Context m_ctx;
    OrderKindsWatch m_kinds{m_ctx.state};
    OrderList m_list;
    std::unique_ptr<ParameterLists> m_params;
    std::unique_ptr<EditorAthleteList> m_athletes;
    std::unique_ptr<OrderRowsPane> m_rows;
    std::unique_ptr<OrderKeeper> m_keeper;
    std::unique_ptr<OrderExecutionControls> m_execution;
    std::array<QString, 11> m_gradeShortNames;
    std::function<void()> m_openRegister;
    bool m_formReady = false;
    bool m_orderLoading = false;
    bool m_closing = false;
    bool m_splitterMoving = false;
    double m_splitterX = 8280; // the splitter's left edge, twips
};

} // namespace orders
