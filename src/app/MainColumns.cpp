#include "app/MainColumns.h"

#include "app/ColumnFill.h"
#include "app/MainLayout.h"
#include "athletes/AthleteRegister.h"
#include "attendance/AttendancePanel.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace app {
namespace {
constexpr double kTw = MainLayout::kTwipsPerPixel;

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

void MainColumns::installJournal(AttendancePanel& attendance) {
    // On the viewport: the room the columns share is known once it has its size.
    AttendancePanel* journal = &attendance;
    ColumnFill::attach(attendance.MSFlexGrid5->viewport(), [journal] { journal->SizeNameColumn(); });
}

} // namespace app
