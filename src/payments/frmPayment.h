#pragma once

#include "payments/PaymentCaller.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>
#include <utility>

class MainHooks;
struct MainState;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace core {
class StoredDateEdit;
}

namespace payments {

class AmountBox;

// "Оплата": one athlete's payment row of one month, with its charged and
// paid amounts, payment date and note, beside the athlete, the group, coach
// and base, the enrolment and expulsion dates and the balance. Opened on the
// selected row of a list (the month table, or the card's payments list),
// whose rows it walks through; or, from the card's "Добавить оплату"
// (frmMain.CallPayFrom = "frmMainTAB"), for the athlete frmMain.GirlKey and
// a month chosen in the dialog: a month that has a row already is shown for
// editing, another one starts empty.
class frmPayment : public QDialog {
    Q_OBJECT
public:
    frmPayment(const db::Database& database, MainState& state, MainHooks& hooks, PaymentCaller& caller,
               QWidget* parent = nullptr);
    static void showModal(const db::Database& database, MainState& state, MainHooks& hooks,
                          PaymentCaller& caller, QWidget* parent = nullptr);

    // Public operations. The saves return false when nothing was stored
    // (a message said why).
    bool SavePayment();
    bool EditPayment();
    bool AddPayment();
    void LoadPayment();
    void MakeLabel();

    enum class Step { First, Previous, Next, Last };
    // A navigation button: asks about unsaved changes, moves the list's
    // selection and shows its row.
    void Move(Step step);
    bool changed() const { return m_changed; }

    QToolButton* cmdExit = nullptr;
    QToolButton* cmdSave = nullptr;
    QToolButton* cmdFirst = nullptr;
    QToolButton* cmdPrevious = nullptr;
    QLabel* lblPosition = nullptr;
    QToolButton* cmdNext = nullptr;
    QToolButton* cmdLast = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblGroup = nullptr;
    QLabel* lblCoach = nullptr;
    QLabel* lblBase = nullptr;
    QLabel* lblEnrolled = nullptr;
    QLabel* lblExpelled = nullptr;
    QLabel* lblDebt = nullptr;
    AmountBox* txtCharged = nullptr; // "Начислено"
    QToolButton* cmdCopy = nullptr;
    AmountBox* txtPaid = nullptr;            // "Оплачено"
    core::StoredDateEdit* dtpDate = nullptr; // "Дата оплаты"
    QLabel* lblMonth = nullptr;
    QLabel* lblYear = nullptr;
    QComboBox* cboMonth = nullptr; // the month and year lists of an added payment
    QComboBox* cboYear = nullptr;
    QPlainTextEdit* txtNote = nullptr;

    void done(int result) override;

private:
    void buildControls();
    bool cardAdd() const;
    void updateButtons();
    void setChanged();
    bool askSave(); // false: the user stays where he is
    void showRow();
    void loadCardMonth();
    void cardPeriodChanged();
    // Shows a stored payment date; an empty one shows the caller's default.
    void setDate(const QString& stored);
    // The date a save stores: the stored text while the user has not
    // changed the date, else the date shown as "DD.MM.YYYY".
    QString dateText() const;
    // The day shown, today while the stored date reads as no date.
    QDate shownDay() const;
    int rowPeriod() const;
    std::optional<std::pair<qint64, qint64>> amounts() const; // paid, charged
    void afterSave(const QString& key, const QString& girlKey, qint64 paid, qint64 charged, bool added);
    void guarded(const std::function<void()>& action);

    const db::Database& m_db;
    MainState& m_state;
    MainHooks& m_hooks;
    PaymentCaller& m_caller;
    PaymentCaller::Row m_row;                       // the row shown
    db::Value m_cardBase, m_cardGroup, m_cardCoach; // an added payment's, from the athlete record
    bool m_changed = false;
    bool m_loading = false;
    std::optional<QString> m_keptDate; // the stored date, while the user leaves it alone
};

} // namespace payments
