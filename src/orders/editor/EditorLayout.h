#pragma once

namespace orders {

// The order editor's arithmetic of its two lower lists and the splitter
// between them, in twips (15 to a screen pixel). W is the window's outer
// width (borders included). The header and paragraph frames follow the width
// through the window's own layouts; the lower frames share the width at the
// splitter, each never narrower than its controls need. The lists' columns
// follow the program's column rule (core::ListColumns): the name columns take
// what the others leave, at least 2000.
class EditorLayout {
public:
    static constexpr double kTwipsPerPixel = 15;
    static constexpr double kFrameAcross = 120;    // the window's borders, outer minus inner width
    static constexpr double kMinOuterWidth = 3000; // the window is never narrower
    static constexpr double kStartSplitter = 8280; // where each opening starts
    static constexpr double kSplitterWidth = 150;
    static constexpr double kLeftFrameLeft = 60;

    struct Lower {
        double x = 0;              // the splitter's left edge after clamping
        double leftFrameWidth = 0; // the athletes' frame
        double list1Width = 0;     // ListView1
        double rightFrameLeft = 0; // "Спортсмены в приказ"
        double rightFrameWidth = 0;
        double list2Width = 0; // ListView2
    };
    // The least width of the name columns of both lists.
    static constexpr double kNameColumnLeast = 2000;

    // At least 1500 and the least width the athletes' frame shows its
    // controls in; then at most W - 2000, leaving the order frame its least
    // width (this bound wins in a narrow window).
    static double clampSplitter(double x, double outerWidth, double leftLeast = 0, double rightLeast = 0);
    // The grey bar while dragging: the grip's left plus the mouse x less 40,
    // kept 500 inside either edge of the window.
    static double dragBarLeft(double gripLeft, double mouseX, double outerWidth);
    static double dragBarWidth() { return 75; }
    // `leftLeast`, `rightLeast`: the least widths of the two frames.
    static Lower lower(double requestedX, double outerWidth, double leftLeast = 0, double rightLeast = 0);
    // The least outer width that gives both frames their least widths.
    static double leastOuterWidth(double leftLeast, double rightLeast);

    static double toTwips(int pixels) { return pixels * kTwipsPerPixel; }
    static int toPixels(double twips);
};

} // namespace orders
