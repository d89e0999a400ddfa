#pragma once

#include "core/WrappedCaption.h"

#include <QRadioButton>

namespace athletes {

// A radio button whose caption wraps onto further lines when its column is
// narrower than the caption, instead of being cut or widening the window.
class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrappingRadioButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override { return m_caption.sizeHint(); }
    QSize minimumSizeHint() const override { return m_caption.minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_caption.heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override { m_caption.paint(*this, QStyle::CE_RadioButton); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    core::WrappedCaption m_caption{*this, QStyle::PM_ExclusiveIndicatorWidth,
                                   QStyle::PM_RadioButtonLabelSpacing, QStyle::PM_ExclusiveIndicatorHeight};
};

} // namespace athletes
