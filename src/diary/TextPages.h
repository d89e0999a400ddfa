#pragma once

#include "core/Settings.h"
#include "diary/DiaryTexts.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>
#include <set>

class QGroupBox;
class QWidget;

namespace diary {

class DiaryButtons;
class DiaryContext;
class DiaryTextBox;

// The five free-text pages of the diary: "Важная информация" (Text10),
// "Заметки" (Text11), "Комплексы ОФП и СФП" (Text12), "Комплексы Хореографии"
// (Text13) and "Комплексы предметной подготовки" (Text15), each with its bar
// of seven buttons. A changed page is stored by its save button, by the
// question asked when its box is left, and before the diary moves to another
// athlete. The five share one look, kept in the settings.
//
// Each page is made when the diary first needs it (`buildPage`); a page not
// made yet is passed by, and takes the shown athlete's text when it is made.
class TextPages : public QObject {
    Q_OBJECT
public:
    using Page = DiaryTexts::Page;
    struct Spec {
        int tab;                                        // the page of SSTab2
        const char* box;                                // "Text10"
        const char* frame;                              // "Frame11"
        const char* panel;                              // "Picture7"
        const char* caption;                            // the frame's caption and the document's title
        int save, word, load, clear, font, color, back; // Command10 indices
    };
    static const Spec& spec(Page page);
    // The page whose button has this index, and whether it is that page's
    // save, Word, load or clear button; nothing for other indices.
    enum class Action { Save, Word, Load, Clear };
    static std::optional<std::pair<Page, Action>> buttonAction(int index);
    // The page that carries the button with this index (any of its seven).
    static std::optional<Page> pageOfButton(int index);
    // The page shown in SSTab2 page `tab`, if it is a text page.
    static std::optional<Page> pageOfTab(int tab);

    // `showPage` shows a page of SSTab2.
    TextPages(DiaryContext& context, DiaryButtons& buttons, std::function<void(int)> showPage,
              QObject* parent = nullptr);

    // Makes the page's controls (once) and returns the page.
    QWidget* buildPage(Page page);
    bool isBuilt(Page page) const { return m_boxes[page] != nullptr; }
    // Null until the page is made.
    QWidget* page(Page page) const { return m_pages[page]; }
    DiaryTextBox* box(Page page) const { return m_boxes[page]; }

    void FillDiaryTXT();
    // A page just made takes the text of the athlete shown.
    void fillPage(Page page);
    // Clears the five pages for an empty athlete list.
    void clear();
    void SaveDiaryTXT(Page page);
    // The leave-page check, run when a box loses the focus.
    void CheckDiaryTXTchange(Page page);
    void LoadDiaryFile(Page page);
    void clearPage(Page page);
    void ToWordDiaryTXT(Page page);
    void SetDiaryFont();
    void SetDiaryFontColor();
    void SetDiaryBackColor();
    // Before the diary leaves its athlete: one question for the changed
    // pages; Yes stores every one of them, No drops the changes.
    void savePending();

    bool changed(Page page) const { return m_changed.count(page) > 0; }
    core::Look look() const;
    void setLook(const core::Look& look);

private:
    void boxChanged(Page page);
    void focusLeft(Page page, Qt::FocusReason reason);
    void forgetChanges();

    DiaryContext& m_ctx;
    DiaryButtons& m_buttons;
    std::function<void(int)> m_showPage;
    std::array<QWidget*, DiaryTexts::PageCount> m_pages{};
    std::array<DiaryTextBox*, DiaryTexts::PageCount> m_boxes{};
    std::set<Page> m_changed;
    std::optional<core::Look> m_look; // set by setLook; the pages made take it
    bool m_filling = false;
};

} // namespace diary
