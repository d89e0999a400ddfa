/*
 * Runs the diary's analysis page: a period selects the athlete's competitions, the selected
 * competition fills the edit boxes kind by kind, and two charts follow the list. The list widget
 * holds the data itself, hidden columns included, and the boxes, charts and document read their
 * rows back from it. `DiaryEventIndex` (from 1, 0 for none) and `m_shownKind` say what the boxes
 * hold, and `DiaryEventChanged` says that they were edited. Edits are saved before either of the
 * two moves to another competition or kind, because the save writes to whatever they name at that
 * moment.
 */
#include "diary/AnalysisPage.h"

#include "core/ElidingComboBox.h"
#include "core/ElidingLineEdit.h"
#include "core/Guarded.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/VisibleRows.h"
#include "diary/AnalysisCalendar.h"
#include "diary/AnalysisStore.h"
#include "diary/ChartTips.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryCharts.h"
#include "diary/DiaryContext.h"
#include "diary/DiaryNumber.h"
#include "diary/Season.h"
#include "diary/documents/AnalysisDocument.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/Prompt.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace diary {

namespace {
using C = AnalysisCalendar;

constexpr double kTwipsPerPixel = 15;
// Column widths are given in twips, 15 to a pixel: 3100 gives 207 pixels, 1440 gives 96.
int px(double twips) {
    return qRound(twips / kTwipsPerPixel);
}

// Keeps a flag up while it lives.
class Raised {
public:
    explicit Raised(bool& flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    // Puts back the earlier value instead of false, so that a nested guard does not lower the flag
    // while an outer one still needs it.
    ~Raised() { m_flag = m_was; }
    // A copy would restore the flag a second time, at the end of its own life.
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

// Asked for both the header and the cells, so that a column's caption and its values are aligned
// alike.
bool centred(int column) {
    return column == C::DateFrom || column == C::DateTo || column == C::Ball || column == C::Place;
}

// A line about the chart above it, a kind's name in it: it reads from its
// first letter and ends with "…" where it is too long.
QLineEdit* infoLine(const QString& name, const QString& text = {}) {
    auto* line = new core::ElidingLineEdit;
    line->setText(text);
    line->setObjectName(name);
    line->setReadOnly(true);
    line->setFrame(false);
    return line;
}

} // namespace

// The signals are connected only after the controls are built, so that setting them up starts no
// load. The list stays empty until `fillSeasons` or another fill is called.
AnalysisPage::AnalysisPage(DiaryContext& context, DiaryButtons& buttons, QObject* parent)
    : QObject(parent), m_ctx(context) {
    buildControls(buttons);
    // `activated` comes only from a choice by the user. Code that sets the index of this box or of
    // `Combo3` has to call the click handler itself.
    connect(Combo5, &QComboBox::activated, this, core::guarded([this] { Combo5_Click(); }));
    for (QDateEdit* picker : DTPicker2)
        connect(picker, &QDateEdit::dateChanged, this, [this] {
            // While a season is being applied both dates change in turn; the flag keeps the first
            // change from loading a half-set period.
            if (!m_filling)
                core::guarded([this] { FillDiaryEvents(); })();
        });
    connect(ListView5, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Positions are counted from 1 throughout the page, list indexes from 0. A click on the
        // competition already shown comes here too and fills the boxes again from its first kind.
        core::guarded([this, item] { ListView5_ItemClick(ListView5->indexOfTopLevelItem(item) + 1); })();
    });
    connect(ListView5, &QTreeWidget::itemDoubleClicked, this,
            core::guarded([this] { ListView5_DblClick(); }));
    // Whatever moves the calendar's selection (the keys, the result window's
    // first, previous, next and last buttons, its save) moves the boxes with
    // it, as a click does: the competition selected is the one shown and
    // saved. The row is the one the signal names: a mouse press makes a row
    // current before it selects it.
    connect(ListView5, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        // Clearing and filling the list also move the current row, at times when `DiaryEventIndex`
        // does not match the list yet.
        if (m_filling || !current)
            return;
        core::guarded([this, current] {
            const int position = ListView5->indexOfTopLevelItem(current) + 1;
            // An item that is not in the list has index -1 and so position 0. The comparison keeps
            // a row that is already shown from being loaded twice.
            if (position > 0 && position != DiaryEventIndex)
                ListView5_ItemClick(position);
        })();
    });
    connect(Combo3, &QComboBox::activated, this,
            [this](int position) { core::guarded([this, position] { Combo3_Click(position); })(); });
    // The text signals also fire when the page fills the boxes itself, so the fill methods lower
    // `DiaryEventChanged` after their last write to a box. Without that, merely showing a
    // competition would count as an edit and be saved at the next click.
    connect(Text5, &QLineEdit::textChanged, this, &AnalysisPage::changed);
    for (QPlainTextEdit* box : Text6)
        connect(box, &QPlainTextEdit::textChanged, this, &AnalysisPage::changed);
}

// The controls are made without a parent and get one when their layout is attached to `page` or to
// one of its frames. `page` itself has no parent here.
void AnalysisPage::buildControls(DiaryButtons& buttons) {
    using P = DiaryButtons::Picture;
    page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    Picture5 = new QWidget;
    Picture5->setObjectName(QStringLiteral("Picture5"));
    auto* strip = new QHBoxLayout(Picture5);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(buttons.make(0, QStringLiteral("Сохранить"), P::Save));
    strip->addWidget(buttons.make(1, QStringLiteral("Карточка в Word"), P::Word));
    strip->addWidget(buttons.make(2, QStringLiteral("Результаты"), P::Results));
    Check3 = new QCheckBox(QStringLiteral("Печатать графики"));
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setChecked(true);
    strip->addWidget(Check3);
    Picture6 = new QWidget;
    Picture6->setObjectName(QStringLiteral("Picture6"));
    auto* period = new QHBoxLayout(Picture6);
    period->setContentsMargins(0, 0, 0, 0);
    // The caption wraps onto a second line where the page is narrow.
    auto* periodLabel = new QLabel(QStringLiteral("Учебный год (или произвольный период):"));
    periodLabel->setWordWrap(true);
    period->addWidget(periodLabel, 1);
    Combo5 = new QComboBox;
    Combo5->setObjectName(QStringLiteral("Combo5"));
    period->addWidget(Combo5);
    const char* const pickerLabels[] = {"с:", "по:"};
    for (int i = 0; i < 2; ++i) {
        period->addWidget(new QLabel(QString::fromUtf8(pickerLabels[i])));
        auto* picker = new QDateEdit;
        picker->setObjectName(QStringLiteral("DTPicker2(%1)").arg(i));
        picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        picker->setCalendarPopup(true);
        DTPicker2[static_cast<size_t>(i)] = picker;
        period->addWidget(picker);
    }
    strip->addWidget(Picture6);
    strip->addStretch(1);
    layout->addWidget(Picture5);

    auto* top = new QHBoxLayout;
    Frame12 = new QGroupBox(QStringLiteral("Календарь соревнований"));
    Frame12->setObjectName(QStringLiteral("Frame12"));
    auto* calendarBox = new QVBoxLayout(Frame12);
    calendarBox->setContentsMargins(4, 4, 4, 4);
    ListView5 = new QTreeWidget;
    ListView5->setObjectName(QStringLiteral("ListView5"));
    ListView5->setRootIsDecorated(false);
    ListView5->setUniformRowHeights(true);
    ListView5->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView5->setAllColumnsShowFocus(true);
    ListView5->setHeaderLabels(C::headers());
    const int widths[] = {3100, 1000, 1000, 1440, 1440, 1440, 700, 700};
    // Only the first eight columns are visible. The hidden ones still carry the keys, kinds,
    // scores, errors and reasons, which `calendarRow` reads back for the boxes, the charts and the
    // save.
    for (int c = 0; c < C::ColumnCount; ++c) {
        if (c < 8)
            ListView5->setColumnWidth(c, px(widths[c]));
        else
            ListView5->setColumnHidden(c, true);
        if (centred(c))
            ListView5->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    // Dates, scores and places whole; the competition's name takes the rest.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView5, {{C::Name, Kind::Name, px(2000)},
                                           {C::DateFrom, Kind::Value},
                                           {C::DateTo, Kind::Value},
                                           {C::City, Kind::Text},
                                           {C::Level, Kind::Text},
                                           {C::AgeGroup, Kind::Text},
                                           {C::Ball, Kind::Value},
                                           {C::Place, Kind::Value}});
    core::VisibleRows::keep(ListView5);
    calendarBox->addWidget(ListView5);
    top->addWidget(Frame12, 3);

    Frame13 = new QGroupBox(QStringLiteral("Анализ соревнований"));
    Frame13->setObjectName(QStringLiteral("Frame13"));
    auto* boxes = new QGridLayout(Frame13);
    Combo3 = new core::ElidingComboBox;
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Text5 = new QLineEdit;
    Text5->setObjectName(QStringLiteral("Text5"));
    ui::InputFilter::install(Text5, &DiaryNumber::key);
    for (int i = 0; i < 2; ++i) {
        Text6[static_cast<size_t>(i)] = new QPlainTextEdit;
        Text6[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Text6(%1)").arg(i));
    }
    boxes->addWidget(new QLabel(QStringLiteral("Вид:")), 0, 0);
    boxes->addWidget(Combo3, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Баллы:")), 1, 0);
    boxes->addWidget(Text5, 1, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Ошибки:")), 2, 0, Qt::AlignTop);
    boxes->addWidget(Text6[0], 2, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Причины:")), 3, 0, Qt::AlignTop);
    boxes->addWidget(Text6[1], 3, 1);
    top->addWidget(Frame13, 2);
    layout->addLayout(top, 1);

    auto* charts = new QHBoxLayout;
    const char* const captions[] = {"График-анализ за период", "График-анализ по видам"};
    // The first pass builds the chart of the period with `Text8` under it, the second the chart by
    // kinds with `Text9`.
    for (int i = 0; i < 2; ++i) {
        auto* column = new QVBoxLayout;
        Text7[static_cast<size_t>(i)] =
            infoLine(QStringLiteral("Text7(%1)").arg(i), QString::fromUtf8(captions[i]));
        auto* view = new QChartView;
        view->setObjectName(i == 0 ? QStringLiteral("MSChart1") : QStringLiteral("MSChart2"));
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(160);
        ChartTips::install(view);
        auto* info = infoLine(i == 0 ? QStringLiteral("Text8") : QStringLiteral("Text9"));
        column->addWidget(Text7[static_cast<size_t>(i)]);
        column->addWidget(view, 1);
        column->addWidget(info);
        charts->addLayout(column, 1);
        if (i == 0) {
            MSChart1 = view;
            Text8 = info;
        } else {
            MSChart2 = view;
            Text9 = info;
        }
    }
    layout->addLayout(charts, 1);
}

// ---- the period ------------------------------------------------------------

void AnalysisPage::fillSeasons(int currentYear, int month) {
    Combo5->clear();
    Combo5->addItems(Season::seasons(currentYear));
    Combo5->setCurrentIndex(Season::preselected(month));
    // Setting the index does not emit `activated`, so the period is applied and the list loaded by
    // a direct call.
    Combo5_Click();
}

void AnalysisPage::Combo5_Click() {
    const QString season = Combo5->currentText();
    if (season.isEmpty())
        return;
    {
        // The inner block lowers the flag before the load below, which then runs once, with both
        // dates in place.
        const Raised quiet(m_filling);
        DTPicker2[0]->setDate(Season::periodStart(season));
        DTPicker2[1]->setDate(Season::periodEnd(season));
    }
    FillDiaryEvents();
}

// ---- filling ---------------------------------------------------------------

std::vector<QStringList> AnalysisPage::calendarRows() const {
    std::vector<QStringList> rows;
    for (int i = 1; i <= ListView5->topLevelItemCount(); ++i)
        rows.push_back(calendarRow(i));
    return rows;
}

// A position outside the list gives an empty row. Callers read it with `value`, which answers an
// empty text for a missing column, so they need no check of their own.
QStringList AnalysisPage::calendarRow(int position) const {
    QStringList row;
    if (const QTreeWidgetItem* item = ListView5->topLevelItem(position - 1))
        for (int c = 0; c < C::ColumnCount; ++c)
            row << item->text(c);
    return row;
}

// Outside a fill this also moves the boxes: the change of the current row reaches
// `ListView5_ItemClick` through the signal. A position outside the list is ignored.
void AnalysisPage::selectPosition(int position) {
    if (QTreeWidgetItem* item = ListView5->topLevelItem(position - 1)) {
        ListView5->setCurrentItem(item);
        ListView5->scrollToItem(item);
    }
}

void AnalysisPage::changed() {
    DiaryEventChanged = true;
}

void AnalysisPage::FillDiaryEvents() {
    {
        // The flag covers the clearing, the filling and the first selection, all of which move the
        // current row. The boxes are filled once, further down, when the list and
        // `DiaryEventIndex` agree again.
        const Raised quiet(m_filling);
        ListView5->clear();
        Combo3->clear();
        m_kinds.clear();
        Text5->clear();
        for (QPlainTextEdit* box : Text6)
            box->clear();
        DiaryEventIndex = 0;
        m_shownKind = 0;
        // Without a selected athlete the list stays empty, and the calls below then disable the
        // boxes and empty the charts.
        if (const auto key = m_ctx.selectedKey()) {
            QList<QTreeWidgetItem*> items;
            for (const QStringList& row :
                 AnalysisCalendar::load(m_ctx.database, *key, DTPicker2[0]->date(), DTPicker2[1]->date())) {
                auto* item = new QTreeWidgetItem(row);
                for (int c = 0; c < C::ColumnCount; ++c)
                    if (centred(c))
                        item->setTextAlignment(c, Qt::AlignCenter);
                items << item;
            }
            ListView5->addTopLevelItems(items);
        }
        if (ListView5->topLevelItemCount() > 0) {
            selectPosition(1);
            // Set by hand, because the selection handler returns at once while the flag is up.
            DiaryEventIndex = 1;
        }
    }
    // The order matters: `FillEventCombo` builds `m_kinds`, which `FillEventList` uses to find the
    // columns of the first kind. Both need the list and `DiaryEventIndex` set above.
    FillEventCombo();
    FillEventList(0);
    FillChart1();
    FillChart2();
    DiaryEventChanged = false;
}

// The two are separate because a competition without named kinds has no errors or reasons to edit,
// yet its total score can still be entered.
void AnalysisPage::setBoxesEnabled(bool apparatus, bool score) {
    Combo3->setEnabled(apparatus);
    for (QPlainTextEdit* box : Text6)
        box->setEnabled(apparatus);
    Text5->setEnabled(score);
}

void AnalysisPage::FillEventCombo() {
    Combo3->clear();
    m_kinds.clear();
    m_shownKind = 0;
    Text5->clear();
    for (QPlainTextEdit* box : Text6)
        box->clear();
    if (ListView5->topLevelItemCount() == 0) {
        setBoxesEnabled(false, false);
        return;
    }
    setBoxesEnabled(true, true);
    // The competition the boxes belong to, which is also the one selected.
    const QStringList row = calendarRow(DiaryEventIndex);
    // `m_kinds` runs parallel to the items of `Combo3`, since kinds without a name are left out.
    // With only kinds 1 and 3 named it is {1, 3}, and position 1 in the box means kind 3.
    for (int k = 1; k <= C::kKinds; ++k) {
        const QString name = row.value(C::kindColumn(k));
        if (name.trimmed().isEmpty())
            continue;
        Combo3->addItem(name);
        m_kinds.push_back(k);
    }
    DiaryEventChanged = false;
}

// Shows the kind at position `ind` of `Combo3`, or the total score when the competition names no
// kinds. It overwrites the boxes, so edits worth keeping have to be saved before the call.
void AnalysisPage::FillEventList(int ind) {
    if (ListView5->topLevelItemCount() == 0)
        return;
    setBoxesEnabled(true, true);
    Text5->clear();
    for (QPlainTextEdit* box : Text6)
        box->clear();
    const QStringList row = calendarRow(DiaryEventIndex);
    m_shownKind = 0;
    if (Combo3->count() == 0) {
        // With no kinds to choose from, the score box stands for the total, and `m_shownKind`
        // stays 0 to tell the save so.
        setBoxesEnabled(false, true);
        Text5->setText(row.value(C::Ball));
    } else if (ind >= 0 && ind < Combo3->count()) {
        Combo3->setCurrentIndex(ind);
        const int k = m_kinds.at(static_cast<size_t>(ind));
        // Remembered apart from the box's index, which moves to the new kind before the edits of
        // the old one are saved.
        m_shownKind = k;
        Text5->setText(row.value(C::scoreColumn(k)));
        Text6[0]->setPlainText(row.value(C::errorsColumn(k)));
        Text6[1]->setPlainText(row.value(C::reasonsColumn(k)));
    }
    DiaryEventChanged = false;
}

// ---- the user's choices ----------------------------------------------------

void AnalysisPage::ListView5_ItemClick(int position) {
    if (DiaryEventChanged)
        SaveDiaryEventSub(); // into the competition shown before the click
    // Must come after the save, which finds its row through this index; moved earlier, the edits
    // would go into the competition just clicked.
    DiaryEventIndex = position;
    FillEventCombo();
    FillEventList(0);
    DiaryEventChanged = false;
    // The second chart shows one competition and follows the selection. The first covers the whole
    // period and does not depend on it.
    FillChart2();
}

void AnalysisPage::Combo3_Click(int position) {
    // The boxes still hold the kind shown before the choice: its edits are
    // stored first, as a click on another competition stores them.
    if (DiaryEventChanged)
        SaveDiaryEventSub();
    // This replaces the texts and `m_shownKind`, both of which the save above still needs.
    FillEventList(position);
    if (position < 0 || position >= static_cast<int>(m_kinds.size()))
        return;
    // Bars exist only for kinds with a score, so a position in `Combo3` is not a bar index and the
    // match goes by kind number. With kinds 1, 2 and 3 named and kind 2 unscored, position 2 is
    // kind 3 but bar 1.
    const int kind = m_kinds.at(static_cast<size_t>(position));
    for (int c = 0; c < static_cast<int>(m_kindChart.bars.size()); ++c)
        if (m_kindChart.bars.at(static_cast<size_t>(c)).kind == kind) {
            m_chart2Column = c;
            Text9->setText(
                AnalysisCharts::kindInfo(m_kindChart.date, m_kindChart.bars.at(static_cast<size_t>(c))));
            return;
        }
    // A kind with a name and no score has no bar: the line names it without a score.
    Text9->setText(QStringLiteral("%1 %2, Баллы: ").arg(m_kindChart.date, Combo3->itemText(position)));
}

// Stores the boxes into the competition and kind they were filled from, then brings the list row
// up to date. Nothing happens without athletes or when no competition is shown (`DiaryEventIndex`
// 0).
void AnalysisPage::SaveDiaryEventSub() {
    if (!m_ctx.hasAthletes() || DiaryEventIndex == 0)
        return;
    QTreeWidgetItem* item = ListView5->topLevelItem(DiaryEventIndex - 1);
    if (!item)
        return;
    QStringList row = calendarRow(DiaryEventIndex);
    AnalysisStore::Boxes boxes;
    // Not the current kind of `Combo3`: when the user picks another kind, the box already shows
    // the new one while the texts still belong to the old.
    boxes.kind = m_shownKind;
    boxes.score = Text5->text();
    boxes.errors = Text6[0]->toPlainText();
    boxes.reasons = Text6[1]->toPlainText();
    const bool stored = AnalysisStore::save(m_ctx.database, row, boxes);
    // Lowered after a failed save too, so the same edits are not tried again, with the same
    // message, at the next click.
    DiaryEventChanged = false;
    if (!stored) {
        ui::prompt().msgBox(
            QStringLiteral("Участие спортсмена в соревновании не найдено: возможно, оно удалено "
                           "из соревнования. Результат не сохранен."),
            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // The list takes the row only after a successful save; a failed one returns above and leaves
    // the calendar texts as they were.
    for (int c = 0; c < C::ColumnCount; ++c)
        item->setText(c, row.value(c));
    m_ctx.main.FillEvent();
}

void AnalysisPage::ListView5_DblClick() {
    if (ListView5->topLevelItemCount() == 0)
        return;
    if (!m_ctx.selectedKey())
        return;
    // The window shows the calendar row and may save it, or move the
    // selection to another competition: the boxes' edits are stored first,
    // so that neither drops them.
    if (DiaryEventChanged)
        SaveDiaryEventSub();
    // Set before the window opens, so that the shared state already names the diary as the caller.
    m_ctx.state.CallFrom = QStringLiteral("Diary");
    m_ctx.links().openResultWindow();
}

// ---- the charts ------------------------------------------------------------

void AnalysisPage::FillChart1() {
    Text8->clear();
    // The bars are kept because a click on the chart reports only an index, which `chart1Point`
    // looks up here. They must be the same bars, in the same order, as those drawn.
    m_periodBars = AnalysisCharts::period(calendarRows());
    QBarSeries* series = DiaryCharts::period(MSChart1->chart(), m_periodBars);
    m_chart1Row = -1;
    if (m_periodBars.empty())
        return;
    // The click is connected to the series this fill got back, and only when there are bars to
    // click.
    connect(series, &QBarSeries::clicked, this,
            [this](int index, QBarSet*) { core::guarded([this, index] { chart1Point(index); })(); });
    m_chart1Row = 0;
    Text8->setText(AnalysisCharts::periodInfo(m_periodBars.front()));
}

void AnalysisPage::FillChart2() {
    Text9->clear();
    m_kindChart = ListView5->topLevelItemCount() > 0 ? AnalysisCharts::kinds(calendarRow(DiaryEventIndex))
                                                     : AnalysisCharts::KindChart{};
    QBarSeries* series = DiaryCharts::kinds(MSChart2->chart(), m_kindChart);
    m_chart2Column = -1;
    if (m_kindChart.bars.empty())
        return;
    // Here each kind is a bar set of its own, so the set's place in the series tells which bar was
    // clicked. In the first chart that is the index within the set, which this handler ignores.
    connect(series, &QBarSeries::clicked, this, [this, series](int, QBarSet* set) {
        const int column = static_cast<int>(series->barSets().indexOf(set));
        core::guarded([this, column] { chart2Series(column); })();
    });
    m_chart2Column = 0;
    Text9->setText(AnalysisCharts::kindInfo(m_kindChart.date, m_kindChart.bars.front()));
}

void AnalysisPage::chart1Point(int row) {
    if (row < 0 || row >= static_cast<int>(m_periodBars.size()))
        return;
    m_chart1Row = row;
    // A copy, not a reference: the selection below can save edits and call `FillEvent`, and a
    // refill of `m_periodBars` on the way would leave a reference dangling.
    const AnalysisCharts::PeriodBar bar = m_periodBars.at(static_cast<size_t>(row));
    Text8->setText(AnalysisCharts::periodInfo(bar));
    // `calendarRow` counts from 0 and positions from 1, so a bar with `calendarRow` 4 selects
    // position 5.
    selectPosition(bar.calendarRow + 1);
    // Called directly as well, because selecting a row that is already current sends no signal.
    ListView5_ItemClick(bar.calendarRow + 1);
}

void AnalysisPage::chart2Series(int column) {
    if (column < 0 || column >= static_cast<int>(m_kindChart.bars.size()))
        return;
    m_chart2Column = column;
    const AnalysisCharts::KindBar& bar = m_kindChart.bars.at(static_cast<size_t>(column));
    Text9->setText(AnalysisCharts::kindInfo(m_kindChart.date, bar));
    // Goes back from the bar's kind to its position in `Combo3`. A kind with a score but no name
    // has a bar and no item there; for it only the line under the chart changes.
    for (int i = 0; i < static_cast<int>(m_kinds.size()); ++i)
        if (m_kinds.at(static_cast<size_t>(i)) == bar.kind) {
            Combo3->setCurrentIndex(i);
            // The box already shows the new kind at this point, but edits still go to the old one,
            // since the save inside goes by `m_shownKind`.
            Combo3_Click(i);
            return;
        }
}

// ---- the document ----------------------------------------------------------

void AnalysisPage::ToWordDiaryEvent() {
    AnalysisValues v;
    v.athlete = m_ctx.links().athleteName();
    v.section = m_ctx.state.SectionNAME;
    v.from = DTPicker2[0]->date();
    v.to = DTPicker2[1]->date();
    v.charts = Check3->isChecked();
    // The rows come from the list rather than from the database, so the document covers the
    // competitions the page shows.
    v.calendar = calendarRows();
    // The pictures take the charts' shape on the page, at twice their width.
    const QSize period = MSChart1->size();
    const QSize kinds = MSChart2->size();
    // The drawing functions hold copies of the bars and sizes and do not refer to the page, so
    // they give the same pictures whatever happens to it before they are called.
    const std::vector<AnalysisCharts::PeriodBar> bars = m_periodBars;
    v.periodChart = [bars, period] { return DiaryCharts::periodPicture(bars, period); };
    // Takes the calendar row as an argument, so one function can draw the kinds of any competition
    // in the document, not just of the selected one.
    v.kindChart = [kinds](const QStringList& row) {
        return DiaryCharts::kindsPicture(AnalysisCharts::kinds(row), kinds);
    };
    AnalysisDocument::run(v);
}

} // namespace diary
