/*
 * Runs the diary's set of tabs: its pages are built when first needed, filled for the athlete
 * shown and given the clicks of their buttons. A request for a page, by tab, button or accessor,
 * ends in makePage, which makes and fills the controls, and then pageMade brings their enabled
 * state into line. FillDiary sets the athlete and refills the pages made so far. It also clears
 * the change flags, so SaveDiaryPending has to run before it if edits are to be kept. A page not
 * made yet is a null pointer, which code that must not build it tests first.
 */
#include "diary/DiaryPanel.h"

#include "core/Guarded.h"
#include "core/LazyTabs.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/AnalysisPage.h"
#include "diary/DatedTable.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryContext.h"
#include "diary/ElementPages.h"
#include "diary/PhysicalFormPage.h"
#include "diary/TabRows.h"
#include "diary/TextPages.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/frmHWtable.h"
#include "platform/system/Clock.h"

#include <QAbstractButton>
#include <QChartView>
#include <QDateEdit>
#include <QFocusEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using diary::TextPages;

namespace {
// What CheckLV1 enables only while the athlete list holds someone.
const char* const kListDependent[] = {
    "Picture5",  "Picture7",  "Picture8",  "Picture9",  "Picture10", "Picture11", "Picture24",
    "Picture13", "Picture12", "Picture15", "Picture20", "Text10",    "Text6(0)",  "Text6(1)",
    "Text5",     "Text12",    "Text11",    "Text13",    "Text15",    "Frame12",   "Frame13",
    "Frame17",   "Frame5",    "Frame18",   "Frame21",   "Frame22"};

// The position is the tab index, which the constructor uses both for the caption and for makePage,
// so an entry can't move without its page constant.
const char* const kCaptions[DiaryPanel::kPages] = {"Важная информация",
                                                   "Анализ соревнований",
                                                   "Физическая форма",
                                                   "Тренировки",
                                                   "Предметная подготовка",
                                                   "Элементы",
                                                   "Комплексы предметной подготовки",
                                                   "Комплексы Хореографии",
                                                   "Комплексы ОФП и СФП",
                                                   "Набор Элементов",
                                                   "Заметки"};

// The buttons of the pages that are not text pages, by page.
struct PageButtons {
    int page;
    std::initializer_list<int> indices;
};
// Tells which page has to exist before a button can act. A new button of these pages needs its
// number here as well as in Command10_Click; without it the page may still be null when the action
// runs.
const PageButtons kPageButtons[] = {
    {DiaryPanel::Analysis, {0, 1, 2}},
    {DiaryPanel::Form, {11, 12, 42}},
    {DiaryPanel::Trainings, {44, 57, 58, 59, 60}},
    {DiaryPanel::Apparatus, {43, 52, 53, 55, 56}},
    {DiaryPanel::Performed, {49, 50, 51, 54}},
    {DiaryPanel::ElementSet, {45, 46, 47, 48}},
};
} // namespace

// The context is made in the initializer list because the text pages, and later the other pages,
// are handed a reference to it.
DiaryPanel::DiaryPanel(MainState& state, const db::Database& database, MainHooks& main,
                       ElementsPanel& elements, QObject* parent)
    : QObject(parent), m_state(state), m_main(main), m_elementsPanel(elements),
      m_ctx(std::make_unique<diary::DiaryContext>(state, database, main)) {
    m_buttons = new diary::DiaryButtons(this);
    SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->tabBar()->setFont(QFont(QStringLiteral("Arial")));
    m_texts = new TextPages(
        *m_ctx, *m_buttons, [this](int page) { SSTab2->setCurrentIndex(page); }, this);

    // Every page stands empty until it is first needed.
    m_tabs = new core::LazyTabs(SSTab2);
    for (int page = 0; page < kPages; ++page) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        // The page number is captured by value, as the maker runs long after this loop has ended.
        m_tabs->addTab(holder, QString::fromUtf8(kCaptions[page]), [this, page] { makePage(page); });
    }
    connect(m_tabs, &core::LazyTabs::built, this,
            [this](int page) { core::guarded([this, page] { pageMade(page); })(); });

    // The tabs in two rows of six above the pages. A click on a tab gives
    // the strip the focus, so that leaving a box for another page is leaving
    // the box, and leaving the strip is noticed.
    tabRows = new diary::TabRows(SSTab2, 6);
    tabRows->installEventFilter(this);
    diaryTab = new QWidget;
    diaryTab->setObjectName(QStringLiteral("diaryTab"));
    auto* pageLayout = new QVBoxLayout(diaryTab);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(tabRows);
    pageLayout->addWidget(SSTab2, 1);
    // The signal names just the new page, so m_page remembers the one being left: going from 1 to
    // 2 passes 1 on and keeps 2. It is updated before the guarded call, and so stays right even
    // when the save in SSTab2_Click fails.
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = m_page;
        m_page = page;
        core::guarded([this, previous] { SSTab2_Click(previous); })();
    });
    connect(m_buttons, &diary::DiaryButtons::clicked, this,
            [this](int index) { core::guarded([this, index] { Command10_Click(index); })(); });
}

// Defined here, where DiaryContext is a complete type, which deleting it through m_ctx needs.
DiaryPanel::~DiaryPanel() = default;

// Null puts the defaults of DiaryLinks back, under which the athlete list counts as empty.
void DiaryPanel::setLinks(diary::DiaryLinks* links) {
    m_ctx->setLinks(links);
}

// Until this is called the pointer may be null, so FillDiary and the dispatcher test it before
// use.
void DiaryPanel::setElementPages(diary::ElementPages* pages) {
    m_elements = pages;
}

// The chooser is kept as well as passed on: a dated page made later gets it in makePage.
void DiaryPanel::setDateChooser(const diary::EntryPage::DateChooser& chooser) {
    m_chooser = chooser;
    for (diary::EntryPage* page : {m_trainings, m_apparatus})
        if (page)
            page->setDateChooser(chooser);
}

// The page is built first, since its buttons exist only once its controls do. A number that
// m_buttons doesn't hold is looked up in the elements panel, which has buttons of its own.
QAbstractButton* DiaryPanel::Command10(int index) {
    if (const auto page = pageOfButton(index))
        buildPage(*page);
    if (QAbstractButton* own = m_buttons->button(index))
        return own;
    return m_elementsPanel.Command10(index);
}

// ---- the pages -------------------------------------------------------------

bool DiaryPanel::isPageBuilt(int page) const {
    return m_tabs->isBuilt(page);
}

void DiaryPanel::buildPage(int page) {
    m_tabs->build(page);
}

void DiaryPanel::tabShown() {
    m_tabs->buildCurrent();
}

// The text pages are asked first, then the table. Nothing means that no page has to be built for
// this button, not that the number is invalid.
std::optional<int> DiaryPanel::pageOfButton(int index) {
    if (const auto text = TextPages::pageOfButton(index))
        return TextPages::spec(*text).tab;
    for (const PageButtons& p : kPageButtons)
        for (int i : p.indices)
            if (i == index)
                return p.page;
    return std::nullopt;
}

// m_analysis is null until its page is made, so the build must come before the dereference; the
// three accessors below follow the same order.
diary::AnalysisPage& DiaryPanel::analysis() {
    buildPage(Analysis);
    return *m_analysis;
}

diary::PhysicalFormPage& DiaryPanel::form() {
    buildPage(Form);
    return *m_form;
}

diary::EntryPage& DiaryPanel::trainings() {
    buildPage(Trainings);
    return *m_trainings;
}

diary::EntryPage& DiaryPanel::apparatus() {
    buildPage(Apparatus);
    return *m_apparatus;
}

void DiaryPanel::makePage(int page) {
    // The controls of a page are made once, and the page is filled for the
    // athlete shown before it joins its tab. A fill that fails (a data file
    // held by another program) leaves the tab empty, so that nothing is typed
    // over rows that were never read, and the page is built again, filled
    // afresh, the next time it is needed.
    QWidget* made = nullptr;
    switch (page) {
    case Analysis:
        // The pointer is already set when an earlier fill failed. The controls are then used again
        // and just the filling is repeated, so no second set of buttons is made.
        if (!m_analysis) {
            m_analysis = new diary::AnalysisPage(*m_ctx, *m_buttons, this);
            ListView5 = m_analysis->ListView5;
        }
        // The day is known once SetPeriod has run. A page made before that gets its seasons from
        // SetPeriod instead.
        if (m_periodDay)
            m_analysis->fillSeasons(m_periodDay->year(), m_periodDay->month());
        made = m_analysis->page;
        break;
    case Form:
        if (!m_form)
            m_form = new diary::PhysicalFormPage(*m_ctx, *m_buttons, this);
        if (m_periodDay)
            m_form->fillYears(m_periodDay->year());
        made = m_form->page;
        break;
    case Trainings:
    case Apparatus: {
        const bool trainingsPage = page == Trainings;
        // A reference to the member pointer lets one piece of code make either page and store it
        // in the right place.
        diary::EntryPage*& entries = trainingsPage ? m_trainings : m_apparatus;
        if (!entries) {
            entries = new diary::EntryPage(
                *m_ctx, *m_buttons,
                trainingsPage ? diary::DatedTable::trainings() : diary::DatedTable::apparatus(),
                trainingsPage ? diary::EntryPage::trainingsNames() : diary::EntryPage::apparatusNames(),
                trainingsPage ? &MainState::MaxRow4 : &MainState::MaxRow3, this);
            // The grid is formatted before fillPage below puts rows into it, and only once, when
            // the page is new.
            entries->FormatFlexGrid();
            if (m_chooser)
                entries->setDateChooser(m_chooser);
            (trainingsPage ? MSFlexGrid4 : MSFlexGrid3) = entries->grid;
        }
        made = entries->page;
        break;
    }
    case Performed: {
        // The element pages fill themselves when first made.
        const bool again = m_elementsPanel.isPerformedPageBuilt();
        // The flag above is taken before this call, as afterwards the page counts as built either
        // way. Only a page that existed already needs the explicit fill that follows.
        made = m_elementsPanel.buildPerformedPage();
        if (again)
            m_elementsPanel.FillDiaryEL();
        if (m_periodDay)
            m_elementsPanel.DTPicker5->setDate(*m_periodDay);
        break;
    }
    case ElementSet: {
        // Asked before the build for the same reason as on the performed-elements page.
        const bool again = m_elementsPanel.isSetPageBuilt();
        made = m_elementsPanel.buildSetPage();
        if (again)
            m_elementsPanel.FillCombo7();
        break;
    }
    default:
        if (const auto text = TextPages::pageOfTab(page))
            made = m_texts->buildPage(*text);
        break;
    }
    // An exception from here skips the lines below, which is what keeps a page with unread rows
    // out of its tab.
    fillPage(page);
    if (made)
        SSTab2->widget(page)->layout()->addWidget(made);
}

void DiaryPanel::pageMade(int page) {
    // The page takes the state of the others: enabled by the list, chart 2
    // only on the analysis page.
    CheckLV1();
    // A button or an accessor can build the analysis page while another tab is current, so the
    // chart's visibility follows the current tab and not the fact that the page was just made.
    if (page == Analysis)
        m_analysis->MSChart2->setVisible(SSTab2->currentIndex() == Analysis);
    emit pageBuilt(page);
}

// Fills one page for the athlete shown. The change flags are cleared after the fill, not before
// it, because filling the boxes may itself set them.
void DiaryPanel::fillPage(int page) {
    switch (page) {
    case Analysis:
        m_analysis->FillDiaryEvents();
        m_analysis->DiaryEventChanged = false;
        break;
    case Form:
        m_form->FillDiaryFF();
        if (!m_ctx->hasAthletes())
            m_form->FillChart3();
        m_form->DiaryFFChanged = false;
        break;
    case Trainings:
        m_trainings->Fill();
        break;
    case Apparatus:
        m_apparatus->Fill();
        break;
    case Performed:
    case ElementSet:
        // The element pages fill themselves as they are made.
        break;
    default:
        if (const auto text = TextPages::pageOfTab(page))
            m_texts->fillPage(*text);
        break;
    }
}

// ---- start-up --------------------------------------------------------------

void DiaryPanel::SetPeriod() {
    // The lists stay anchored to the day the program started, also on pages
    // made later.
    const QDate today = sys::Clock::today();
    m_periodDay = today;
    if (m_analysis)
        m_analysis->fillSeasons(today.year(), today.month());
    if (m_form)
        m_form->fillYears(today.year());
    // The training date of the performed-elements page.
    if (m_elementsPanel.isPerformedPageBuilt())
        m_elementsPanel.DTPicker5->setDate(today);
}

// A page not made yet needs nothing here, as makePage formats its grid; the same holds for the
// trainings below.
void DiaryPanel::FormatFlexGrid3() {
    if (m_apparatus)
        m_apparatus->FormatFlexGrid();
}

void DiaryPanel::FormatFlexGrid4() {
    if (m_trainings)
        m_trainings->FormatFlexGrid();
}

// Controls are found by object name below SSTab2, so those of pages not yet in their tabs are
// simply passed over. That is why pageMade runs this again for each page built. A control renamed
// without its entry in the list would silently stop following the athlete list.
void DiaryPanel::CheckLV1() {
    const bool any = m_ctx->hasAthletes();
    for (const char* name : kListDependent)
        if (auto* w = SSTab2->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(any);
    m_elementsPanel.enablePages(any);
}

// ---- the athlete shown -----------------------------------------------------

void DiaryPanel::FillDiary() {
    // Set before any fill, because the pages read and store their rows for this athlete. With an
    // empty list it is cleared, and shownKey then gives nothing.
    m_ctx->shownAthleteId =
        m_ctx->hasAthletes() ? m_ctx->links().selectedAthleteId() : std::optional<qint64>();
    // The pages made so far; the others are filled when they are made.
    if (m_analysis)
        m_analysis->FillDiaryEvents();
    m_texts->FillDiaryTXT();
    if (m_form) {
        m_form->FillDiaryFF();
        if (!m_ctx->hasAthletes())
            m_form->FillChart3();
    }
    for (diary::EntryPage* page : {m_trainings, m_apparatus})
        if (page)
            page->Fill();
    if (m_elements) {
        m_elements->FillDiarySYM();
        m_elements->FillDiaryEL();
    }
    // What the fill put into the boxes is no change of the user's.
    if (m_analysis)
        m_analysis->DiaryEventChanged = false;
    // Cleared after all the fills above, so that SaveDiaryPending does not take freshly loaded
    // text for the user's typing.
    m_state.DiaryTextChanged = false;
    if (m_form)
        m_form->DiaryFFChanged = false;
}

// Refills the competitions alone; a page not made yet reads them when it is built.
void DiaryPanel::FillDiaryEvents() {
    if (m_analysis)
        m_analysis->FillDiaryEvents();
}

// Stores what is still open, without building a page for it. Cell editors are closed first, then
// the form and the competition are saved only where their flags say that something changed.
void DiaryPanel::SaveDiaryPending() {
    for (diary::EntryPage* page : {m_trainings, m_apparatus})
        if (page && page->editing())
            page->endEdit();
    m_texts->savePending();
    if (m_form && m_form->DiaryFFChanged)
        m_form->SaveDiaryFF();
    if (m_analysis && m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
}

// ---- the page set ----------------------------------------------------------

void DiaryPanel::SSTab2_Click(int previousPage) {
    // Runs on every change of tab, even before the analysis page exists; the rest of the method
    // concerns that page alone.
    CheckLV1();
    if (!m_analysis)
        return;
    // Leaving the analysis page for another tab stores its changed entry. A change between two
    // other tabs saves nothing here.
    if (previousPage == Analysis && m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
    m_analysis->MSChart2->setVisible(SSTab2->currentIndex() == Analysis);
}

// Reached through eventFilter when the tab strip loses the focus, so an entry is stored even
// though the current tab stays the same.
void DiaryPanel::SSTab2_LostFocus() {
    if (m_analysis && m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
}

bool DiaryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabRows && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // An opened popup or a switch to another window takes the focus only for a while, so
        // neither counts as leaving the strip.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            core::guarded([this] { SSTab2_LostFocus(); })();
    }
    // The event is passed on in either case, so the strip still handles its own loss of focus.
    return QObject::eventFilter(watched, event);
}

// ---- the dispatcher --------------------------------------------------------

void DiaryPanel::Command10_Click(int index) {
    // A button's action works on its page: the page is made first.
    if (const auto page = pageOfButton(index))
        buildPage(*page);
    // Save, Word, load and clear of the text pages are resolved by TextPages, which gives both the
    // page and the action, so their numbers do not appear in the switch below.
    if (const auto text = TextPages::buttonAction(index)) {
        const auto [page, action] = *text;
        switch (action) {
        case TextPages::Action::Save:
            m_texts->SaveDiaryTXT(page);
            break;
        case TextPages::Action::Word:
            m_texts->ToWordDiaryTXT(page);
            break;
        case TextPages::Action::Load:
            m_texts->LoadDiaryFile(page);
            break;
        case TextPages::Action::Clear:
            m_texts->clearPage(page);
            break;
        }
        return;
    }
    // The index is not passed on: all five numbers do the same, since the look is kept by m_texts
    // and not by a single button. The two ranges below work alike.
    if (index >= 27 && index <= 31) {
        m_texts->SetDiaryFont();
        return;
    }
    if (index >= 32 && index <= 36) {
        m_texts->SetDiaryFontColor();
        return;
    }
    if (index >= 37 && index <= 41) {
        m_texts->SetDiaryBackColor();
        return;
    }
    // The page pointers are used without a null test from here on, which relies on buildPage above
    // having made the page of each number in kPageButtons.
    switch (index) {
    case 0:
        m_analysis->SaveDiaryEventSub();
        break;
    case 1:
        m_analysis->ToWordDiaryEvent();
        break;
    case 2:
        m_analysis->ListView5_DblClick();
        break;
    case 11:
        m_form->ToWordDiaryFF();
        break;
    case 12:
        m_form->SaveDiaryFF();
        break;
    // This one and 64 act on the main window and not on a diary page.
    case 15:
        m_main.FormatFlexGrid5();
        break;
    case 42:
        showHeightWeight();
        break;
    case 43:
        m_apparatus->EditDate();
        break;
    case 44:
        m_trainings->EditDate();
        break;
    // The buttons of both element pages go on with their number unchanged, and ElementPages tells
    // them apart. Without one set, the click does nothing.
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 54:
        if (m_elements)
            m_elements->Command10_Click(index);
        break;
    case 52:
        m_apparatus->ToExcel();
        break;
    case 53:
        m_apparatus->DelDate();
        break;
    case 55:
        m_apparatus->AddDate();
        break;
    case 56:
        m_apparatus->ToWord();
        break;
    case 57:
        m_trainings->DelDate();
        break;
    case 58:
        m_trainings->AddDate();
        break;
    case 59:
        m_trainings->ToExcel();
        break;
    case 60:
        m_trainings->ToWord();
        break;
    case 64:
        m_main.ToExcelVisits();
        break;
    default:
        break; // 16 and 61 to 63 have no button
    }
}

// The menu items call the dispatcher with a button's number, so the page is built first and menu
// and button can't drift apart.
void DiaryPanel::mnuAdd_Click() {
    Command10_Click(46);
}
void DiaryPanel::mnuDelEl_Click() {
    Command10_Click(47);
}
void DiaryPanel::mnuElRgister_Click() {
    // Set before the dispatch, so that it already holds while the action runs; a click on button
    // 48 itself leaves it untouched.
    m_state.ToAddEl = true;
    Command10_Click(48);
}
void DiaryPanel::mnuDelEl2_Click() {
    Command10_Click(49);
}
void DiaryPanel::mnuAddEl_Click() {
    Command10_Click(50);
}
void DiaryPanel::mnuElRgister2_Click() {
    // The same order as in mnuElRgister_Click, here for button 51.
    m_state.ToAddEl = true;
    Command10_Click(51);
}

void DiaryPanel::showHeightWeight() {
    // The menu host may be null, as it is by default in DiaryLinks.
    diary::frmHWtable::showModal(m_ctx->links().menus(), SSTab2->window());
}

// ---- the look --------------------------------------------------------------

core::Look DiaryPanel::diaryLook() const {
    // The look is kept by m_texts, which exists from the constructor on, so it can be read or set
    // before any text page is built.
    return m_texts->look();
}

void DiaryPanel::setDiaryLook(const core::Look& look) {
    m_texts->setLook(look);
}
