/*
 * Lays out ten sunken labels in a row, each starting with its caption, and lets callers read or
 * replace their texts by panel number.
 */
#include "athletes/AthleteStatusBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace athletes {

AthleteStatusBar::AthleteStatusBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusBar2"));
    static const char* const startTexts[kPanels] = {"",          "Фильтр: ", "Группа:",     "Тренер:",       "База:",
                                                   "Разряд:",   "Год:",     "Справка до:", "Страховка до:", "Разряд до:"};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < kPanels; ++i) {
        auto* panel = new QLabel(QString::fromUtf8(startTexts[i]), this);
        panel->setObjectName(QStringLiteral("StatusBar2.Panel(%1)").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        // 3000 twips for the athlete, 500 for each filter panel, at 15 twips a pixel.
        panel->setMinimumWidth(i == 0 ? 200 : 33);
        // Only the first panel has a stretch factor, so it takes the spare width when the window
        // grows.
        row->addWidget(panel, i == 0 ? 1 : 0);
        m_panels[static_cast<size_t>(i)] = panel;
    }
}

// Panel 1 is index 0. Numbers outside 1 to 10 make at() throw std::out_of_range; 0 becomes -1,
// which the cast turns into a huge index.
QString AthleteStatusBar::panelText(int panel) const { return m_panels.at(static_cast<size_t>(panel - 1))->text(); }

void AthleteStatusBar::setPanelText(int panel, const QString& text) {
    m_panels.at(static_cast<size_t>(panel - 1))->setText(text);
}

} // namespace athletes
