#pragma once

#include "core/Settings.h"
#include "payments/MonthRow.h"
#include "payments/SetPayDate.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class MainHooks;
struct MainState;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace payments {

class MonthTableView;
class PaymentDocuments;
class UpDown;

// "Все оплаты (<section>)": every athlete of the current section for one
// month, with the charge, the payment, the balance up to the month and the
// enrolment and expulsion dates; the month, the filters, the default payment
// date, the bulk operations, the payment dialog and the documents. Closing
// it keeps three settings and deletes the payment rows that stayed empty.
class frmPaymentsAll : public QDialog {
    Q_OBJECT
public:
    struct Context {
        const db::Database& database;
        MainState& state;
        MainHooks& hooks;
        PaymentDocuments& documents;
        core::Look look;         // of the main window's tables (its competitions list)
        bool toolbarFlat = true; // the main toolbar's style
    };

    explicit frmPaymentsAll(Context context, QWidget* parent = nullptr);
    static void showModal(Context context, QWidget* parent = nullptr);

    // Public operations.
    void MoveAndSavePays();
    void ChangeDates();
    void SetPayDate();
    static int MaxDay(int month, int year);
    void LoadPayments();
    void FillToPay();
    void ClearAll();
    void MakeSb();
    void EditPayment();
    void AddPayment();
    void DelPayment();
    void ToWord();
    void ToExcel();
    void ClearBase();
    // The default payment date "DD.MM.YYYY".
    QString pDate;

    // The shown month.
    int monthIndex() const;
    int year() const;
    const db::Database& database() const { return m_ctx.database; }
    MainState& state() { return m_ctx.state; }

    // Control events.
    void Command1_Click();      // "Применить ко всем строкам"
    void Command2_Click(int i); // "Сбросить фильтр" of Combo1(i), i = 2, 3, 4
    void Command4_Click(int i); // 0 previous month, 1 next month
    void mnuAddPayment_Click(); // "Добавить/изменить оплату"

    // Controls, named as the window has always named them.
    QToolBar* Toolbar1 = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLineEdit* Text2 = nullptr;
    UpDown* UpDown1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QLabel* Label3 = nullptr;
    QToolButton* Command1 = nullptr;
    QWidget* Picture20 = nullptr;
    std::array<QLabel*, 5> Label39{}; // 0, 2, 3, 4
    std::array<QToolButton*, 2> Command4{};
    std::array<QComboBox*, 5> Combo1{}; // month, year, group, coach, base
    QCheckBox* Check1 = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QToolButton*, 5> Command2{}; // 2, 3, 4
    QGroupBox* Frame1 = nullptr;
    MonthTableView* ListView1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    QStatusBar* StatusBar1 = nullptr;
    std::array<QLabel*, 6> StatusPanels{};
    QMenu* mnuFile = nullptr;
    QAction* mnuAddPayment = nullptr;
    QAction* mnuEditPayment = nullptr;
    QAction* mnuDelPayment = nullptr;
    QAction* mnuSetToPay = nullptr;
    QAction* mnuToPayToSum = nullptr;
    QAction* mnuWord = nullptr;
    QAction* mnuExcel = nullptr;
    QAction* mnuExcelPer = nullptr;
    QAction* mnuExit = nullptr;

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildToolbar();
    QMenuBar* buildMenu();
    void buildDateBox();
    void buildMonthStrip();
    void connectControls();
    void fillLists();
    void readSettings();
    void writeSettings(bool all) const;
    void guarded(const std::function<void()>& action);
    // Runs a bulk operation on the listed rows and shows what it changed.
    void bulk(const std::function<bool(std::vector<MonthRow>&)>& operation);
    std::optional<QString> filterOf(int list) const;

    Context m_ctx;
    payments::SetPayDate::Parts m_payDate;
    bool m_suppress = false; // the lists are being set from code: no date, no load
    QString m_loadedPayDate; // the payment date the rows' activity was marked by
    bool m_closed = false;
};

} // namespace payments
