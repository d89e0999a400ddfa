/*
 * Gathers what the competition windows need from the main window into one Context, filled anew at
 * each call.
 */
#include "app/CompetitionWindows.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "competitions/documents/CompetitionDocumentJobs.h"
#include "diary/DiaryPanel.h"

namespace app {
namespace {

// The documents keep nothing of their own: one serves every window.
competitions::CompetitionDocuments& documents() {
    static competitions::CompetitionDocumentJobs jobs;
    return jobs;
}

} // namespace

competitions::Context competitionContext(frmMain& main) {
    AthleteRegister* athletes = &main.athletes();
    competitions::Context ctx{main.database(), main.state(), main, documents()};
    ctx.menus = &main.menuPic();
    ctx.cardList = athletes->ListView2;
    ctx.diaryCalendar = main.diary().ListView5;
    // The name is read when a window asks for it, not when the context is built, so the register
    // must outlive the context.
    ctx.athleteName = [athletes] { return athletes->cardName(); };
    ctx.toolbarFlat = main.toolbarFlat();
    return ctx;
}

} // namespace app
