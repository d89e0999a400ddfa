#pragma once

namespace orders {

// The register's two frames side by side with the splitter between them, in
// twips (15 to a pixel), as the window lays them out for a splitter at `x`.
class RegisterLayout {
public:
    static constexpr int kMinWidth = 3000;      // the window is never narrower
    static constexpr int kMinLeft = 1500;       // the orders frame is never narrower
    static constexpr int kMinRight = 2000;      // room always left right of the splitter
    static constexpr int kBarMargin = 500;      // the dragged bar stops this short of either edge
    static constexpr int kStartSplitter = 8000; // where the splitter starts

    struct Geometry {
        int splitter = 0;    // the handle's left edge, after the limits
        int frame1Width = 0; // "Приказы"
        int listView1Width = 0;
        int pathColumn = 0;       // "Путь к файлу"
        int nameColumnMin = 2000; // "Приказ" is widened to this when narrower
        int frame2Left = 0;       // "Спортсмены в приказ"
        int frame2Width = 0;
        int listView2Width = 0;
        int linesTextColumn = 0; // "Таблицы\Спортсмены"
        int check1Left = 0;      // the execute toggle on the tool bar
        int stripWidth = 0;      // the filter strip under the tool bar
        int picture1Left = 0;    // the status filter within the strip
    };

    // `width`: the window's outer width; `frame1Left`: the orders frame's left edge.
    static Geometry compute(double x, int width, int frame1Left);
    static int clampSplitter(double x, int width);
    // Where the grey bar goes while the splitter is dragged.
    static int dragBar(int handleLeft, int mouseX, int width);
    static int pixels(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }
    static int twips(int pixels) { return pixels * 15; }
};

} // namespace orders
