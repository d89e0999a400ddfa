#pragma once

#include "payments/documents/PaymentPeriod.h"
#include "platform/db/Database.h"

#include <QDialog>

#include <array>

struct MainState;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace payments {

// "Ведомость оплат за период": the payment register of a period in Excel.
// The period is the current school year, the current calendar year or any
// run of months; the athletes are those of the section, filtered by their
// current group, coach and base and, when asked, by their active flag. The
// dialog stays open after a register, so several can be made in a row.
class frmPaymentsReg : public QDialog {
    Q_OBJECT
public:
    struct Context {
        const db::Database& database;
        const MainState& state; // SectionKEY, SectionNAME
        // The month table's filter lists by position, and its check box.
        int group = 0;
        int coach = 0;
        int base = 0;
        bool onlyActive = false;
    };

    explicit frmPaymentsReg(Context context, QWidget* parent = nullptr);
    static void showModal(Context context, QWidget* parent = nullptr);

    // Public operations.
    void SetPeriod();
    void ToExcel();

    // The period the four lists show.
    PaymentPeriod period() const;

    // Controls, named as the dialog has always named them.
    QGroupBox* Frame1 = nullptr;
    std::array<QComboBox*, 2> Combo1{}; // first month: month, year
    std::array<QComboBox*, 2> Combo2{}; // last month: month, year
    std::array<QRadioButton*, 3> Option1{};
    QGroupBox* Frame2 = nullptr;
    std::array<QComboBox*, 3> Combo3{}; // group, coach, base
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    std::array<QPushButton*, 2> Command1{}; // "ОК", "Отмена"

private:
    void buildControls();
    void Form_Load();
    void setList(QComboBox* list, const QString& text);

    Context m_ctx;
};

} // namespace payments
