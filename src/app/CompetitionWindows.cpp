#include "app/CompetitionWindows.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "competitions/CompetitionDocuments.h"

namespace app {
namespace {

// The competition documents are not built yet: every document command does nothing.
competitions::CompetitionDocuments& documents() {
    static competitions::CompetitionDocuments none;
    return none;
}

} // namespace

competitions::Context competitionContext(frmMain& main) {
    AthleteRegister* athletes = &main.athletes();
    competitions::Context ctx{main.database(), main.state(), main, documents()};
    ctx.menus = &main.menuPic();
    ctx.cardList = athletes->ListView2;
    ctx.athleteName = [athletes] { return athletes->cardName(); };
    ctx.toolbarFlat = main.toolbarFlat();
    return ctx;
}

} // namespace app
