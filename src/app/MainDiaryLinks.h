#pragma once

#include "diary/DiaryLinks.h"

class frmMain;

namespace app {

// What the diary reaches of the main window outside its pages: the athlete
// list and the card's name box of the register, the card's tab set, the
// popup host and the competitions' result window in its "Diary" mode.
class MainDiaryLinks : public diary::DiaryLinks {
public:
    explicit MainDiaryLinks(frmMain& main) : m_main(main) {}

    int athleteCount() const override;
    std::optional<qint64> selectedAthleteId() const override;
    QString athleteName() const override;
    const QWidget* athleteList() const override;
    void showDiaryTab() override;
    void openResultWindow() override;
    frmMenuPic* menus() override;

private:
    frmMain& m_main;
};

} // namespace app
