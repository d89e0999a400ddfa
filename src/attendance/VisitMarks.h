#pragma once

#include <QString>

namespace attendance {

// The four attendance marks of a day (the stored VISIT_RES), in the order the
// user steps through them with a click: none, visit, illness, excused,
// unexcused, none again. A day without a mark has no stored row.
class VisitMarks {
public:
    static constexpr int kNone = -1;
    static constexpr int kVisit = 0;
    static constexpr int kIllness = 1;
    static constexpr int kExcused = 2;
    static constexpr int kUnexcused = 3;
    static constexpr int kCount = 4;
    // What the marks popup leaves for "Удалить отметку".
    static constexpr int kRemoveItem = 5;

    static bool isMark(int mark) { return mark >= 0 && mark < kCount; }
    // The next mark of the click cycle: none gives a visit, unexcused gives none.
    static int next(int mark);
    // The letter of the Excel journal: "+", "Б", "У", "Н"; empty for none.
    static QString letter(int mark);
    // The popup's and the legend's name: "Посещение", "Болезнь", ...
    static QString name(int mark);
    // The mark a popup choice gives (PicIndex): 0 to 3 that mark, 5 none;
    // nothing was chosen (-1 or anything else): false.
    static bool fromPopup(int picIndex, int& mark);
};

} // namespace attendance
