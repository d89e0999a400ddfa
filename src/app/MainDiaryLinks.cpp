/*
 * Answers the diary's questions about the athlete list and carries out its requests by passing
 * each call to the main window held by reference; nothing is cached here, so an answer reflects
 * the moment of the call.
 */
#include "app/MainDiaryLinks.h"

#include "app/CompetitionWindows.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "competitions/frmEvent.h"

#include <QTabWidget>
#include <QTreeWidget>

namespace app {

int MainDiaryLinks::athleteCount() const {
    return m_main.athletes().ListView1->topLevelItemCount();
}

std::optional<qint64> MainDiaryLinks::selectedAthleteId() const {
    const std::int64_t id = m_main.athletes().selectedId();
    // An id of 0 means no selection and turns into an empty optional.
    if (id == 0)
        return std::nullopt;
    return id;
}

QString MainDiaryLinks::athleteName() const {
    return m_main.athletes().cardName();
}

const QWidget* MainDiaryLinks::athleteList() const {
    return m_main.athletes().ListView1;
}

void MainDiaryLinks::showDiaryTab() {
    // The number is the diary's place in the order in which MainFrame::buildTabs adds its pages; a
    // tab put before it shifts it.
    m_main.SSTab1->setCurrentIndex(4);
}

void MainDiaryLinks::openResultWindow() {
    competitions::frmEvent::showModal(competitionContext(m_main), {}, &m_main);
}

frmMenuPic* MainDiaryLinks::menus() {
    return &m_main.menuPic();
}

} // namespace app
