#pragma once

#include "athletes/NewAthlete.h"
#include "platform/db/Database.h"

#include <QDialog>

#include <array>
#include <cstdint>

struct MainState;
class MainHooks;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class AthleteRegister;

namespace athletes {

// The new-athlete window: adds athletes to the current section one after
// another, each shown in the main window's list and card once saved.
class frmAddGirl : public QDialog {
    Q_OBJECT
public:
    frmAddGirl(const db::Database& database, MainState& state, MainHooks& hooks, ::AthleteRegister& athletes,
               QWidget* parent = nullptr);

    QToolButton* Command1;              // save
    QToolButton* Command2;              // exit
    QLineEdit* Text1;                   // full name
    QDateEdit* DTPicker1;               // birth date
    std::array<QComboBox*, 4> Combo1{}; // group, coach, base, grade
    QDateEdit* DTPicker2;               // certificate valid until
    QDateEdit* DTPicker3;               // insurance valid until
    QDateEdit* DTPicker4;               // grade valid until
    std::array<QLineEdit*, 16> Text2{}; // Text2(10), the note, is the multi-line Text2Note
    QPlainTextEdit* Text2Note;

    void FillCombo();
    // Adds the athlete typed in; false when the data file refused it.
    bool SaveGirl();
    void ClearForm();
    void Command1_Click();

    void done(int result) override;

private:
    NewAthlete typed() const;
    QString textOf(int index) const;
    void resetDates();

    const db::Database& m_db;
    MainState& m_state;
    MainHooks& m_hooks;
    ::AthleteRegister& m_athletes;
};

} // namespace athletes
