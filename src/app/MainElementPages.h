#pragma once

#include "diary/ElementPages.h"

class ElementsPanel;

namespace app {

// Hands the diary's frame the two element pages it carries: their fills when
// the diary follows another athlete, and the buttons its dispatcher forwards.
class MainElementPages : public diary::ElementPages {
public:
    explicit MainElementPages(ElementsPanel& elements) : m_elements(elements) {}

    void FillDiarySYM() override;
    void FillDiaryEL() override;
    void Command10_Click(int index) override;

private:
    ElementsPanel& m_elements;
};

} // namespace app
