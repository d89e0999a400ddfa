#pragma once

class QWidget;

namespace core {

// A window of fixed size: it keeps the size it has (or the room its contents
// need, when that is more) and offers no maximise or minimise button. Window
// managers offer maximising for every window that can change its size, so
// the size itself is fixed, not only the button hint taken away.
//
// Every dialog of fixed size takes its window flags here: a title, the close
// button (or none, for a window the user can only wait on), the fixed-size
// hint, and no maximise or minimise button.
class FixedWindow {
public:
    enum class CloseButton { Shown, None };
    static void setFlags(QWidget* window, CloseButton close = CloseButton::Shown);
    static void apply(QWidget* window);
};

} // namespace core
