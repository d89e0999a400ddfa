#pragma once

namespace competitions {

// The twip arithmetic of the two-pane competition windows: the editor (the
// athletes and the participants) and the list window (the competitions and
// the participants), each with a splitter between the panes. A pane is never
// narrower than its controls need (its least width). Sizes that come out
// below zero are left for the window to skip. The lists' columns follow the
// program's column rule (core::ListColumns).
class PaneLayout {
public:
    static constexpr double kMinWindowWidth = 3000;
    static constexpr double kSplitterWidth = 150;

    static constexpr double kNameColumnLeast = 2000;        // the athletes' and the competitions' names
    static constexpr double kParticipantColumnLeast = 1300; // the participants' names

    // The splitter raised to 1500 and the left pane's least width, then
    // lowered to the window width less 2000 and less the right pane's least
    // width and its margins.
    static double clampSplitter(double x, double windowWidth, double leftLeast = 0, double rightLeast = 0);
    // The least window width that gives both panes their least widths.
    static double leastWidth(double leftLeast, double rightLeast);
    // Where the drag bar goes for a mouse at `mouseX` over the splitter: kept
    // 500 from either side.
    static double dragLeft(double splitterLeft, double mouseX, double windowWidth);
    // The drag bar's width: half the splitter's, whole twips.
    static double dragWidth(double splitterWidth);

    struct Editor {
        double x = 0;
        double frame1Width = 0, frame1Height = 0;
        double list1Width = 0, list1Height = 0;
        double frame2Left = 0, frame2Width = 0, frame2Height = 0;
        double list2Width = 0, list2Height = 0;
        double picture1Width = 0, addButtonLeft = 0, searchWidth = 0;
        double picture2Width = 0, clearButtonLeft = 0, countCaptionLeft = 0, countLeft = 0;
        double frame11Top = 0, frame11Width = 0, listCountCaptionLeft = 0;
        double frame6Width = 0, picture3Left = 0, combo1Width = 0;
    };
    static Editor editor(double x, double windowWidth, double windowHeight, double frame1Left,
                         double buttonWidth, double picture3Width, double leftLeast = 0,
                         double rightLeast = 0);

    struct List {
        double x = 0;
        double leftWidth = 0, list1Width = 0;
        double rightLeft = 0, rightWidth = 0, list2Width = 0;
        double frameHeight = 0, list1Height = 0, list2Height = 0;
    };
    static List list(double x, double windowWidth, double windowHeight, double statusHeight,
                     double leftFrameLeft);
};

} // namespace competitions
