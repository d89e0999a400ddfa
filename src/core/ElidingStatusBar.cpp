/*
 * Keeps the two parts of a status line apart, so that every change of width or font can cut the
 * first part afresh from its full text.
 */
#include "core/ElidingStatusBar.h"

#include <QEvent>

namespace core {
namespace {
// The bar draws its message from 6 pixels in at its left to 12 in at its right.
constexpr int kMessageMargins = 6 + 12;
} // namespace

ElidingStatusBar::ElidingStatusBar(QWidget* parent) : QStatusBar(parent) {}

void ElidingStatusBar::showLine(const QString& text, const QString& kept) {
    m_text = text;
    m_kept = kept;
    m_shown = true;
    fit();
}

void ElidingStatusBar::fit() {
    // Until showLine() has run, a resize must not replace the bar's message with an empty one.
    if (!m_shown)
        return;
    const QFontMetrics fm = fontMetrics();
    const QString whole = wholeLine();
    const int room = width() - kMessageMargins;
    if (fm.horizontalAdvance(whole) <= room) {
        setToolTip(QString());
        showMessage(whole);
        return;
    }
    setToolTip(whole);
    // In a bar 300 pixels wide, room is 282; if m_kept takes 80, the text gets 202. Zero is the
    // floor when m_kept alone is too wide.
    const int textRoom = std::max(room - fm.horizontalAdvance(m_kept), 0);
    showMessage(fm.elidedText(m_text, Qt::ElideRight, textRoom) + m_kept);
}

void ElidingStatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    fit();
}

void ElidingStatusBar::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

} // namespace core
