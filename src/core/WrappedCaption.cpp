/*
 * Measures and paints a button caption that wraps beside its indicator. Both size hints pick a
 * width and get the height from heightForWidth(), which wraps with the same flags and the same
 * indicator space as paint(), so the measured height matches the drawn lines. Only a reference to
 * the button is held, and its text, font and style are read afresh on each call.
 */
#include "core/WrappedCaption.h"

#include <QAbstractButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace core {
namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kPreferredCharacters = 32; // the width asked for before wrapping

} // namespace

WrappedCaption::WrappedCaption(const QAbstractButton& button, QStyle::PixelMetric indicator,
                               QStyle::PixelMetric spacing, QStyle::PixelMetric indicatorHeight)
    : m_button(button), m_indicator(indicator), m_spacing(spacing), m_indicatorHeight(indicatorHeight) {}

int WrappedCaption::indicatorSpace() const {
    return m_button.style()->pixelMetric(m_indicator, nullptr, &m_button) +
           m_button.style()->pixelMetric(m_spacing, nullptr, &m_button);
}

int WrappedCaption::heightForWidth(int width) const {
    // The very tall rectangle leaves only the width to limit the text; max keeps that width
    // positive on a button narrower than its indicator.
    const QRect text = m_button.fontMetrics().boundingRect(
        QRect(0, 0, std::max(1, width - indicatorSpace()), 100000), kFlags, m_button.text());
    const int box = m_button.style()->pixelMetric(m_indicatorHeight, nullptr, &m_button);
    return std::max(box, text.height()) + 2;
}

// With an indicator space of 20 and an average character of 7, preferred is 20 + 32 * 7 = 244. A
// caption 300 wide (whole 322) wraps at 244; one 100 wide stays on one line at 122.
QSize WrappedCaption::sizeHint() const {
    const QFontMetrics fm = m_button.fontMetrics();
    const int whole = indicatorSpace() + fm.horizontalAdvance(m_button.text()) + 2;
    const int preferred = indicatorSpace() + fm.averageCharWidth() * kPreferredCharacters;
    const int width = std::min(whole, preferred);
    return {width, heightForWidth(width)};
}

// Words are split at spaces alone, so a long hyphenated word counts whole. An empty caption leaves
// the indicator space plus 2.
QSize WrappedCaption::minimumSizeHint() const {
    int longest = 0;
    for (const QString& word : m_button.text().split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, m_button.fontMetrics().horizontalAdvance(word));
    const int width = indicatorSpace() + longest + 2;
    return {width, heightForWidth(width)};
}

void WrappedCaption::paint(QAbstractButton& button, QStyle::ControlElement element) const {
    QStylePainter p(&button);
    QStyleOptionButton option;
    // initFrom() sets no text, so drawControl() paints no caption; nor does it set the pressed and
    // checked states, which are added below.
    option.initFrom(&button);
    option.state |= button.isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    option.state |= button.isChecked() ? QStyle::State_On : QStyle::State_Off;
    option.iconSize = button.iconSize();
    p.drawControl(element, option);
    QRect area = button.rect();
    area.setLeft(indicatorSpace());
    button.style()->drawItemText(&p, area, kFlags, option.palette, button.isEnabled(), button.text(),
                                 QPalette::WindowText);
}

} // namespace core
