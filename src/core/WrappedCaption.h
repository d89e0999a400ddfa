#pragma once

#include <QSize>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QPaintEvent;

namespace core {

// The caption of a check box or radio button that wraps onto further lines
// when the button is narrower than it, instead of being cut or widening its
// window. The button keeps its box (or circle) on the left of the first line.
class WrappedCaption {
public:
    // `indicator`: the style's width metric of the box (PM_IndicatorWidth or
    // PM_ExclusiveIndicatorWidth); `spacing`: the gap after it.
    WrappedCaption(const QAbstractButton& button, QStyle::PixelMetric indicator, QStyle::PixelMetric spacing,
                   QStyle::PixelMetric indicatorHeight);

    int heightForWidth(int width) const;
    QSize sizeHint() const;
    // The longest word fits on a line.
    QSize minimumSizeHint() const;
    // Draws `element` (CE_CheckBox or CE_RadioButton) without its caption,
    // then the caption wrapped beside it.
    void paint(QAbstractButton& button, QStyle::ControlElement element) const;

private:
    int indicatorSpace() const;
    const QAbstractButton& m_button;
    QStyle::PixelMetric m_indicator, m_spacing, m_indicatorHeight;
};

} // namespace core
