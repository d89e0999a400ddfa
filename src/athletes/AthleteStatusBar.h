#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace athletes {

// The ten panels of the main window's status bar: the athlete shown, then the
// filter in force on the athlete list. Panels count from 1, as the window
// has always counted them.
class AthleteStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPanels = 10;

    explicit AthleteStatusBar(QWidget* parent = nullptr);
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);

private:
    std::array<QLabel*, kPanels> m_panels{};
};

} // namespace athletes
