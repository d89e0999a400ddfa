#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

// The wait box: a small box without caption or close button, "Пожалуйста,
// подождите..." and a progress bar, shown modeless while a long document job
// runs. The job sets the bar's maximum and value and closes the box; the box
// keeps no state of its own. A wait the user may end (reading a picture)
// shows the button "Остановить" under the bar; Esc presses it.
class frmWait : public QDialog {
    Q_OBJECT
public:
    explicit frmWait(QWidget* owner = nullptr);

    // The bar takes the job's numbers as they come (single precision in the
    // jobs): a maximum of 0 shows a busy bar, a value beyond the maximum
    // fills it.
    void setMax(double max);
    void setValue(double value);
    double max() const { return m_max; }
    double value() const { return m_value; }
    // Shows the button "Остановить", which calls `stop` once and is then
    // disabled.
    void setStop(std::function<void()> stop);

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdStop = nullptr;

protected:
    void reject() override;

private:
    double m_max = 100;
    double m_value = 0;
    int m_shown = -1;
    QElapsedTimer m_painted; // since the bar was last painted
    std::function<void()> m_stop;
};
