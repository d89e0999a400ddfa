#pragma once

namespace orders {

// The register's two frames side by side with the splitter between them, in
// twips (15 to a pixel), as the window lays them out for a splitter at `x`.
// Neither frame gets narrower than its controls need (its least width); the
// lists' columns follow the program's column rule (core::ListColumns).
class RegisterLayout {
public:
    static constexpr int kMinWidth = 3000;      // the window is never narrower
    static constexpr int kMinLeft = 1500;       // the orders frame is never narrower
    static constexpr int kMinRight = 2000;      // room always left right of the splitter
    static constexpr int kBarMargin = 500;      // the dragged bar stops this short of either edge
    static constexpr int kStartSplitter = 8000; // where the splitter starts
    static constexpr int kNameColumnLeast = 2000;

    struct Geometry {
        int splitter = 0;    // the handle's left edge, after the limits
        int frame1Width = 0; // "Приказы"
        int frame2Left = 0;  // "Спортсмены в приказ"
        int frame2Width = 0;
    };

    // `width`: the window's outer width; `frame1Left`: the orders frame's left
    // edge; `leftLeast`, `rightLeast`: the frames' least widths.
    static Geometry compute(double x, int width, int frame1Left, int leftLeast = 0, int rightLeast = 0);
    // At least 1500 and the orders frame's least width; then at most
    // width - 2000, leaving the lines frame its least width (this bound wins
    // in a narrow window).
    static int clampSplitter(double x, int width, int leftLeast = 0, int rightLeast = 0);
    // The least outer width that gives both frames their least widths.
    static int leastWidth(int leftLeast, int rightLeast);
    // Where the grey bar goes while the splitter is dragged.
    static int dragBar(int handleLeft, int mouseX, int width);
    static int pixels(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }
    static int twips(int pixels) { return pixels * 15; }
};

} // namespace orders
