#pragma once

#include <QString>

#include <optional>

class QWidget;
class frmMenuPic;

namespace diary {

// What the diary takes from the main window outside its own pages: the
// athlete list and the card's name box (the athlete register's), the card's
// tab set, the popup host and the result window of the competitions. The
// shell implements it; the defaults stand for an empty list and do nothing.
class DiaryLinks {
public:
    virtual ~DiaryLinks() = default;

    // ListView1: how many athletes it lists, and the GIRLS ID of the selected one.
    virtual int athleteCount() const { return 0; }
    virtual std::optional<qint64> selectedAthleteId() const { return std::nullopt; }
    // Text1(0): the athlete's name as the card shows it, saved or not.
    virtual QString athleteName() const { return {}; }
    // The athlete list itself: a text page that loses the focus to it asks nothing.
    virtual const QWidget* athleteList() const { return nullptr; }
    // Shows the card's tab "Дневник" (page 4 of SSTab1).
    virtual void showDiaryTab() {}
    // The result window of the calendar's selected competition (frmEvent with
    // CallFrom "Diary"); the caller has set GirlKey and CallFrom.
    virtual void openResultWindow() {}
    // The popup host of the main window; none: popups are not shown.
    virtual frmMenuPic* menus() { return nullptr; }
};

} // namespace diary
