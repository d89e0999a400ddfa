#pragma once

#include "athletes/CardContext.h"
#include "athletes/HistoryListView.h"

#include <QWidget>

class QMenu;
class QTimer;

namespace athletes {

// The card's tab "Соревнования": the selected athlete's competition results
// (EVENTS), and the doors to the result window, the competition editor and
// the list of competitions.
class EventsTab : public QWidget {
    Q_OBJECT
public:
    enum Column {
        Name = 0,
        DateFrom = 1,
        Kind1 = 2,
        Score = 6,
        Place = 7,
        Key = 8,
        SortKey = 9,
        Type = 10,
        DateTo = 11,
        City = 12,
        Level = 13,
        AgeGroup = 14,
        Header = 23,
        Parent = 24,
        SubGroup = 25,
        Program = 26
    };

    explicit EventsTab(CardContext context, QWidget* parent = nullptr);

    void FillEvent();
    void mnuEditEvent_Click();
    void mnuAddEvent_Click();
    void mnuEdlEvent_Click();
    // The main menu's and toolbar's "Добавить соревнование" and "Сохраненные соревнования".
    void EditEvent();
    void AddEvent();

    HistoryListView* ListView2 = nullptr;
    QMenu* mnuPopUp1 = nullptr;
    QAction* mnuEditEvent = nullptr;
    QAction* mnuAddEvent = nullptr;
    QAction* mnuEdlEvent = nullptr;
    QAction* mnuToExcelEvent = nullptr;
    // One-shot timers that open the editor and the list after the popup closed.
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

private:
    void openOnRow(QTimer* timer);
    bool warnEmptyList();
    void showPopup(const QPoint& pos);
    CardContext m_ctx;
};

} // namespace athletes
