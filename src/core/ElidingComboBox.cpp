/*
 * Draws a combo box whose shown text is shortened only on the screen, while currentText() stays
 * whole. Text changes, resizes, repaints and tooltip changes from outside lead to updateTip(),
 * which has CutTip combine the whole text with the window's tooltip. An editable box leaves both
 * the cutting and that tooltip to its line edit.
 */
#include "core/ElidingComboBox.h"

#include "core/ElidingLineEdit.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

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
    // activated comes only from the user's own pick, so typing does not move the cursor; false
    // means nothing gets selected.
    connect(this, &QComboBox::activated, edit, [edit] { edit->home(false); });
}

QSize ElidingComboBox::minimumSizeHint() const {
    QSize least = QComboBox::minimumSizeHint();
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize few = style()->sizeFromContents(
        QStyle::CT_ComboBox, &option,
        QSize(fontMetrics().horizontalAdvance(QStringLiteral("Ww…")), fontMetrics().height()), this);
    // The smaller width wins, so a box whose items are all short keeps its own lesser minimum.
    least.setWidth(std::min(least.width(), few.width()));
    return least;
}

bool ElidingComboBox::textCut() const {
    if (isEditable()) {
        // Any line edit other than the one from makeEditable() gives null here and counts as
        // uncut.
        const auto* edit = qobject_cast<const ElidingLineEdit*>(lineEdit());
        return edit && edit->textCut();
    }
    return fontMetrics().horizontalAdvance(currentText()) > textRoom().width();
}

void ElidingComboBox::updateTip() {
    // A typed text's own box shows it whole as its tooltip.
    if (!isEditable())
        m_tip.show(this, textCut(), currentText());
}

bool ElidingComboBox::event(QEvent* event) {
    // given() is false for the change updateTip() itself causes, so this does not recurse.
    if (m_tip.given(this, event))
        updateTip();
    return QComboBox::event(event);
}

void ElidingComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateTip();
}

void ElidingComboBox::paintEvent(QPaintEvent* event) {
    // Lists are refilled with their signals blocked: what is drawn decides
    // the tooltip.
    updateTip();
    if (isEditable() || !textCut()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only the style option gets the shortened text, cut to the same width textCut() measured
    // against.
    option.currentText = fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom().width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace core
