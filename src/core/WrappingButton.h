/*
 * Gives a check box or radio button a wrapping caption by passing its size queries and painting to
 * a WrappedCaption member. The button type, known at compile time, selects the control element and
 * style metrics.
 */
#pragma once

#include "core/WrappedCaption.h"

#include <QCheckBox>
#include <QRadioButton>

#include <type_traits>

namespace core {

// A check box or radio button whose caption wraps onto further lines when
// its column is narrower than the caption, instead of being cut or widening
// the window.
template <class Button> class WrappingButton : public Button {
    // True for QRadioButton itself and for classes derived from it; any other Button gets the
    // check box metrics.
    static constexpr bool kRadio = std::is_base_of_v<QRadioButton, Button>;

public:
    explicit WrappingButton(const QString& text = {}, QWidget* parent = nullptr) : Button(text, parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Layouts ask heightForWidth() of an item only when its policy carries this flag; without
        // it, wrapped lines could be cut off.
        policy.setHeightForWidth(true);
        this->setSizePolicy(policy);
    }

    QSize sizeHint() const override { return m_caption.sizeHint(); }
    QSize minimumSizeHint() const override { return m_caption.minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_caption.heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override {
        m_caption.paint(*this, kRadio ? QStyle::CE_RadioButton : QStyle::CE_CheckBox);
    }
    // The whole rectangle takes clicks, so lower caption lines and the space beside them toggle
    // the button too.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }

private:
    // The Button base is already built when this member binds to *this.
    WrappedCaption m_caption{*this, kRadio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                             kRadio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing,
                             kRadio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight};
};

using WrappingCheckBox = WrappingButton<QCheckBox>;
using WrappingRadioButton = WrappingButton<QRadioButton>;

} // namespace core
