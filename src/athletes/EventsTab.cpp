/*
 * Shows the selected athlete's EVENTS rows, sorted by start date, and opens the competition
 * windows. FillEvent turns each record into a row of texts whose positions follow kFields and the
 * Column enum, and the menu handlers later read cells back by those positions. Before a window
 * opens, the handlers put what it needs into MainState. The editor and the list of competitions
 * open through one-shot timers when chosen from the popup, and directly when called through
 * EditEvent and AddEvent.
 */
#include "athletes/EventsTab.h"

#include "athletes/CardWindows.h"
#include "core/DayNumber.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/ui/Prompt.h"

#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace athletes {
namespace {

// Entry i here captions the value that kFields[i] supplies, so both tables must keep the same
// length and order, and the Column enum must match them. Columns of width 0 carry data for the
// code, such as EVENT_HEADER at 23.
const std::vector<HistoryListView::Column> kColumns = {
    {"Соревнование", 3000}, {"Дата с", 1000},   {"Вид 1", 700},     {"Вид 2", 700},      {"Вид 3", 700},
    {"Вид 4", 700},         {"Баллы", 700},     {"Место", 700},     {"ID", 0},           {"SortKey", 0},
    {"Тип", 600},           {"Дата по", 1000},  {"Город", 900},     {"Уровень", 900},    {"Группа", 700},
    {"БаллыВ1", 0},         {"БаллыВ2", 0},     {"БаллыВ3", 0},     {"БаллыВ4", 0},      {"ЗамечанияВ1", 0},
    {"ЗамечанияВ2", 0},     {"ЗамечанияВ3", 0}, {"ЗамечанияВ4", 0}, {"EVENT_HEADER", 0}, {"EVENT_PARENT", 0},
    {"Подгруппа", 0},       {"Программа", 0},
};

// EVENT_DATE stands twice: at 1 it becomes the displayed start date, at 9 the sort key. "Тип" at
// 10 is filled from EVENT_GROUP, while "Группа" at 14 is filled from EVENT_AGE_GROUP.
const char* const kFields[] = {
    "EVENT_NAME",    "EVENT_DATE",      "EVENT_V1",        "EVENT_V2",      "EVENT_V3",      "EVENT_V4",
    "EVENT_BALL",    "EVENT_RES",       "EVENT_KEY",       "EVENT_DATE",    "EVENT_GROUP",   "EVENT_TO",
    "EVENT_CITY",    "EVENT_LEVEL",     "EVENT_AGE_GROUP", "EVENT_BALL_V1", "EVENT_BALL_V2", "EVENT_BALL_V3",
    "EVENT_BALL_V4", "EVENT_NOTE_V1",   "EVENT_NOTE_V2",   "EVENT_NOTE_V3", "EVENT_NOTE_V4", "EVENT_HEADER",
    "EVENT_PARENT",  "EVENT_SUB_GROUP", "EVENT_PROG",
};

} // namespace

EventsTab::EventsTab(CardContext context, QWidget* parent) : QWidget(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("EventsTab"));
    // The index list names the 13 columns that have a width above 0, and the install call below
    // names the same 13. A column that gains or loses its width has to be changed in both.
    ListView2 = new HistoryListView(QStringLiteral("ListView2"), kColumns,
                                    {0, 1, 11, 12, 13, 10, 14, 2, 3, 4, 5, 6, 7}, this);
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView2, {{0, Kind::Name, HistoryListView::pixels(3000)},
                                           {1, Kind::Value},
                                           {11, Kind::Value},
                                           {6, Kind::Value},
                                           {7, Kind::Value},
                                           {12, Kind::Text},
                                           {13, Kind::Text},
                                           {10, Kind::Text},
                                           {14, Kind::Text},
                                           {2, Kind::Text},
                                           {3, Kind::Text},
                                           {4, Kind::Text},
                                           {5, Kind::Text}});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView2);

    mnuPopUp1 = new QMenu(this);
    mnuPopUp1->setObjectName(QStringLiteral("mnuPopUp1"));
    mnuEditEvent = mnuPopUp1->addAction(QStringLiteral("Результаты"));
    mnuEditEvent->setObjectName(QStringLiteral("mnuEditEvent"));
    mnuAddEvent = mnuPopUp1->addAction(QStringLiteral("Открыть соревнование"));
    mnuAddEvent->setObjectName(QStringLiteral("mnuAddEvent"));
    mnuEdlEvent = mnuPopUp1->addAction(QStringLiteral("Все соревнования"));
    mnuEdlEvent->setObjectName(QStringLiteral("mnuEdlEvent"));
    mnuPopUp1->addSeparator();
    mnuToExcelEvent = mnuPopUp1->addAction(QStringLiteral("Выгрузить в Excel"));
    mnuToExcelEvent->setObjectName(QStringLiteral("mnuToExcelEvent"));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // One millisecond is enough: the timeout is delivered from the event loop, after the menu
    // handler has returned. A second start before then only restarts the timer, so one window
    // opens.
    for (QTimer* t : {Timer1, Timer2}) {
        t->setSingleShot(true);
        t->setInterval(1);
    }
    connect(Timer1, &QTimer::timeout, this, [this] { m_ctx.windows.frmEventEdit(); });
    connect(Timer2, &QTimer::timeout, this, [this] { m_ctx.windows.frmEventsAll(); });

    connect(mnuEditEvent, &QAction::triggered, this, &EventsTab::mnuEditEvent_Click);
    connect(mnuAddEvent, &QAction::triggered, this, &EventsTab::mnuAddEvent_Click);
    connect(mnuEdlEvent, &QAction::triggered, this, &EventsTab::mnuEdlEvent_Click);
    connect(mnuToExcelEvent, &QAction::triggered, this, [this] { m_ctx.windows.mnuToExcelEvent_Click(); });
    // Double click and Enter take the same path as the menu entry "Результаты".
    connect(ListView2, &QTreeWidget::itemDoubleClicked, this, &EventsTab::mnuEditEvent_Click);
    connect(ListView2, &HistoryListView::enterPressed, this, &EventsTab::mnuEditEvent_Click);
    connect(ListView2, &HistoryListView::rightReleased, this, &EventsTab::showPopup);
}

// Rebuilds the list from the database. The old rows go first, so with no athlete selected the tab
// is left empty instead of showing the previous athlete's results.
void EventsTab::FillEvent() {
    ListView2->clear();
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    // Shared with the windows opened from this tab, which learn the athlete from it.
    m_ctx.state.GirlKey = *key;
    std::vector<QStringList> rows;
    for (const db::Record& r : m_ctx.database.query(
             QStringLiteral("SELECT * FROM EVENTS WHERE EVENT_PARENT = ? ORDER BY EVENT_ID"), {*key})) {
        QStringList t;
        for (int c = 0; c < static_cast<int>(std::size(kFields)); ++c) {
            const db::Value& v = r[QLatin1String(kFields[c])];
            if (c == DateFrom)
                t << core::DayNumber::display(v.toString());
            else if (c == SortKey) {
                // An unreadable date gives an empty key, but the row is still listed.
                const auto date = core::DayNumber::parseStored(v.toString());
                t << (date ? core::DayNumber::text(*date) : QString());
            } else if (c == DateTo)
                t << core::DayNumber::display(v.isNull() ? r["EVENT_DATE"].toString() : v.toString());
            else
                t << v.toString();
        }
        rows.push_back(t);
    }
    // Sorted here by the parsed date, so the order does not hang on how EVENT_DATE is written. The
    // sort is stable: competitions with equal keys keep the EVENT_ID order of the query.
    std::stable_sort(rows.begin(), rows.end(), [](const QStringList& a, const QStringList& b) {
        return core::DayNumber::keyLess(a[SortKey], b[SortKey]);
    });
    for (const QStringList& t : rows)
        ListView2->addRow(t);
    if (!rows.empty())
        ListView2->selectRow(0);
}

// Checks for an empty list itself, because double click and Enter do not pass through the popup,
// where the entry would be disabled.
void EventsTab::mnuEditEvent_Click() {
    if (ListView2->topLevelItemCount() == 0)
        return;
    MainState& s = m_ctx.state;
    s.toAdd = false;
    if (const auto key = m_ctx.selectedKey())
        s.GirlKey = *key;
    s.CallFrom = QStringLiteral("frmMain");
    m_ctx.windows.frmEvent();
}

// Prepares the shared variables for a window that opens a moment later. All of them must be set
// before the timer starts, since its timeout only opens the window and passes nothing.
void EventsTab::openOnRow(QTimer* timer) {
    if (ListView2->topLevelItemCount() == 0)
        return;
    core::AskSaveCard(m_ctx.state, m_ctx.hooks);
    MainState& s = m_ctx.state;
    s.toAdd = false;
    s.EvCallFrom = QStringLiteral("frmMainTable");
    // With no row selected, the index is raised from a negative value to 0, so the first row's
    // EVENT_HEADER is used. The empty list was ruled out above, so row 0 exists.
    s.EventNumber = ListView2->cell(qMax(0, ListView2->selectedRow()), Header);
    if (const auto key = m_ctx.selectedKey())
        s.GirlKey = *key;
    timer->start();
}

void EventsTab::mnuAddEvent_Click() {
    openOnRow(Timer1);
}

void EventsTab::mnuEdlEvent_Click() {
    openOnRow(Timer2);
}

// Returns true when the caller must stop. It looks at the athlete list, not at this tab's rows: an
// athlete without competitions passes, and so one can still be added.
bool EventsTab::warnEmptyList() {
    if (m_ctx.selectedAthleteId && m_ctx.selectedAthleteId())
        return false;
    ui::prompt().msgBox(QStringLiteral("Не заполнен список спортсменов!"), ui::Buttons::Ok,
                        ui::Icon::Warning);
    return true;
}

// Opens the editor with toAdd set, in contrast to openOnRow, which clears it to work on the
// selected row's competition.
void EventsTab::EditEvent() {
    if (warnEmptyList())
        return;
    core::AskSaveCard(m_ctx.state, m_ctx.hooks);
    m_ctx.state.toAdd = true;
    m_ctx.windows.frmEventEdit();
}

void EventsTab::AddEvent() {
    if (warnEmptyList())
        return;
    core::AskSaveCard(m_ctx.state, m_ctx.hooks);
    m_ctx.windows.frmEventsAll();
}

// The position must be in global coordinates, as QMenu::exec expects, and the call returns only
// when the menu closes. The two entries that use openOnRow stay enabled and do nothing on an empty
// list.
void EventsTab::showPopup(const QPoint& pos) {
    mnuEditEvent->setEnabled(ListView2->topLevelItemCount() > 0);
    mnuPopUp1->exec(pos);
}

} // namespace athletes
