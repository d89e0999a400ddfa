#pragma once

#include "diary/AnalysisCharts.h"

#include <QObject>
#include <QStringList>

#include <array>
#include <vector>

class QBarSeries;
class QBarSet;
class QCheckBox;
class QChartView;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace diary {

class DiaryButtons;
class DiaryContext;

// Page 1 "Анализ соревнований": the athlete's competitions of a period in
// the calendar ListView5, the score, errors and reasons of each kind written
// back into the result (EVENTS), the chart of the period (MSChart1) and the
// chart of one competition by kind (MSChart2), the result window and the
// page's Word document.
class AnalysisPage : public QObject {
    Q_OBJECT
public:
    AnalysisPage(DiaryContext& context, DiaryButtons& buttons, QObject* parent = nullptr);

    QWidget* page = nullptr;
    QGroupBox* Frame12 = nullptr;
    QTreeWidget* ListView5 = nullptr;
    QGroupBox* Frame13 = nullptr;
    QComboBox* Combo3 = nullptr;
    QLineEdit* Text5 = nullptr;
    std::array<QPlainTextEdit*, 2> Text6{};
    QWidget* Picture5 = nullptr;
    QWidget* Picture6 = nullptr;
    QCheckBox* Check3 = nullptr;
    QComboBox* Combo5 = nullptr;
    std::array<QDateEdit*, 2> DTPicker2{};
    QChartView* MSChart1 = nullptr;
    QChartView* MSChart2 = nullptr;
    std::array<QLineEdit*, 2> Text7{};
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;

    // The season list, filled once at start.
    void fillSeasons(int currentYear, int month);
    void Combo5_Click();

    void FillDiaryEvents();
    void FillEventCombo();
    void FillEventList(int ind);
    void FillChart1();
    void FillChart2();
    void SaveDiaryEventSub();
    void ListView5_DblClick();
    void ListView5_ItemClick(int position);
    void Combo3_Click(int position);
    void chart1Point(int row);
    void chart2Series(int column);
    void ToWordDiaryEvent();

    bool DiaryEventChanged = false;
    int DiaryEventIndex = 0; // 1-based calendar position the boxes belong to; 0 none

    // The calendar's rows as texts.
    std::vector<QStringList> calendarRows() const;
    QStringList calendarRow(int position) const; // 1-based

private:
    void buildControls(DiaryButtons& buttons);
    void setBoxesEnabled(bool apparatus, bool score);
    void selectPosition(int position);
    void changed();

    DiaryContext& m_ctx;
    std::vector<int> m_kinds; // the kind number of each apparatus entry
    int m_shownKind = 0;      // the kind the boxes hold (1 to 4), 0 the total score
    std::vector<AnalysisCharts::PeriodBar> m_periodBars;
    AnalysisCharts::KindChart m_kindChart;
    int m_chart1Row = -1;
    int m_chart2Column = -1;
    bool m_filling = false;
};

} // namespace diary
