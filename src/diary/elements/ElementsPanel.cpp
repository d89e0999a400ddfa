/*
 * Builds the two element pages on demand and carries commands from buttons and menu items to them,
 * to the catalogue or to a Word document. Command10_Click is the common entry: it deletes, prints,
 * or sets ToAddEl and CallFrom in the shared state and starts the timer whose tick opens the
 * catalogue. A fill for a page that does not exist yet does nothing, because building the page
 * fills it. Settings that arrive before a page is built are kept in members and applied by the
 * build.
 */
#include "diary/elements/ElementsPanel.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "diary/elements/ElementGrid.h"
#include "diary/elements/ElementSetDocument.h"
#include "diary/elements/ElementSetPage.h"
#include "diary/elements/PerformedDocument.h"
#include "diary/elements/PerformedPage.h"
#include "diary/elements/frmSymboles.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QTableWidget>
#include <QTimer>

using namespace elements;

ElementsPanel::ElementsPanel(MainState& state, const db::Database& database, MainHooks& main, QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    // Until the main window hands over its Timer3.
    m_timer3 = new QTimer(this);
    // A tick of 1 ms lets the click or menu handler return before the modal catalogue opens.
    m_timer3->setSingleShot(true);
    m_timer3->setInterval(1);
    connect(m_timer3, &QTimer::timeout, this, &ElementsPanel::Timer3_Timer);
}

QWidget* ElementsPanel::buildSetPage() {
    if (m_setPage)
        return setPage;
    m_setPage = new ElementSetPage(
        context(), [this](int index) { Command10_Click(index); }, this);
    setPage = m_setPage->page;
    MSFlexGrid1 = m_setPage->MSFlexGrid1;
    Check2 = m_setPage->Check2;
    Combo7 = m_setPage->Combo7;
    Picture15 = m_setPage->Picture15;
    Frame21 = m_setPage->Frame21;
    // enablePages may have run while these widgets were still null, so its last value is applied
    // here.
    for (QWidget* w : {Picture15, static_cast<QWidget*>(Frame21)})
        w->setEnabled(m_pagesEnabled);
    Check2->setChecked(m_showPicture);
    // Its lists as the main window's last refill of the reference lists left
    // them, and the grid of the athlete shown.
    m_setPage->FillCombo7();
    return setPage;
}

QWidget* ElementsPanel::buildPerformedPage() {
    if (m_performed)
        return performedPage;
    m_performed = new PerformedPage(
        context(), [this](int index) { Command10_Click(index); }, this);
    performedPage = m_performed->page;
    MSFlexGrid2 = m_performed->MSFlexGrid2;
    DTPicker5 = m_performed->DTPicker5;
    Picture20 = m_performed->Picture20;
    Frame22 = m_performed->Frame22;
    for (QWidget* w : {Picture20, static_cast<QWidget*>(Frame22)})
        w->setEnabled(m_pagesEnabled);
    m_performed->FillDiaryEL();
    return performedPage;
}

ElementPageContext ElementsPanel::context() {
    // The lambdas ask the panel at each call, so a page built before wire() still sees the athlete
    // and menus wired later.
    return {m_state, m_db, [this] { return athlete(); }, [this] { return menus(); }};
}

ElementSetPage& ElementsPanel::elementSet() {
    buildSetPage();
    return *m_setPage;
}

PerformedPage& ElementsPanel::performed() {
    buildPerformedPage();
    return *m_performed;
}

ElementsPanel::~ElementsPanel() = default;

void ElementsPanel::wire(Wiring wiring) {
    m_wiring = std::move(wiring);
    // The timer made in the constructor is a child of this panel and is deleted here; a timer with
    // another parent stays with its owner. The new timer needs its own connection, or a click on a
    // catalogue button would start it with no effect.
    if (m_wiring.timer3 && m_wiring.timer3 != m_timer3) {
        if (m_timer3->parent() == this)
            m_timer3->deleteLater();
        m_timer3 = m_wiring.timer3;
        connect(m_timer3, &QTimer::timeout, this, &ElementsPanel::Timer3_Timer);
    }
}

QAbstractButton* ElementsPanel::Command10(int index) {
    // A button is asked for to be clicked: its page is made first.
    for (int i : {45, 46, 47, 48})
        if (index == i)
            return elementSet().Command10.at(index);
    for (int i : {49, 50, 51, 54})
        if (index == i)
            return performed().Command10.at(index);
    return nullptr;
}

std::optional<ShownAthlete> ElementsPanel::athlete() const {
    // Before wire() the function is empty, and calling an empty std::function throws, so no
    // athlete is reported instead.
    return m_wiring.athlete ? m_wiring.athlete() : std::nullopt;
}

QString ElementsPanel::cardName() const {
    return m_wiring.cardName ? m_wiring.cardName() : QString();
}

frmMenuPic* ElementsPanel::menus() const {
    return m_wiring.menus ? m_wiring.menus() : nullptr;
}

QString ElementsPanel::trainingDate() {
    // This builds the page when needed, so there is a date to read even if the page was never
    // shown.
    return performed().dateText();
}

void ElementsPanel::FormatFlexGrid() {
    if (m_setPage)
        m_setPage->FormatFlexGrid();
}
void ElementsPanel::FormatFlexGrid2() {
    if (m_performed)
        m_performed->FormatFlexGrid2();
}
void ElementsPanel::FillCombo7() {
    if (m_setPage)
        m_setPage->FillCombo7();
}
void ElementsPanel::FillKindList() {
    if (m_setPage)
        m_setPage->FillKindList();
}
void ElementsPanel::FillDiarySYM() {
    if (m_setPage)
        m_setPage->FillDiarySYM();
}
void ElementsPanel::FillDiaryEL() {
    if (m_performed)
        m_performed->FillDiaryEL();
}
void ElementsPanel::elementsChanged() {
    FillDiarySYM();
    FillDiaryEL();
}
void ElementsPanel::DelElement() {
    if (m_setPage)
        m_setPage->DelElement();
}
void ElementsPanel::DelElement2() {
    if (m_performed)
        m_performed->DelElement2();
}
void ElementsPanel::SaveDiaryEL() {
    if (m_performed)
        m_performed->SaveDiaryEL();
}
void ElementsPanel::Pict_position() {
    if (m_setPage)
        m_setPage->Pict_position();
}
void ElementsPanel::SetSymPicture() {
    if (m_setPage)
        m_setPage->SetSymPicture();
}
void ElementsPanel::Check2_Click() {
    if (m_setPage)
        m_setPage->Check2_Click();
}

bool ElementsPanel::showPicture() const {
    // Once the page exists, the check box holds the current choice, which the user may have
    // changed; m_showPicture only supplies the value until then.
    return m_setPage ? Check2->isChecked() : m_showPicture;
}

void ElementsPanel::setShowPicture(bool shown) {
    m_showPicture = shown;
    if (m_setPage)
        Check2->setChecked(shown);
}

void ElementsPanel::enablePages(bool enabled) {
    m_pagesEnabled = enabled;
    for (QWidget* w : {Picture15, Picture20, static_cast<QWidget*>(Frame21), static_cast<QWidget*>(Frame22)})
        if (w)
            w->setEnabled(enabled);
}

bool ElementsPanel::handles(int index) {
    return (index >= 45 && index <= 51) || index == 54;
}

bool ElementsPanel::Command10_Click(int index) {
    switch (index) {
    case 45:
        ToWordDiarySYM();
        break;
    case 46:
    case 48:
        // "Справочник элементов" opens the catalogue to add to its own page,
        // never to the other page's table.
        m_state.ToAddEl = true;
        m_state.CallFrom = QStringLiteral("Grid1");
        m_timer3->start();
        break;
    case 47:
        DelElement();
        break;
    case 49:
        DelElement2();
        break;
    case 50:
    case 51:
        m_state.ToAddEl = true;
        m_state.CallFrom = QStringLiteral("Grid2");
        m_timer3->start();
        break;
    case 54:
        ToWordDiaryEL();
        break;
    default:
        return false;
    }
    return true;
}

void ElementsPanel::mnuAdd_Click() {
    Command10_Click(46);
}
void ElementsPanel::mnuDelEl_Click() {
    Command10_Click(47);
}
void ElementsPanel::mnuElRgister_Click() {
    m_state.ToAddEl = true;
    Command10_Click(48);
}
void ElementsPanel::mnuDelEl2_Click() {
    Command10_Click(49);
}
void ElementsPanel::mnuAddEl_Click() {
    Command10_Click(50);
}
void ElementsPanel::mnuElRgister2_Click() {
    m_state.ToAddEl = true;
    Command10_Click(51);
}

void ElementsPanel::Timer3_Timer() {
    // wire() does not make the handed-over timer single-shot, so it is stopped before the
    // catalogue opens; a repeating timer could otherwise tick again while the catalogue is open.
    m_timer3->stop();
    openSymboles();
}

void ElementsPanel::openSymboles() {
    // The catalogue's table list moves with the set page's: the page is made first.
    buildSetPage();
    frmSymboles::showModal(*this, m_wiring.window ? m_wiring.window : setPage->window());
}

void ElementsPanel::ToWordDiarySYM() {
    // With no athlete in the list there is no set to print.
    const auto shown = athlete();
    // key() can come back empty even for a shown athlete; the rows are looked up by this key, so
    // nothing is printed without it.
    const auto key = shown ? shown->key(m_db) : std::nullopt;
    if (!key)
        return;
    buildSetPage(); // the document lists the page's tables and kind
    ElementSetDocument::Values values{cardName(), m_state.SectionNAME, Combo7[1]->currentText(), {}};
    const ElementSets sets(m_db);
    const int kind = m_setPage->kind();
    // Every entry of the first list gets its own table in the document, whichever one is selected
    // on the page. An entry without elements of this kind is still added, with an empty list. The
    // item's text is the printed name, its data the value the query selects by.
    for (int i = 0; i < Combo7[0]->count(); ++i) {
        ElementWordLayout::Table table{Combo7[0]->itemText(i), {}};
        for (const ElementSets::Row& row : sets.rows(*key, Combo7[0]->itemData(i).toLongLong(), kind))
            table.elements.push_back({ElementWordLayout::picture(row.symbol), row.name, row.score});
        values.tables.push_back(std::move(table));
    }
    ElementSetDocument::run(values);
}

void ElementsPanel::ToWordDiaryEL() {
    if (!athlete())
        return;
    buildPerformedPage(); // the document is the page's rows of its date
    PerformedDocument::Values values{cardName(), m_state.SectionNAME, m_performed->dateText(), {}};
    // The page as it shows it: the texts of the grid, the pictures of its rows.
    const auto& rows = m_performed->shownRows();
    // MaxRow2 is one past the last filled grid row: with three elements it is 4, so k runs from 1
    // to 3 and reads rows[0] to rows[2]. The second test keeps the index inside the vector if the
    // two ever differ.
    for (int k = 1; k < m_state.MaxRow2 && k <= static_cast<int>(rows.size()); ++k) {
        const PerformedElements::Row& row = rows[static_cast<size_t>(k - 1)];
        // The texts come from the grid because a finished edit changes the grid and the database
        // but not the rows loaded at the last fill.
        const auto cell = [this, k](int column) { return ElementGrid::text(MSFlexGrid2, k, column); };
        values.rows.push_back({ElementWordLayout::picture(row.symbol), cell(PerformedPage::ColScore),
                               cell(PerformedPage::ColName), cell(PerformedPage::ColErrors),
                               cell(PerformedPage::ColReasons), cell(PerformedPage::ColRemedy),
                               ElementWordLayout::picture(row.picture)});
    }
    PerformedDocument::run(values);
}
