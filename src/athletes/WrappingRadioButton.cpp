#include "athletes/WrappingRadioButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace athletes {
namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kPreferredCharacters = 32; // the width asked for before wrapping

} // namespace

WrappingRadioButton::WrappingRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingRadioButton::indicatorSpace() const {
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
}

QRect WrappingRadioButton::textRect(int width) const {
    const int left = indicatorSpace();
    return fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - left), 100000), kFlags, text());
}

int WrappingRadioButton::heightForWidth(int width) const {
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    return std::max(indicator, textRect(width).height()) + 2;
}

QSize WrappingRadioButton::sizeHint() const {
    const int whole = indicatorSpace() + fontMetrics().horizontalAdvance(text()) + 2;
    const int preferred = indicatorSpace() + fontMetrics().averageCharWidth() * kPreferredCharacters;
    const int width = std::min(whole, preferred);
    return {width, heightForWidth(width)};
}

QSize WrappingRadioButton::minimumSizeHint() const {
    // The longest word must fit on a line.
    int longest = 0;
    for (const QString& word : text().split(u' ', Qt::SkipEmptyParts))
        longest = std::max(longest, fontMetrics().horizontalAdvance(word));
    const int width = indicatorSpace() + longest + 2;
    return {width, heightForWidth(width)};
}

void WrappingRadioButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    p.drawControl(QStyle::CE_RadioButton, option);
    QRect area = rect();
    area.setLeft(indicatorSpace());
    style()->drawItemText(&p, area, kFlags, option.palette, isEnabled(), caption, QPalette::WindowText);
}

bool WrappingRadioButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

} // namespace athletes
