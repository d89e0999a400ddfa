/*
 * Shows one month of attendance for a section or one of its groups as a grid, lets marks be
 * changed by mouse or key, and hands the shown month to an Excel journal. FormatFlexGrid5 turns
 * the list choices into a JournalMonth, keeps it in m_month and has m_grid draw it; marking and
 * export then work from m_month, not from the lists. A build asked for while the page is unbuilt
 * or hidden is noted in m_buildPending and made by tabShown or buildIfPending. ComboLock in the
 * shared MainState silences the list handlers during filling.
 */
#include "attendance/AttendancePanel.h"

#include "attendance/JournalCalendar.h"
#include "attendance/JournalGrid.h"
#include "attendance/JournalLoader.h"
#include "attendance/JournalSheet.h"
#include "attendance/JournalTable.h"
#include "attendance/VisitMarks.h"
#include "attendance/VisitPictures.h"
#include "attendance/VisitStore.h"
#include "core/DrawingPause.h"
#include "core/ElidingComboBox.h"
#include "core/ErrorReport.h"
#include "core/FlowLayout.h"
#include "core/Guarded.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/frmMenuPic.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using attendance::JournalCalendar;
using attendance::JournalLayout;
using attendance::VisitMarks;

namespace {

// Converts both ways: the grid's width goes into the layout rule in twips and the result comes
// back as pixels, so 1000 twips are about 67 pixels.
constexpr double kTwipsPerPixel = 15;

// Keeps the lists' own handlers quiet while it lives, and gives the flag back
// as it found it, also when an error leaves the block.
class ListLock {
public:
    // Remembering the earlier value lets locks nest: an inner lock that finds the flag set leaves
    // it set, and the outer one clears it.
    explicit ListLock(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~ListLock() { m_flag = m_was; }
    ListLock(const ListLock&) = delete;
    ListLock& operator=(const ListLock&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// "Sub FormatFlexGrid5: Ошибка 5  …" for the error being handled.
void reportIn(const char* operation) {
    const core::ErrorReport e = core::ErrorReport::ofCurrentException();
    ui::prompt().msgBox(QStringLiteral("Sub %1: Ошибка %2  %3")
                            .arg(QLatin1String(operation))
                            .arg(e.number)
                            .arg(e.description),
                        ui::Buttons::Ok, ui::Icon::Warning);
}

QToolButton* pictureButton(const QString& name, const QString& tip, const QPixmap& picture) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tip);
    if (!picture.isNull())
        b->setIcon(picture);
    b->setAutoRaise(true);
    return b;
}

} // namespace

AttendancePanel::AttendancePanel(MainState& state, const db::Database& database, MainHooks& main,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    // An empty page without a parent; its controls come with build(), and onFront() counts it as
    // hidden until it has been given a parent.
    page = new QWidget;
    page->setObjectName(QStringLiteral("attendancePage"));
}

AttendancePanel::~AttendancePanel() = default;

void AttendancePanel::build() {
    if (m_built)
        return;
    // The page counts as built once its controls stand and its lists are
    // filled; the controls are made once, whatever is tried again after them.
    if (!m_table) {
        m_pictures = std::make_unique<attendance::VisitPictures>();
        buildControls();
    }
    fillGroupList();
    // Set before FillCombo4, which fills nothing on a page that is not built. If fillGroupList
    // throws, the flag stays false and the next build() repeats the list but not the controls.
    m_built = true;
    // Catches up on a FillCombo4 call made before the page was built; without such a call the
    // month lists stay empty and no grid is built.
    if (m_listsAsked)
        FillCombo4();
}

void AttendancePanel::tabShown() {
    build();
    if (m_buildPending)
        FormatFlexGrid5();
}

// The names are kept even before the page is built, and build() then uses them. The refill goes
// back to the first entry silently, so the grid keeps its rows until FormatFlexGrid5 runs.
void AttendancePanel::setGroups(const QStringList& groups) {
    m_groups = groups;
    if (m_built)
        fillGroupList();
}

void AttendancePanel::fillGroupList() {
    // The journal does not rebuild its grid while its lists are filled.
    ListLock lock(m_state.ComboLock);
    Combo12->clear();
    // Entry 0 stands for no group filter; FormatFlexGrid5 passes a group name only for an index
    // above it.
    Combo12->addItems(QStringList{QStringLiteral("Все")} + m_groups);
    Combo12->setCurrentIndex(0);
}

void AttendancePanel::buildControls() {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    Picture14 = new QWidget;
    Picture14->setObjectName(QStringLiteral("Picture14"));
    auto* strip = new QHBoxLayout(Picture14);
    strip->setContentsMargins(0, 0, 0, 0);
    Command10[15] = pictureButton(QStringLiteral("Command10(15)"), QStringLiteral("Обновить данные"),
                                  core::MenuPictures::image1(53));
    Command10[64] = pictureButton(QStringLiteral("Command10(64)"), QStringLiteral("Журнал в Excel"),
                                  core::MenuPictures::image1(5));
    strip->addWidget(Command10[15]);
    strip->addWidget(Command10[64]);
    strip->addStretch(1);

    Picture25 = new QWidget;
    Picture25->setObjectName(QStringLiteral("Picture25"));
    auto* lists = new QHBoxLayout(Picture25);
    lists->setContentsMargins(0, 0, 0, 0);
    groupLabel = new QLabel(QStringLiteral("Группа:"));
    groupLabel->setObjectName(QStringLiteral("groupLabel"));
    // A long group name ends with "…" where the strip is narrow, and shows whole in its tooltip.
    Combo12 = new core::ElidingComboBox;
    Combo12->setObjectName(QStringLiteral("Combo12"));
    Combo12->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Combo12->setMinimumContentsLength(12);
    Check4 = new QCheckBox(QStringLiteral("Только действующие"));
    Check4->setObjectName(QStringLiteral("Check4"));
    monthLabel = new QLabel(QStringLiteral("Месяц:"));
    monthLabel->setObjectName(QStringLiteral("monthLabel"));
    Command14[0] = pictureButton(QStringLiteral("Command14(0)"), QStringLiteral("Предыдущий месяц"), {});
    Command14[1] = pictureButton(QStringLiteral("Command14(1)"), QStringLiteral("Следующий месяц"), {});
    Command14[0]->setArrowType(Qt::LeftArrow);
    Command14[1]->setArrowType(Qt::RightArrow);
    for (int i = 0; i < 2; ++i) {
        Combo4[i] = new QComboBox;
        Combo4[i]->setObjectName(QStringLiteral("Combo4(%1)").arg(i));
        Combo4[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    lists->addWidget(groupLabel);
    lists->addWidget(Combo12);
    lists->addSpacing(8);
    lists->addWidget(Check4);
    lists->addSpacing(8);
    lists->addWidget(monthLabel);
    lists->addWidget(Command14[0]);
    lists->addWidget(Combo4[0]);
    lists->addWidget(Combo4[1]);
    lists->addWidget(Command14[1]);
    strip->addWidget(Picture25);
    layout->addWidget(Picture14);

    Frame20 = new QGroupBox(QStringLiteral("Журнал посещений"));
    Frame20->setObjectName(QStringLiteral("Frame20"));
    auto* inner = new QVBoxLayout(Frame20);
    inner->setContentsMargins(6, 4, 6, 6);
    m_table = new attendance::JournalTable;
    MSFlexGrid5 = m_table;
    MSFlexGrid5->setObjectName(QStringLiteral("MSFlexGrid5"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    MSFlexGrid5->setFont(font);
    m_table->fixedRow()->setFont(font);
    inner->addWidget(MSFlexGrid5, 1);
    m_grid = std::make_unique<attendance::JournalGrid>(m_table, *m_pictures);

    Picture26 = new QWidget;
    Picture26->setObjectName(QStringLiteral("Picture26"));
    // The legend goes on in a second row where the journal is narrow, rather
    // than cut its last captions.
    auto* legend = new core::FlowLayout(Picture26, 12, 2);
    const QString texts[5] = {QStringLiteral("- Посещение"), QStringLiteral("- Болезнь"),
                              QStringLiteral("- Уважительная причина"),
                              QStringLiteral("- Без уважительной причины"),
                              QStringLiteral("- Не действующие (по датам приказов о приеме/отчисл.)")};
    for (int i = 0; i < 5; ++i) {
        auto* entry = new QWidget;
        auto* pair = new QHBoxLayout(entry);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(4);
        Image1[i] = new QLabel;
        Image1[i]->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        Image1[i]->setPixmap(m_pictures->Image1(i));
        auto* text = new QLabel(texts[i]);
        text->setObjectName(QStringLiteral("legend%1").arg(i));
        pair->addWidget(Image1[i]);
        pair->addWidget(text);
        legend->addWidget(entry);
    }
    Image9 = new QLabel(Frame20);
    Image9->setObjectName(QStringLiteral("Image9"));
    Image9->setPixmap(m_pictures->Image9());
    Image9->hide();
    inner->addWidget(Picture26);
    layout->addWidget(Frame20, 1);

    connect(Command10[15], &QToolButton::clicked, this, core::guarded([this] { Command10_Click(15); }));
    connect(Command10[64], &QToolButton::clicked, this, core::guarded([this] { Command10_Click(64); }));
    connect(Command14[0], &QToolButton::clicked, this, core::guarded([this] { Command14_Click(0); }));
    connect(Command14[1], &QToolButton::clicked, this, core::guarded([this] { Command14_Click(1); }));
    connect(Check4, &QCheckBox::toggled, this, core::guarded([this] { listClicked(); }));
    connect(Combo12, &QComboBox::currentIndexChanged, this, core::guarded([this] { listClicked(); }));
    for (QComboBox* list : Combo4)
        connect(list, &QComboBox::currentIndexChanged, this, core::guarded([this] { listClicked(); }));
    // The guarded wrapper is made and called on the spot for each event, so it may take the
    // signal's arguments by reference.
    connect(m_table, &attendance::JournalTable::mouseReleased, this,
            [this](Qt::MouseButton button, const QPoint& at, const QPoint& global) {
                core::guarded([&] { MSFlexGrid5_MouseUp(button, at, global); })();
            });
    connect(m_table, &attendance::JournalTable::keyReleased, this,
            [this](int key) { core::guarded([&] { MSFlexGrid5_KeyUp(key); })(); });
}

// ---------------------------------------------------------------- the lists

void AttendancePanel::FillCombo4() {
    // The lists hold the month and the years of the day they were asked for,
    // also when the tab is built later.
    if (!m_listsAsked) {
        // The date is read at the first call only. Later calls fill the lists for that same day
        // and so take the choice back to it, even after midnight.
        m_listsAsked = true;
        m_listsDate = sys::Clock::today();
    }
    if (!m_built)
        return;
    ListLock lock(m_state.ComboLock);
    Combo4[0]->clear();
    Combo4[0]->addItems(JournalCalendar::monthNames());
    Combo4[1]->clear();
    const QDate today = m_listsDate;
    Combo4[1]->addItems(JournalCalendar::years(today.year()));
    Combo4[0]->setCurrentIndex(today.month() - 1);
    Combo4[1]->setCurrentIndex(JournalCalendar::currentYearIndex());
}

void AttendancePanel::listClicked() {
    if (!m_state.ComboLock)
        FormatFlexGrid5();
}

void AttendancePanel::Command14_Click(int index) {
    if (!m_built)
        return;
    const JournalCalendar::Position at{Combo4[0]->currentIndex(), Combo4[1]->currentIndex()};
    const auto to = JournalCalendar::step(at, Combo4[1]->count(), index == 0 ? -1 : 1);
    if (!to)
        return;
    // Both lists start a build when they change. When the step goes from month index 11 to index 0
    // of another year, changing the year unlocked would first build that year's December, then its
    // January.
    if (to->yearIndex != at.yearIndex) {
        ListLock lock(m_state.ComboLock);
        Combo4[1]->setCurrentIndex(to->yearIndex);
    }
    // The month list's change builds the grid, once.
    Combo4[0]->setCurrentIndex(to->monthIndex);
}

void AttendancePanel::Command10_Click(int index) {
    if (index == 15)
        FormatFlexGrid5();
    else if (index == 64)
        ToExcelVisits();
}

// ---------------------------------------------------------------- the build

bool AttendancePanel::onFront() const {
    // isVisibleTo asks whether the page would show if its window did, so a main window that is
    // hidden or not yet open does not count against it, while a tab behind another one does.
    // Without a parent the page would be its own window, hence the first test.
    return page->parentWidget() && page->isVisibleTo(page->window());
}

// Builds the journal for the chosen group, month and year, or notes that it is wanted. Athletes
// and marks are loaded separately because they fail differently: without athletes the old grid
// stays, without marks the new rows still appear. In both cases the build stays pending.
void AttendancePanel::FormatFlexGrid5() {
    // A call under the lock is dropped and not noted as pending, so whoever holds the lock must
    // start the build afterwards if one is needed.
    if (m_state.ComboLock)
        return;
    if (!m_built) {
        // Not built yet: the grid is built with the page.
        m_buildPending = true;
        return;
    }
    const int monthIndex = Combo4[0]->currentIndex();
    bool yearRead = false;
    const int year = Combo4[1]->currentText().toInt(&yearRead);
    if (monthIndex < 0 || !yearRead)
        return; // the lists are not filled yet

    const bool front = onFront();
    // A page behind another tab waits until it is shown, unless buildIfPending insists. A page
    // with no parent is not held back.
    if (!front && page->parentWidget() && !m_buildNow) {
        m_buildPending = true;
        return;
    }
    m_buildPending = false;
    {
        const core::DrawingPause quiet(MSFlexGrid5);
        attendance::JournalLoader::Choice choice;
        choice.sectionKey = m_state.SectionKEY;
        if (Combo12->currentIndex() > 0)
            choice.group = Combo12->currentText();
        choice.onlyActive = Check4->isChecked();
        choice.month = monthIndex + 1;
        choice.year = year;

        // A build that does not run through (the data file held by another
        // program) stays asked for: the message says to repeat the action, and
        // the tab shown again or the month exported builds the journal.
        attendance::JournalMonth month;
        try {
            month = attendance::JournalLoader::athletes(m_db, choice);
        } catch (...) {
            // The grid keeps the month it showed.
            m_buildPending = true;
            reportIn("FormatFlexGrid5");
            return;
        }
        try {
            attendance::JournalLoader::marks(m_db, choice, month);
        } catch (...) {
            // The rows are shown without marks and totals.
            m_buildPending = true;
            reportIn("FillVisits");
        }
        // Taken over only after loading, so a failed athletes query leaves m_month and the grid
        // still matching each other.
        m_month = std::move(month);
        // Kept with the month for the Excel heading, because the list may name another group by
        // the time of the export.
        m_groupShown = Combo12->currentIndex() >= 0 ? Combo12->currentText() : QStringLiteral("Все");
        m_grid->build(m_month);
        const JournalLayout& l = m_grid->layout();
        // SizeNameColumn reads VisitDays and VisitRows, so they must be set before it runs below.
        VisitDays = l.days;
        VisitCols = l.cols;
        VisitRows = l.rows;
        m_table->fixHeaderRow();
        SizeNameColumn();
    }
    // Focus is taken only when the page is in front, so a build for a hidden page does not pull it
    // from another control. A row count of 1 is the header alone. Column 2 is the first after the
    // number and the name.
    if (front && VisitRows > 1) {
        MSFlexGrid5->setCurrentCell(1, 2);
        MSFlexGrid5->setFocus();
    }
}

void AttendancePanel::SizeNameColumn() {
    if (!m_built || MSFlexGrid5->columnCount() < 2)
        return;
    bool totalsVisible = false;
    const int last = VisitRows - 1;
    if (last >= 0 && last < MSFlexGrid5->rowCount()) {
        const QRect r = MSFlexGrid5->visualRect(MSFlexGrid5->model()->index(last, 0));
        totalsVisible = r.isValid() && MSFlexGrid5->viewport()->rect().intersects(r);
    }
    const int w = JournalLayout::nameColumn(MSFlexGrid5->width() * kTwipsPerPixel, VisitDays, totalsVisible);
    // The rule counts the number column and the frame as one day column;
    // where they take more, the name gives way, so that the totals are never
    // pushed out of sight (down to the rule's least width).
    int others = 0;
    for (int c = 0; c < MSFlexGrid5->columnCount(); ++c)
        if (c != 1)
            others += MSFlexGrid5->columnWidth(c);
    const int least = qRound(1000 / kTwipsPerPixel);
    const int fits = MSFlexGrid5->viewport()->width() - others;
    // The width is capped by the free room and then raised to the minimum, which wins. With a rule
    // of 240 pixels and 200 free the name gets 200; with 40 free it gets 67.
    MSFlexGrid5->setColumnWidth(1, std::max(least, std::min(qRound(w / kTwipsPerPixel), fits)));
}

// ---------------------------------------------------------------- marking

void AttendancePanel::MSFlexGrid5_MouseUp(Qt::MouseButton button, const QPoint& viewportPos,
                                          const QPoint& globalPos) {
    const QModelIndex at = MSFlexGrid5->indexAt(viewportPos);
    if (!at.isValid())
        return;
    MSFlexGrid5->setCurrentCell(at.row(), at.column());
    const JournalLayout& l = m_grid->layout();
    if (!l.isDayCell(at.row(), at.column()))
        return;
    const int old = m_grid->markAt(at.row(), at.column());
    int mark = VisitMarks::next(old);
    if (button != Qt::LeftButton) {
        MSFlexGrid5->setFocus();
        // Cleared so that a choice left from an earlier menu is not read when this one closes
        // without a pick.
        m_state.PicIndex = -1;
        if (!m_menuHost)
            return;
        frmMenuPic& host = m_menuHost();
        host.item(QStringLiteral("mnuVisit(5)"))->setEnabled(VisitMarks::isMark(old));
        host.PopupMenu(QStringLiteral("mnuPupUp19"), globalPos);
        if (!VisitMarks::fromPopup(m_state.PicIndex, mark))
            return;
    }
    changeMark(at.row(), at.column(), mark);
}

// Works on the current cell when a key is released: Enter steps to the next mark as a left click
// does, Delete sets kNone, and other keys are ignored.
void AttendancePanel::MSFlexGrid5_KeyUp(int key) {
    const int row = MSFlexGrid5->currentRow();
    const int column = MSFlexGrid5->currentColumn();
    if (!m_grid->layout().isDayCell(row, column))
        return;
    int mark = VisitMarks::kNone;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        mark = VisitMarks::next(m_grid->markAt(row, column));
    else if (key != Qt::Key_Delete)
        return;
    changeMark(row, column, mark);
}

// Changes the mark in m_month and on the grid first and stores it afterwards. If storing fails,
// the mark is read back from the data file and shown again before the message appears. Grid row 0
// is the header, so grid row 3 is row 2 of m_month.
void AttendancePanel::changeMark(int row, int column, int mark) {
    const int day = m_grid->layout().dayOf(column);
    // setMark returns the mark that was there before, which is the fallback when the file cannot
    // be read back.
    const int shown = m_month.setMark(row - 1, day, mark);
    m_grid->showChange(m_month, row - 1, day);
    // storeCurrent takes the athlete and the day from the current cell, so it must be this one.
    MSFlexGrid5->setCurrentCell(row, column);
    const std::optional<QString> failure = storeCurrent(mark);
    if (!failure)
        return;
    // The grid shows what the data file holds, never a mark that was not
    // stored (the Excel journal prints what the grid shows).
    int stored = shown;
    try {
        stored = attendance::VisitStore(m_db).storedMark(m_month.row(row - 1).key, day, m_month.month(),
                                                         m_month.year());
    } catch (...) {
        // Unreadable too: the file still holds what it held before the change.
    }
    m_month.setMark(row - 1, day, stored);
    m_grid->showChange(m_month, row - 1, day);
    MSFlexGrid5->setCurrentCell(row, column);
    ui::prompt().msgBox(*failure, ui::Buttons::Ok, ui::Icon::Warning);
}

void AttendancePanel::SaveVisit(int vRes) {
    if (!m_built)
        return;
    if (const std::optional<QString> failure = storeCurrent(vRes))
        ui::prompt().msgBox(*failure, ui::Buttons::Ok, ui::Icon::Warning);
}

// An empty result means stored or nothing to store; otherwise it holds the text to show. Callers
// decide when to show it, which lets changeMark correct the grid first.
std::optional<QString> AttendancePanel::storeCurrent(int vRes) {
    const int row = MSFlexGrid5->currentRow();
    const int day = m_grid->layout().dayOf(MSFlexGrid5->currentColumn());
    // Skips rows that hold no athlete, columns without a day and rows beyond the loaded month, so
    // the row access below stays in range.
    if (!m_grid->layout().isAthleteRow(row) || day == 0 || row - 1 >= m_month.rowCount())
        return std::nullopt;
    // The month and the athlete of the grid as built: the lists may name
    // another month when a build did not complete.
    try {
        attendance::VisitStore(m_db).SaveVisit(m_month.row(row - 1).key, day, m_month.month(), m_month.year(),
                                               vRes);
    } catch (...) {
        const core::ErrorReport e = core::ErrorReport::ofCurrentException();
        return attendance::VisitStore::failureText(e.number, e.description);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- Excel

void AttendancePanel::buildIfPending() {
    if (!m_buildPending)
        return;
    // Built now even if still hidden: an export from elsewhere needs it.
    m_buildNow = true;
    // FormatFlexGrid5 clears the request itself and sets it again when loading fails, so a later
    // export tries once more.
    FormatFlexGrid5();
    m_buildNow = false;
}

void AttendancePanel::ToExcelVisits() {
    // The export may be asked for before the tab was ever shown, so the page and a waiting grid
    // are made first.
    build();
    buildIfPending();
    if (m_month.days() == 0)
        return; // never built
    const QString monthText = JournalCalendar::monthNames().value(m_month.month() - 1);
    // Month, year and group come from the journal as built. If loading the athletes failed, the
    // export prints the older month under its own heading, not under what the lists now say.
    const attendance::JournalSheet::Values values = attendance::JournalSheet::of(
        m_month, monthText, QString::number(m_month.year()), m_state.SectionNAME, m_groupShown);
    attendance::JournalSheet::run(values);
}
