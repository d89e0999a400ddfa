#include "core/ElidingComboBox.h"

#include "core/ElidingLineEdit.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace core {

ElidingComboBox::ElidingComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this, [this] { updateTip(); });
}

QRect ElidingComboBox::textRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // As the style draws the label: one pixel in from each side.
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(1, 0, -1, 0);
}

void ElidingComboBox::makeEditable() {
    auto* edit = new ElidingLineEdit(this);
    setLineEdit(edit);
    connect(this, &QComboBox::activated, edit, [edit] { edit->home(false); });
}

bool ElidingComboBox::textCut() const {
    if (isEditable()) {
        const auto* edit = qobject_cast<const ElidingLineEdit*>(lineEdit());
        return edit && edit->textCut();
    }
    return fontMetrics().horizontalAdvance(currentText()) > textRoom().width();
}

void ElidingComboBox::updateTip() {
    // A typed text's own box shows it whole as its tooltip.
    if (!isEditable())
        setToolTip(textCut() ? currentText() : QString());
}

void ElidingComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateTip();
}

void ElidingComboBox::paintEvent(QPaintEvent* event) {
    if (isEditable() || !textCut()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom().width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace core
