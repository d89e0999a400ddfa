/*
 * Turns colour numbers into Qt colours and carries font and colours between a Look and a widget.
 * apply goes through applyFont and applyColors; the latter also leaves the raw numbers on the
 * widget as dynamic properties, which of() reads first. The two property names therefore link
 * writing to reading, and a widget that never went through applyColors is read from its palette
 * instead.
 */
#include "core/LookStyle.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace core {
namespace {
const char* const kFore = "velkoraForeColor";
const char* const kBack = "velkoraBackColor";

QPalette::ColorRole systemRole(std::uint32_t index) {
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 8: // window text
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15: // button face
        return QPalette::Button;
    case 18:
        return QPalette::ButtonText;
    default:
        return QPalette::Window;
    }
}
} // namespace

QColor LookStyle::resolve(std::int32_t number) {
    if (number >= 0)
        return colorFromNumber(number);
    // A negative number has its top bit set and names a system colour by its low 16 bits:
    // &H80000005 gives index 5, the Base role. An index without a case falls back to Window.
    return QApplication::palette().color(systemRole(static_cast<std::uint32_t>(number) & 0xFFFFu));
}

void LookStyle::applyFont(QWidget* widget, const Look& look) {
    QFont font = widget->font();
    font.setFamily(look.fontName);
    font.setBold(look.bold);
    font.setItalic(look.italic);
    // pointSizeF() is -1 for a font sized in pixels, so a look read by of() can carry that; the
    // widget then keeps the size it has.
    if (look.size > 0)
        font.setPointSizeF(look.size);
    widget->setFont(font);
}

void LookStyle::applyColors(QWidget* widget, std::int32_t foreColor, std::int32_t backColor) {
    QPalette palette = widget->palette();
    const QColor fore = resolve(foreColor);
    const QColor back = resolve(backColor);
    // The chosen colours are those of a usable field; a disabled one keeps
    // the system's disabled look, so that it does not seem to take typing.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            palette.setColor(group, role, fore);
        palette.setColor(group, QPalette::Base, back);
    }
    widget->setPalette(palette);
    widget->setProperty(kFore, foreColor);
    widget->setProperty(kBack, backColor);
}

void LookStyle::apply(QWidget* widget, const Look& look) {
    applyFont(widget, look);
    applyColors(widget, look.foreColor, look.backColor);
}

Look LookStyle::of(const QWidget* widget) {
    Look look;
    const QFont font = widget->font();
    look.fontName = font.family();
    look.bold = font.bold();
    look.italic = font.italic();
    look.size = font.pointSizeF();
    const QVariant fore = widget->property(kFore);
    const QVariant back = widget->property(kBack);
    // Validity is tested rather than the value, since 0 is a colour number too.
    look.foreColor = fore.isValid() ? fore.toInt() : colorToNumber(widget->palette().color(QPalette::Text));
    look.backColor = back.isValid() ? back.toInt() : colorToNumber(widget->palette().color(QPalette::Base));
    return look;
}

} // namespace core
