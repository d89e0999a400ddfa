#pragma once

#include "competitions/CompetitionContext.h"

class frmMain;

namespace app {

// What the competition windows are given of the main window: its data file,
// state and refreshes, the popup host, the card's competitions list and name
// box, the toolbar's style, and the competition documents.
competitions::Context competitionContext(frmMain& main);

} // namespace app
