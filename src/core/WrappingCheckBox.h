#pragma once

#include "core/WrappedCaption.h"

#include <QCheckBox>

namespace core {

// A check box whose caption wraps onto further lines when the box is
// narrower than the caption, instead of being cut or widening the window.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit WrappingCheckBox(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override { return m_caption.sizeHint(); }
    QSize minimumSizeHint() const override { return m_caption.minimumSizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return m_caption.heightForWidth(width); }

protected:
    void paintEvent(QPaintEvent*) override { m_caption.paint(*this, QStyle::CE_CheckBox); }
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    WrappedCaption m_caption{*this, QStyle::PM_IndicatorWidth, QStyle::PM_CheckBoxLabelSpacing,
                             QStyle::PM_IndicatorHeight};
};

} // namespace core
