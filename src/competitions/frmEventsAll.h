#pragma once

#include "competitions/CompetitionContext.h"

#include <QDialog>

#include <memory>

class QAction;
class QGroupBox;
class QMenu;
class QMenuBar;
class QToolBar;
class frmMenuPic;

namespace athletes {
class HistoryListView;
}
namespace core {
class ElidingStatusBar;
}

namespace competitions {

class ParticipantsList;
class SplitterHandle;

// The competitions of the current section by first day, and the
// participants of the selected one. Opened by the main window in its plain
// mode, or in the athlete mode (MainState::EvCallFrom "frmMainTable") on the
// competition EventNumber and the athlete GirlKey. From here competitions
// are opened, added and deleted, a participant's result opened, and the
// competition's documents started.
class frmEventsAll : public QDialog {
    Q_OBJECT
public:
    explicit frmEventsAll(Context context, QWidget* parent = nullptr);
    ~frmEventsAll() override;
    static void showModal(Context context, QWidget* parent = nullptr);

    // Refills the competitions and selects the n-th (from 1).
    void FillEvents(int n);
    void FillGirls();
    void SizeControls(double x);
    void DelEvent();
    void mnuRes_Click();
    void EventReq();
    void EventCard();
    void UnloadList();
    void EventRep();
    // The editor's save, when this window opened it: the same position again.
    void refillAfterSave();

    // Control events.
    // The competition at `row` clicked or reached by a key: its participants shown.
    void ListView1_ItemClick(int row);
    void ListView1_DblClick();
    void AddEvent();
    void Toolbar1_ButtonClick(const QString& key);
    void menuClick(const QString& item);

    // The key of the competition whose participants are shown.
    const QString& shownKey() const { return m_shownKey; }
    // What the window was given: the documents read the data file and the state through it.
    const Context& context() const { return m_ctx; }

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    athletes::HistoryListView* ListView1 = nullptr;
    ParticipantsList* ListView2 = nullptr;
    SplitterHandle* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    core::ElidingStatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void connectControls();
    bool athleteMode() const;
    void guarded(const std::function<void()>& action);
    frmMenuPic& menus();

    Context m_ctx;
    std::unique_ptr<frmMenuPic> m_ownMenus;
    QWidget* m_form = nullptr;
    QString m_shownKey;
    double m_splitterLeft = 7500;
    bool m_dragging = false;
    bool m_filling = false;
};

} // namespace competitions
