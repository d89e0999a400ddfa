#pragma once

#include "core/Settings.h"
#include "diary/EntryPage.h"

#include <QDate>
#include <QObject>

#include <memory>
#include <optional>

class QAbstractButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class ElementsPanel;
class MainHooks;
struct MainState;

namespace core {
class LazyTabs;
}

namespace diary {
class AnalysisPage;
class DiaryButtons;
class DiaryContext;
class DiaryLinks;
class ElementPages;
class PhysicalFormPage;
class TextPages;
} // namespace diary

// The training diary on the main window: the page set `SSTab2` inside the
// card's tab "Дневник" with its eleven pages (the two element pages are the
// elements' own), the button array `Command10` with its dispatcher, the
// refill of the whole diary for the athlete shown, the storing of what is
// pending before the diary leaves its athlete, and the enabling of the pages
// by whether the athlete list holds anyone.
//
// A page is made the first time it is needed: when it comes to the front of
// `SSTab2` while the diary tab shows (`tabShown`), or when a button, a
// command or a document of its own asks for it. It is then filled for the
// athlete shown. Until then its controls below are null, a fill passes it by
// and nothing on it can be pending.
class DiaryPanel : public QObject {
    Q_OBJECT
public:
    DiaryPanel(MainState& state, const db::Database& database, MainHooks& main, ElementsPanel& elements,
               QObject* parent = nullptr);
    ~DiaryPanel() override;

    static constexpr int kPages = 11;
    // The pages of SSTab2 by their place.
    enum Page { Important, Analysis, Form, Trainings, Apparatus, Performed, Kpp, Kh, Ofp, ElementSet, Notes };
    // The card's tab "Дневник" shows `diaryTab`: the tabs of SSTab2 in two
    // rows of six (`tabRows`, in place of SSTab2's own bar) above its pages.
    QWidget* diaryTab = nullptr;
    QWidget* tabRows = nullptr;
    QTabWidget* SSTab2 = nullptr;
    QTableWidget* MSFlexGrid3 = nullptr; // apparatus preparation, once its page is made
    QTableWidget* MSFlexGrid4 = nullptr; // trainings, once its page is made
    QTreeWidget* ListView5 = nullptr;    // the competition calendar, once its page is made

    bool isPageBuilt(int page) const;
    // Makes the page now when it is not made yet.
    void buildPage(int page);
    // The card's tab "Дневник" has come to the front: the page shown is made.
    void tabShown();
    // The page whose button has this index of Command10; nothing for the
    // attendance page's buttons and the indices without one.
    static std::optional<int> pageOfButton(int index);

    // The pages; asking for one makes it.
    diary::AnalysisPage& analysis();
    diary::TextPages& texts() const { return *m_texts; }
    diary::PhysicalFormPage& form();
    diary::EntryPage& trainings();
    diary::EntryPage& apparatus();

    void setLinks(diary::DiaryLinks* links);
    void setElementPages(diary::ElementPages* pages);
    void setDateChooser(const diary::EntryPage::DateChooser& chooser);
    // The button of the array with this index; its page is made first.
    QAbstractButton* Command10(int index);

    void SetPeriod();
    void FormatFlexGrid3();
    void FormatFlexGrid4();
    void CheckLV1();
    void FillDiary();
    void FillDiaryEvents();
    void SaveDiaryPending();

    void Command10_Click(int index);
    // The element pages' popup items raise the dispatcher.
    void mnuAdd_Click();
    void mnuDelEl_Click();
    void mnuElRgister_Click();
    void mnuDelEl2_Click();
    void mnuAddEl_Click();
    void mnuElRgister2_Click();

    // The page set: a page was left; the tab strip lost the focus.
    void SSTab2_Click(int previousPage);
    void SSTab2_LostFocus();

    // The look of the five text pages Text10, Text11, Text12, Text13, Text15.
    core::Look diaryLook() const;
    void setDiaryLook(const core::Look& look);

signals:
    // The page `page` has just been made and filled: its grids are there.
    void pageBuilt(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makePage(int page);
    void pageMade(int page);
    void fillPage(int page);
    void showHeightWeight();

    MainState& m_state;
    MainHooks& m_main;
    ElementsPanel& m_elementsPanel;
    std::unique_ptr<diary::DiaryContext> m_ctx;
    core::LazyTabs* m_tabs = nullptr;
    diary::DiaryButtons* m_buttons = nullptr;
    diary::TextPages* m_texts = nullptr;
    diary::AnalysisPage* m_analysis = nullptr;
    diary::PhysicalFormPage* m_form = nullptr;
    diary::EntryPage* m_trainings = nullptr;
    diary::EntryPage* m_apparatus = nullptr;
    diary::ElementPages* m_elements = nullptr;
    diary::EntryPage::DateChooser m_chooser;
    std::optional<QDate> m_periodDay; // the day SetPeriod filled the season and year lists for
    int m_page = 0;
};
