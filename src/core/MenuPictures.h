#pragma once

#include <QList>
#include <QPixmap>

namespace core {

// The program's own 16 x 16 menu and toolbar pictures, drawn at run time:
// one picture per kind of action, shared by every item of that kind.
// `Image1` and `Image2` are the two sets the popup host keeps.
class MenuPictures {
public:
    static constexpr int kSize = 16;

    static QList<int> image1Indexes();
    static QList<int> image2Indexes();
    // A null pixmap for an index that holds no picture.
    static QPixmap image1(int index, int size = kSize);
    static QPixmap image2(int index, int size = kSize);
    // The execute toggle of the order windows: an order to execute, and one
    // executed (the toggle down).
    static QPixmap execute(bool executed);
    // The toolbar's diary button has a picture of its own.
    static QPixmap diary();
};

} // namespace core
