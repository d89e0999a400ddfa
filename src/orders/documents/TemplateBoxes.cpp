/*
 * Converts between a kind's stored fonts and alignment codes and the Qt values that text boxes
 * use. The functions keep no state: a caller passes in what the box has now and applies the result
 * itself, so a value the stored template lacks can fall back on the box's own.
 */
#include "orders/documents/TemplateBoxes.h"

namespace orders {

QFont TemplateBoxes::initialFont(OrderKindTemplate::FontSet set) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    switch (set) {
    case OrderKindTemplate::T1:
    case OrderKindTemplate::T2:
        font.setPointSizeF(14.25);
        break;
    case OrderKindTemplate::T3:
        font.setPointSizeF(15.75);
        break;
    case OrderKindTemplate::T4:
    case OrderKindTemplate::T5:
        font.setPointSizeF(12);
        break;
    }
    return font;
}

QFont TemplateBoxes::listFont() {
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setPointSizeF(9.75);
    return font;
}

// Starts from a copy of the box's font, so attributes that are not stored, such as underline,
// survive.
QFont TemplateBoxes::shownFont(const QFont& current, const OrderKindTemplate::Font& stored) {
    QFont font = current;
    if (!stored.name.isEmpty())
        font.setFamily(stored.name);
    font.setBold(stored.bold);
    font.setItalic(stored.italic);
    if (stored.size > 0)
        font.setPointSizeF(stored.size);
    return font;
}

OrderKindTemplate::Font TemplateBoxes::storedFont(const QFont& shown) {
    OrderKindTemplate::Font font;
    font.name = shown.family();
    font.bold = shown.bold();
    font.italic = shown.italic();
    // Qt gives -1 for a font sized in pixels; shownFont() skips such a size when it is read back.
    font.size = shown.pointSizeF();
    return font;
}

// An empty code equals none of the constants and so ends at `current`.
Qt::Alignment TemplateBoxes::alignment(const std::optional<int>& code, Qt::Alignment current) {
    if (code == OrderKindTemplate::kAlignLeft)
        return Qt::AlignLeft;
    if (code == OrderKindTemplate::kAlignRight)
        return Qt::AlignRight;
    if (code == OrderKindTemplate::kAlignCentre)
        return Qt::AlignHCenter;
    return current;
}

// Tests single flags, so added vertical flags do not matter. What is neither centred nor right,
// justified text included, is stored as left.
int TemplateBoxes::alignmentCode(Qt::Alignment alignment) {
    if (alignment & Qt::AlignHCenter)
        return OrderKindTemplate::kAlignCentre;
    if (alignment & Qt::AlignRight)
        return OrderKindTemplate::kAlignRight;
    return OrderKindTemplate::kAlignLeft;
}

} // namespace orders
