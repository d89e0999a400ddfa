#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;

// The wait box: a small box without caption or close button, "Пожалуйста,
// подождите..." and a progress bar, shown modeless while a long document job
// runs. The job sets the bar's maximum and value and closes the box; the box
// keeps no state of its own.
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

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    double m_max = 100;
    double m_value = 0;
    int m_shown = -1;
};
