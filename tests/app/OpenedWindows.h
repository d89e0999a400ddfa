#pragma once

#include <QList>
#include <QStringList>

#include <functional>

class QWidget;

// The program's windows as they open: each is shown modally by the
// program's own command, looked at while it is up, and then closed.
namespace opened {

// Runs `open`, a command that shows a modal window (at once or a timer's
// tick later) and returns when it closes; while the window is up (its layout done and its lists filled),
// `look` gets it; then the window is hidden, which ends the command. False
// when no window came up.
bool whileShown(const std::function<void()>& open, const std::function<void(QWidget&)>& look);

// What a user would find wrong with `window` as it opened: larger than the
// room its screen leaves, a least size larger than that room, partly off the
// screen, narrower than its title (or the room, for a longer title), a date
// picker that does not speak Russian, or a text that is cut
// (testenv::cutTexts), outside the parts of the window in `leftOut`.
QStringList faults(const QWidget& window, const QList<const QWidget*>& leftOut = {});

} // namespace opened
