#include "app/MainColumns.h"

#include "app/ColumnFill.h"
#include "app/MainLayout.h"
#include "athletes/AthleteRegister.h"
#include "attendance/AttendancePanel.h"
#include "diary/DiaryPanel.h"
#include "diary/elements/ElementsPanel.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace app {
namespace {
constexpr double kTw = MainLayout::kTwipsPerPixel;

double twips(const QWidget* w) {
    return w->width() * kTw;
}

// A list's columns share what its frame and scroll bar leave.
double listTwips(const QTreeWidget* list) {
    return list->viewport()->width() * kTw;
}

// List columns count from 1 (the list's first column is 1).
void setListColumn(QTreeWidget* list, int column, double widthTwips) {
    if (column < 1 || column > list->columnCount() || widthTwips < 0)
        return;
    list->setColumnWidth(column - 1, qRound(widthTwips / kTw));
}

// Grid columns count from 0.
void setGridColumn(QTableWidget* grid, int column, double widthTwips) {
    if (column >= grid->columnCount() || widthTwips < 0)
        return;
    grid->setColumnWidth(column, qRound(widthTwips / kTw));
}

void gridRule(QTableWidget* grid, int first, int last, double fixedPart) {
    ColumnFill::attach(grid, [=] {
        const int w = MainLayout::gridFillerColumn(twips(grid), fixedPart, last - first + 1);
        for (int c = first; c <= last; ++c)
            setGridColumn(grid, c, w);
    });
}
} // namespace

void MainColumns::installRegister(AthleteRegister& athletes) {
    QTreeWidget* lv1 = athletes.ListView1;
    ColumnFill::attach(lv1->viewport(),
                       [lv1] { setListColumn(lv1, 1, MainLayout::athleteNameColumn(listTwips(lv1))); });
    QTreeWidget* lv2 = athletes.ListView2;
    ColumnFill::attach(lv2->viewport(), [lv2] {
        if (lv2->columnCount() >= 1)
            setListColumn(lv2, 1, MainLayout::competitionColumn(listTwips(lv2), lv2->columnWidth(0) * kTw));
    });
    QTreeWidget* lv3 = athletes.ListView3;
    ColumnFill::attach(lv3->viewport(), [lv3] {
        if (const auto w = MainLayout::orderKindColumn(listTwips(lv3)))
            setListColumn(lv3, 5, *w);
    });
    QTreeWidget* lv4 = athletes.ListView4;
    ColumnFill::attach(lv4->viewport(),
                       [lv4] { setListColumn(lv4, 5, MainLayout::paymentNoteColumn(listTwips(lv4))); });
}

void MainColumns::installDiaryPage(DiaryPanel& diary, ElementsPanel& elements, int page) {
    switch (page) {
    case DiaryPanel::ElementSet: {
        QTableWidget* g1 = elements.MSFlexGrid1;
        ColumnFill::attach(g1, [g1] { setGridColumn(g1, 2, MainLayout::nearest(twips(g1) - 5665)); });
        break;
    }
    case DiaryPanel::Performed:
        gridRule(elements.MSFlexGrid2, 3, 6, 4005);
        break;
    case DiaryPanel::Analysis: {
        // The calendar's name column takes what its other columns leave.
        QTreeWidget* lv5 = diary.ListView5;
        ColumnFill::attach(lv5->viewport(), [lv5] { setListColumn(lv5, 1, listTwips(lv5) - 7800); });
        break;
    }
    case DiaryPanel::Apparatus:
        gridRule(diary.MSFlexGrid3, 2, 6, 1630);
        break;
    case DiaryPanel::Trainings:
        gridRule(diary.MSFlexGrid4, 2, 7, 1680);
        break;
    default:
        break;
    }
}

void MainColumns::installJournal(AttendancePanel& attendance) {
    // On the viewport: the room the columns share is known once it has its size.
    AttendancePanel* journal = &attendance;
    ColumnFill::attach(attendance.MSFlexGrid5->viewport(), [journal] { journal->SizeNameColumn(); });
}

} // namespace app
