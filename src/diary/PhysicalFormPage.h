#pragma once

#include "diary/PhysicalForm.h"

#include <QObject>
#include <QString>

#include <array>

class QChartView;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace diary {

class DiaryButtons;
class DiaryContext;

// Page 2 "Физическая форма": the athlete's height, weight, norms and note by
// month of the chosen year, saved when a changed box is left, by the save
// button and before the diary moves to another athlete; the chart of height
// and weight (MSChart3), the height-weight reference window and the page's
// Word document.
class PhysicalFormPage : public QObject {
    Q_OBJECT
public:
    PhysicalFormPage(DiaryContext& context, DiaryButtons& buttons, QObject* parent = nullptr);

    QWidget* page = nullptr;
    QGroupBox* Frame17 = nullptr;
    QWidget* Picture11 = nullptr;
    QComboBox* Combo6 = nullptr;
    std::array<QRadioButton*, 2> Option2{};
    std::array<QLineEdit*, 12> Text14{}; // height
    std::array<QLineEdit*, 12> Text17{}; // weight
    std::array<QLineEdit*, 12> Text18{}; // norms
    std::array<QLineEdit*, 12> Text19{}; // note
    QChartView* MSChart3 = nullptr;

    // The year list, filled once at start.
    void fillYears(int currentYear);
    void Combo6_Click();
    void FillDiaryFF();
    void SaveDiaryFF();
    void FillChart3();
    void Option2_Click(int index);
    void clear();
    void ToWordDiaryFF();

    bool DiaryFFChanged = false;
    // The boxes' texts, month by month.
    PhysicalForm::Year boxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* box(int value, int month) const;
    void emptyBoxes();

    DiaryContext& m_ctx;
    QString m_shownYear; // the year the boxes were filled for
    bool m_filling = false;
};

} // namespace diary
