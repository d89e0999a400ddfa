#include "diary/DiaryPanel.h"

#include "core/Guarded.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/AnalysisPage.h"
#include "diary/DatedTable.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryContext.h"
#include "diary/ElementPages.h"
#include "diary/PhysicalFormPage.h"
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

using diary::TextPages;

namespace {
// What CheckLV1 enables only while the athlete list holds someone.
const char* const kListDependent[] = {
    "Picture5",  "Picture7",  "Picture8",  "Picture9",  "Picture10", "Picture11", "Picture24",
    "Picture13", "Picture12", "Picture15", "Picture20", "Text10",    "Text6(0)",  "Text6(1)",
    "Text5",     "Text12",    "Text11",    "Text13",    "Text15",    "Frame12",   "Frame13",
    "Frame17",   "Frame5",    "Frame18",   "Frame21",   "Frame22"};
} // namespace

DiaryPanel::DiaryPanel(MainState& state, const db::Database& database, MainHooks& main,
                       ElementsPanel& elements, QObject* parent)
    : QObject(parent), m_state(state), m_main(main),
      m_ctx(std::make_unique<diary::DiaryContext>(state, database, main)) {
    m_buttons = new diary::DiaryButtons(this);
    SSTab2 = new QTabWidget;
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->tabBar()->setFont(QFont(QStringLiteral("Arial")));
    m_texts = new TextPages(
        *m_ctx, *m_buttons, [this](int page) { SSTab2->setCurrentIndex(page); }, this);
    m_analysis = new diary::AnalysisPage(*m_ctx, *m_buttons, this);
    m_form = new diary::PhysicalFormPage(*m_ctx, *m_buttons, this);
    m_trainings = new diary::EntryPage(*m_ctx, *m_buttons, diary::DatedTable::trainings(),
                                       diary::EntryPage::trainingsNames(), &MainState::MaxRow4, this);
    m_apparatus = new diary::EntryPage(*m_ctx, *m_buttons, diary::DatedTable::apparatus(),
                                       diary::EntryPage::apparatusNames(), &MainState::MaxRow3, this);
    MSFlexGrid3 = m_apparatus->grid;
    MSFlexGrid4 = m_trainings->grid;
    ListView5 = m_analysis->ListView5;

    using P = diary::DiaryTexts::Page;
    SSTab2->addTab(m_texts->page(P::Important), QStringLiteral("Важная информация"));
    SSTab2->addTab(m_analysis->page, QStringLiteral("Анализ соревнований"));
    SSTab2->addTab(m_form->page, QStringLiteral("Физическая форма"));
    SSTab2->addTab(m_trainings->page, QStringLiteral("Тренировки"));
    SSTab2->addTab(m_apparatus->page, QStringLiteral("Предметная подготовка"));
    SSTab2->addTab(elements.performedPage, QStringLiteral("Элементы"));
    SSTab2->addTab(m_texts->page(P::Kpp), QStringLiteral("Комплексы предметной подготовки"));
    SSTab2->addTab(m_texts->page(P::Kh), QStringLiteral("Комплексы Хореографии"));
    SSTab2->addTab(m_texts->page(P::Ofp), QStringLiteral("Комплексы ОФП и СФП"));
    SSTab2->addTab(elements.setPage, QStringLiteral("Набор Элементов"));
    SSTab2->addTab(m_texts->page(P::Notes), QStringLiteral("Заметки"));

    // The grids have their rows and columns from the start, as laid out in
    // the form; FormatFlexGrid3/4 lay them out again at start-up.
    m_trainings->FormatFlexGrid();
    m_apparatus->FormatFlexGrid();

    // A click on a tab gives the tab strip the focus, so that leaving a box
    // for another page is leaving the box, and leaving the strip is noticed.
    SSTab2->tabBar()->setFocusPolicy(Qt::StrongFocus);
    SSTab2->tabBar()->installEventFilter(this);
    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = m_page;
        m_page = page;
        core::guarded([this, previous] { SSTab2_Click(previous); })();
    });
    connect(m_buttons, &diary::DiaryButtons::clicked, this,
            [this](int index) { core::guarded([this, index] { Command10_Click(index); })(); });
}

DiaryPanel::~DiaryPanel() = default;

void DiaryPanel::setLinks(diary::DiaryLinks* links) {
    m_ctx->setLinks(links);
}

void DiaryPanel::setElementPages(diary::ElementPages* pages) {
    m_elements = pages;
}

void DiaryPanel::setDateChooser(const diary::EntryPage::DateChooser& chooser) {
    m_trainings->setDateChooser(chooser);
    m_apparatus->setDateChooser(chooser);
}

QAbstractButton* DiaryPanel::Command10(int index) const {
    return m_buttons->button(index);
}

// ---- start-up --------------------------------------------------------------

void DiaryPanel::SetPeriod() {
    const QDate today = sys::Clock::today();
    m_analysis->fillSeasons(today.year(), today.month());
    m_form->fillYears(today.year());
    // The training date of the performed-elements page.
    if (auto* picker = SSTab2->findChild<QDateEdit*>(QStringLiteral("DTPicker5")))
        picker->setDate(today);
}

void DiaryPanel::FormatFlexGrid3() {
    m_apparatus->FormatFlexGrid();
}

void DiaryPanel::FormatFlexGrid4() {
    m_trainings->FormatFlexGrid();
}

void DiaryPanel::CheckLV1() {
    const bool any = m_ctx->hasAthletes();
    for (const char* name : kListDependent)
        if (auto* w = SSTab2->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(any);
}

// ---- the athlete shown -----------------------------------------------------

void DiaryPanel::FillDiary() {
    m_ctx->shownAthleteId =
        m_ctx->hasAthletes() ? m_ctx->links().selectedAthleteId() : std::optional<qint64>();
    m_analysis->FillDiaryEvents();
    m_texts->FillDiaryTXT();
    m_form->FillDiaryFF();
    if (!m_ctx->hasAthletes())
        m_form->FillChart3();
    m_trainings->Fill();
    m_apparatus->Fill();
    if (m_elements) {
        m_elements->FillDiarySYM();
        m_elements->FillDiaryEL();
    }
    // What the fill put into the boxes is no change of the user's.
    m_analysis->DiaryEventChanged = false;
    m_state.DiaryTextChanged = false;
    m_form->DiaryFFChanged = false;
}

void DiaryPanel::FillDiaryEvents() {
    m_analysis->FillDiaryEvents();
}

void DiaryPanel::SaveDiaryPending() {
    for (diary::EntryPage* page : {m_trainings, m_apparatus})
        if (page->editing())
            page->endEdit();
    m_texts->savePending();
    if (m_form->DiaryFFChanged)
        m_form->SaveDiaryFF();
    if (m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
}

// ---- the page set ----------------------------------------------------------

void DiaryPanel::SSTab2_Click(int previousPage) {
    CheckLV1();
    if (previousPage == 1 && m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
    m_analysis->MSChart2->setVisible(SSTab2->currentIndex() == 1);
}

void DiaryPanel::SSTab2_LostFocus() {
    if (m_analysis->DiaryEventChanged)
        m_analysis->SaveDiaryEventSub();
}

bool DiaryPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SSTab2->tabBar() && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            core::guarded([this] { SSTab2_LostFocus(); })();
    }
    return QObject::eventFilter(watched, event);
}

// ---- the dispatcher --------------------------------------------------------

void DiaryPanel::Command10_Click(int index) {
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

void DiaryPanel::mnuAdd_Click() {
    Command10_Click(46);
}
void DiaryPanel::mnuDelEl_Click() {
    Command10_Click(47);
}
void DiaryPanel::mnuElRgister_Click() {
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
    m_state.ToAddEl = true;
    Command10_Click(51);
}

void DiaryPanel::showHeightWeight() {
    diary::frmHWtable::showModal(m_ctx->links().menus(), SSTab2->window());
}

// ---- the look --------------------------------------------------------------

core::Look DiaryPanel::diaryLook() const {
    return m_texts->look();
}

void DiaryPanel::setDiaryLook(const core::Look& look) {
    m_texts->setLook(look);
}
