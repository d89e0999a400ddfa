/*
 * Starts the main window over data filled and altered beforehand, and triggers actions found by
 * object name.
 */
#include "FilledMainWindow.h"

#include "FilledClub.h"

#include "app/ProgramCalls.h"

#include <QAction>
#include <QApplication>

RecordingMain& FilledMainWindow::startFilled(const std::function<void(const db::Database&)>& alter) {
    env.fixToday(FilledClub::today());
    FilledClub::fill(data());
    if (alter)
        alter(data());
    RecordingMain& w = start();
    w.setCalls(std::make_unique<ProgramCalls>(w));
    w.show();
    QApplication::processEvents();
    return w;
}

void FilledMainWindow::trigger(QWidget& owner, const char* action) {
    QAction* a = owner.findChild<QAction*>(QString::fromLatin1(action));
    // A missing action ends only this function, so the calling test goes on after the failure.
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}
