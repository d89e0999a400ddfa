#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;
struct MainState;

namespace diary {

// "Дата тренировки": the month calendar from which a dated diary entry takes
// its date. It starts at today when an entry is added (ToAddDate) and at the
// entry's date when one is re-dated; OK leaves AddSuccess and AddDate
// ("dd.mm.yyyy") in the shared variables, "Отмена" only AddSuccess = False,
// and the close box nothing.
class frmAddWorkout : public QDialog {
    Q_OBJECT
public:
    // `dateText` is the date cell of the grid's current row (re-dating).
    frmAddWorkout(MainState& state, const QString& dateText, QWidget* parent = nullptr);
    static void showModal(MainState& state, const QString& dateText, QWidget* parent = nullptr);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QCalendarWidget* MonthView1 = nullptr;
    std::array<QPushButton*, 2> Command1{};

    void Command1_Click(int index);

private:
    void showDate();

    MainState& m_state;
};

} // namespace diary
