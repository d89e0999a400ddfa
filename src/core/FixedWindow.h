#pragma once

class QWidget;

namespace core {

// A window of fixed size: it keeps the size it has (or the room its contents
// need, when that is more) and offers no maximise or minimise button. Window
// managers offer maximising for every window that can change its size, so
// the size itself is fixed, not only the button hint taken away.
class FixedWindow {
public:
    static void apply(QWidget* window);
};

} // namespace core
