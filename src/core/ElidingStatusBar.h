#pragma once

#include <QStatusBar>

namespace core {

// A status bar whose line ends with words that must stay readable (a
// count): where the bar is too narrow for the whole line, the part before
// them (a name) ends with "…" so that they show whole, and the whole line is
// the bar's tooltip. The bar holds its line alone, no widgets.
class ElidingStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ElidingStatusBar(QWidget* parent = nullptr);

    // Shows text + kept, text cut where the bar needs it.
    void showLine(const QString& text, const QString& kept);
    // The line as given, whatever the bar shows of it.
    QString wholeLine() const { return m_text + m_kept; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();

    QString m_text;
    QString m_kept;
    bool m_shown = false;
};

} // namespace core
