#pragma once

class QComboBox;
class QString;

namespace core {

class ElidingComboBox;

// A drop-down list that asks to be as wide as its longest item, so every
// group, coach, base or kind reads whole, up to a width that keeps a window
// of several such lists on the screen; a window that opens at the width its
// contents ask for (within the screen) gives it that. A longer item, or any
// item where the window is narrower, ends with "…" and shows whole as the
// tooltip, which is why the list is an ElidingComboBox: the list needs no
// more than kLeast, so its window fits the screen whatever the names'
// lengths. The width follows the items whenever they change.
class ComboWidth {
public:
    static constexpr int kWidest = 360; // pixels
    static constexpr int kLeast = 160;  // pixels

    static void fitItems(ElidingComboBox* box, int widest = kWidest);
    // The width `box` needs to show `text` whole, as its list's items are
    // measured: for a text typed in or stored that its list does not hold.
    static int widthFor(const QComboBox* box, const QString& text);
};

} // namespace core
