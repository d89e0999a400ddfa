#pragma once

#include "core/Settings.h"
#include "diary/EntryPage.h"

#include <QObject>

#include <memory>

class QAbstractButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class ElementsPanel;
class MainHooks;
struct MainState;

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
class DiaryPanel : public QObject {
    Q_OBJECT
public:
    DiaryPanel(MainState& state, const db::Database& database, MainHooks& main, ElementsPanel& elements,
               QObject* parent = nullptr);
    ~DiaryPanel() override;

    static constexpr int kPages = 11;
    QTabWidget* SSTab2 = nullptr;
    QTableWidget* MSFlexGrid3 = nullptr; // apparatus preparation
    QTableWidget* MSFlexGrid4 = nullptr; // trainings
    QTreeWidget* ListView5 = nullptr;    // the competition calendar

    diary::AnalysisPage& analysis() const { return *m_analysis; }
    diary::TextPages& texts() const { return *m_texts; }
    diary::PhysicalFormPage& form() const { return *m_form; }
    diary::EntryPage& trainings() const { return *m_trainings; }
    diary::EntryPage& apparatus() const { return *m_apparatus; }

    void setLinks(diary::DiaryLinks* links);
    void setElementPages(diary::ElementPages* pages);
    void setDateChooser(const diary::EntryPage::DateChooser& chooser);
    QAbstractButton* Command10(int index) const;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showHeightWeight();

    MainState& m_state;
    MainHooks& m_main;
    std::unique_ptr<diary::DiaryContext> m_ctx;
    diary::DiaryButtons* m_buttons = nullptr;
    diary::TextPages* m_texts = nullptr;
    diary::AnalysisPage* m_analysis = nullptr;
    diary::PhysicalFormPage* m_form = nullptr;
    diary::EntryPage* m_trainings = nullptr;
    diary::EntryPage* m_apparatus = nullptr;
    diary::ElementPages* m_elements = nullptr;
    int m_page = 0;
};
