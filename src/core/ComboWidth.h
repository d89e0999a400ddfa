#pragma once

class QComboBox;
class QString;

namespace core {

// A drop-down list as wide as its longest item, so every group, coach, base
// or kind reads whole, up to a width that keeps a window of several such
// lists on the screen; its window grows (within the screen) to give it that.
// The width follows the items whenever they change.
class ComboWidth {
public:
    static constexpr int kWidest = 360; // pixels

    static void fitItems(QComboBox* box, int widest = kWidest);
    // The width `box` needs to show `text` whole, as its list's items are
    // measured: for a text typed in or stored that its list does not hold.
    static int widthFor(const QComboBox* box, const QString& text);
};

} // namespace core
