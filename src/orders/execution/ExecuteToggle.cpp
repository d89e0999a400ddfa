/*
 * Builds a checkable tool button whose picture, face and caption all follow the one checked state.
 * The class leaves nextCheckState empty, so a press changes nothing by itself; setChecked from
 * outside moves the state, and the toggled signal then renews the caption.
 */
#include "orders/execution/ExecuteToggle.h"

#include "core/MenuPictures.h"

#include <QIcon>

namespace orders {

ExecuteToggle::ExecuteToggle(QWidget* parent) : QToolButton(parent) {
    setCheckable(true);
    QIcon icon;
    icon.addPixmap(core::MenuPictures::execute(false), QIcon::Normal, QIcon::Off);
    icon.addPixmap(core::MenuPictures::execute(true), QIcon::Normal, QIcon::On);
    setIcon(icon);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The caption says the state too, so the executed order reads as such.
    const auto caption = [this](bool executed) {
        setText(executed ? QStringLiteral("Приказ проведен") : QStringLiteral("Провести приказ"));
    };
    // The toggled signal comes only with a change, so the caption of the initial unchecked state
    // is set by hand.
    caption(false);
    connect(this, &QToolButton::toggled, this, caption);
    // Qt style sheets write the namespace separator as two dashes, so a renamed class or namespace
    // would lose this style without an error.
    setStyleSheet(QStringLiteral("orders--ExecuteToggle { padding: 2px 6px; border: 1px solid #a0a0a0;"
                                 " border-radius: 3px; background-color: palette(button); }"
                                 "orders--ExecuteToggle:checked { border: 2px inset #2e7d32;"
                                 " background-color: #b9e3bf; font-weight: bold; }"
                                 "orders--ExecuteToggle:disabled { color: palette(mid); }"));
}

} // namespace orders
