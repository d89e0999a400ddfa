/*
 * Passes the diary frame's fill and button calls on, unchanged, to the elements panel, which does
 * the work.
 */
#include "app/MainElementPages.h"

#include "diary/elements/ElementsPanel.h"

namespace app {

void MainElementPages::FillDiarySYM() {
    m_elements.FillDiarySYM();
}

void MainElementPages::FillDiaryEL() {
    m_elements.FillDiaryEL();
}

void MainElementPages::Command10_Click(int index) {
    m_elements.Command10_Click(index);
}

} // namespace app
