#include "MainWindowFixture.h"

// GCC 12 guesses that moving the answer's std::variant reads an uninitialised
// QString (the alternative that is not held); the guess is wrong and is kept
// out of the build here, in the one place that needs it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void MainWindowFixture::answer(ui::Answer a) {
    env.prompt.answer(a);
}
#pragma GCC diagnostic pop
