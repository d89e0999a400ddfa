#pragma once

namespace diary {

// The two element pages of the diary ("Набор Элементов", page 9, and
// "Элементы", page 5) as the diary's frame reaches them: their fills, called
// by FillDiary, and the actions of the Command10 buttons they carry. The
// elements' panel implements it; the defaults do nothing.
class ElementPages {
public:
    virtual ~ElementPages() = default;

    virtual void FillDiarySYM() {}
    virtual void FillDiaryEL() {}

    // Command10 indices of the element pages, as the dispatcher forwards them:
    // 45 ToWordDiarySYM; 46 add to the element set (ToAddEl, CallFrom "Grid1",
    // Timer3); 47 DelElement; 48 and 51 the catalogue; 49 DelElement2; 50 add
    // to the performed elements (ToAddEl, CallFrom "Grid2", Timer3); 54
    // ToWordDiaryEL.
    virtual void Command10_Click(int /*index*/) {}
};

} // namespace diary
