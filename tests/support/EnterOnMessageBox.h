#pragma once

#include <QString>

class QWidget;

namespace testenv {

// Closes a message box with Enter as a user does: a real modal box is shown
// over the window of `focus`, the press of Enter goes to the box, which closes
// on it, and the release goes to `focus`, the widget that had the focus
// beneath the box.
void closeMessageBoxWithEnter(QWidget* focus, const QString& text);

} // namespace testenv
