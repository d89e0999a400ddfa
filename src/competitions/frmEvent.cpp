/*
 * Shows one athlete's result in one competition, lets the user edit it, step through the rows of a
 * list and print a card. CallFrom in the main state picks both the list and its column numbers,
 * and the list's selected row is the window's position, so the boxes are filled from that row's
 * cells. Edits raise m_changed, and moving or closing asks before dropping them. Filling the boxes
 * fires the same signals as typing, so the flag is cleared after it. EditEvent writes to the
 * database first and brings the lists up to date afterwards.
 */
#include "competitions/frmEvent.h"

#include "competitions/CompetitionDocuments.h"
#include "competitions/ListRows.h"
#include "competitions/ResultLists.h"
#include "competitions/ScoreKeyFilter.h"
#include "competitions/ScoreSum.h"
#include "competitions/StatusLines.h"
#include "core/ComboWidth.h"
#include "core/DateText.h"
#include "core/ElidingComboBox.h"
#include "core/ElidingLineEdit.h"
#include "core/FixedWindow.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/WindowRoom.h"
#include "platform/system/Clock.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace competitions {
namespace {

const QString kSaveQuestion = QStringLiteral("Данные изменены. Сохранить изменения?");

// Names of competitions, groups and kinds, and remarks, can be longer than
// their boxes: each shows its beginning, and "…" with the whole text as its
// tooltip where it is cut.
QLineEdit* box(const QString& name, QWidget* parent, bool readOnly = false) {
    auto* e = new core::ElidingLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    return e;
}

core::ElidingComboBox* combo(const QString& name, QWidget* parent, bool editable) {
    auto* c = new core::ElidingComboBox(parent);
    c->setObjectName(name);
    if (editable)
        c->makeEditable();
    // A text typed into an editable combo stays in its edit line and does not become a new entry
    // of the list.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QPushButton* button(const QString& name, const QString& tip, QStyle::StandardPixmap icon, QWidget* parent) {
    auto* b = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Enter is used to move between the boxes, so it must not press a button of the bar.
    b->setAutoDefault(false);
    return b;
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter.
bool isEnter(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

} // namespace

frmEvent::frmEvent(Context context, Caller caller, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(context)), m_caller(std::move(caller)) {
    setObjectName(QStringLiteral("frmEvent"));
    setWindowTitle(QStringLiteral("Результаты"));
    core::FixedWindow::setFlags(this);
    setModal(true);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    build();
    // guarded expects a bool, so a step without a result of its own returns true.
    guarded([this] {
        Form_Load();
        return true;
    });
    fitKinds();
    // The lists now hold their entries: the window takes the width they need.
    setFixedSize(sizeHint().expandedTo(minimumSizeHint()).expandedTo(QSize(620, 0)));
}

void frmEvent::fitKinds() {
    // The width the longest kind needs, of the section's and of those shown.
    int need = 0;
    // All four boxes get one width, so that the column lines up. The current text is measured
    // separately because a stored kind need not be in the section's list.
    for (QComboBox* k : Combo1)
        need = std::max({need, k->sizeHint().width(), core::ComboWidth::widthFor(k, k->currentText())});
    // What the kinds' row needs beside their column; the screen's room left is theirs.
    const QMargins margins = layout()->contentsMargins();
    // The frame's hint less the hint of one kinds box leaves the other columns and the gaps. For
    // example, margins of 9, a frame hint of 600 and a box hint of 150 give 9 + 600 - 150 + 9 =
    // 468, and 1200 pixels available then leave 732 for the kinds.
    const int beside =
        margins.left() + m_kinds->sizeHint().width() - Combo1[0]->sizeHint().width() + margins.right();
    // On a narrow screen the difference can fall below zero; the width of a box with an empty text
    // is the floor.
    const int room = std::max(core::WindowRoom::available(this).width() - beside,
                              core::ComboWidth::widthFor(Combo1[0], {}));
    for (QComboBox* k : Combo1) {
        // The minimum is capped by the room: a need of 900 with a room of 732 gives 732, and
        // longer texts are cut in the box instead of widening the window past the screen.
        k->setMinimumWidth(std::min(need, room));
        k->setMaximumWidth(room);
    }
    // Not shown yet, the boxes do not tell the frame's layout that their widths changed.
    m_kinds->layout()->invalidate();
}

void frmEvent::showModal(Context context, Caller caller, QWidget* parent) {
    // The window lives on the stack and exec blocks, so what the context and the callbacks refer
    // to has to last until the window closes.
    frmEvent w(std::move(context), std::move(caller), parent);
    w.exec();
}

void frmEvent::build() {
    auto* outer = new QVBoxLayout(this);

    // The bar: exit, save, card, then the navigation around the position.
    auto* bar = new QHBoxLayout;
    Command2 =
        button(QStringLiteral("Command2"), QStringLiteral("Выход"), QStyle::SP_DialogCloseButton, this);
    Command1 =
        button(QStringLiteral("Command1"), QStringLiteral("Сохранить"), QStyle::SP_DialogSaveButton, this);
    Command3 =
        button(QStringLiteral("Command3"), QStringLiteral("Карточка в Word"), QStyle::SP_FileIcon, this);
    // The place in this array is the index that Command4_Click and enableNavigation go by: 0
    // previous, 1 next, 2 first, 3 last. The bar adds the buttons in reading order instead: 2, 0,
    // the position label, 1, 3.
    const std::array<std::pair<const char*, QStyle::StandardPixmap>, 4> nav = {
        {{"Предыдущий", QStyle::SP_MediaSeekBackward},
         {"Следующий", QStyle::SP_MediaSeekForward},
         {"Первый", QStyle::SP_MediaSkipBackward},
         {"Последний", QStyle::SP_MediaSkipForward}}};
    for (int i = 0; i < 4; ++i)
        Command4[static_cast<size_t>(i)] = button(QStringLiteral("Command4(%1)").arg(i),
                                                  QString::fromUtf8(nav[static_cast<size_t>(i)].first),
                                                  nav[static_cast<size_t>(i)].second, this);
    Label11 = new QLabel(this);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignCenter);
    Label11->setMinimumWidth(70);
    bar->addWidget(Command2);
    bar->addWidget(Command1);
    bar->addWidget(Command3);
    bar->addStretch(1);
    bar->addWidget(Command4[2]);
    bar->addWidget(Command4[0]);
    bar->addWidget(Label11);
    bar->addWidget(Command4[1]);
    bar->addWidget(Command4[3]);
    outer->addLayout(bar);

    auto* athlete = new QGroupBox(QStringLiteral("Спортсмен"), this);
    auto* athleteLayout = new QHBoxLayout(athlete);
    // Read-only boxes: 0 to 4 describe the competition and 5 the athlete. None of them is part of
    // values(), so a save does not write them.
    for (int i = 0; i < 6; ++i)
        Text5[static_cast<size_t>(i)] = box(QStringLiteral("Text5(%1)").arg(i), this, true);
    Text5[5]->setAlignment(Qt::AlignCenter);
    QFont bold = Text5[5]->font();
    bold.setBold(true);
    Text5[5]->setFont(bold);
    athleteLayout->addWidget(Text5[5]);
    outer->addWidget(athlete);

    auto* competition = new QGroupBox(QStringLiteral("Соревнование"), this);
    auto* compLayout = new QGridLayout(competition);
    compLayout->addWidget(new QLabel(QStringLiteral("Название"), competition), 0, 0);
    compLayout->addWidget(Text5[0], 0, 1, 1, 5);
    compLayout->addWidget(new QLabel(QStringLiteral("Дата с:"), competition), 1, 0);
    compLayout->addWidget(Text5[1], 1, 1);
    compLayout->addWidget(new QLabel(QStringLiteral("Дата по:"), competition), 1, 2);
    compLayout->addWidget(Text5[2], 1, 3);
    compLayout->addWidget(new QLabel(QStringLiteral("Город:"), competition), 2, 0);
    compLayout->addWidget(Text5[3], 2, 1);
    compLayout->addWidget(new QLabel(QStringLiteral("Уровень"), competition), 2, 2);
    compLayout->addWidget(Text5[4], 2, 3, 1, 3);
    outer->addWidget(competition);

    auto* row = new QHBoxLayout;
    auto* typeFrame = new QGroupBox(QStringLiteral("Тип выступления"), this);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    // Not editable, unlike the window's other combos, so a stored type outside the list can be
    // shown only as an added entry, which setType takes care of.
    core::ElidingComboBox* types = combo(QStringLiteral("Combo2"), this, false);
    core::ComboWidth::fitItems(types); // the section's types read whole
    Combo2 = types;
    Combo2->setToolTip(QStringLiteral("Тип"));
    typeLayout->addWidget(Combo2);
    auto* groupFrame = new QGroupBox(QStringLiteral("Группа/Подгруппа"), this);
    auto* groupLayout = new QHBoxLayout(groupFrame);
    Combo4 = combo(QStringLiteral("Combo4"), this, true);
    Combo4->setToolTip(QStringLiteral("Группа"));
    Combo6 = combo(QStringLiteral("Combo6"), this, true);
    Combo6->setToolTip(QStringLiteral("Подгр."));
    groupLayout->addWidget(Combo4, 2);
    groupLayout->addWidget(Combo6, 1);
    auto* progFrame = new QGroupBox(QStringLiteral("Выступает"), this);
    auto* progLayout = new QHBoxLayout(progFrame);
    progLayout->addWidget(new QLabel(QStringLiteral("по разряду"), progFrame));
    Combo7 = combo(QStringLiteral("Combo7"), this, true);
    progLayout->addWidget(Combo7);
    auto* resultFrame = new QGroupBox(QStringLiteral("Результаты"), this);
    auto* resultLayout = new QGridLayout(resultFrame);
    Text2[0] = box(QStringLiteral("Text2(0)"), this);
    Text2[1] = box(QStringLiteral("Text2(1)"), this);
    resultLayout->addWidget(new QLabel(QStringLiteral("Баллы"), resultFrame), 0, 0);
    resultLayout->addWidget(new QLabel(QStringLiteral("Место"), resultFrame), 0, 1);
    resultLayout->addWidget(Text2[0], 1, 0);
    resultLayout->addWidget(Text2[1], 1, 1);
    row->addWidget(typeFrame, 2);
    row->addWidget(groupFrame, 2);
    row->addWidget(progFrame, 2);
    row->addWidget(resultFrame, 2);
    outer->addLayout(row);

    auto* kinds = new QGroupBox(QStringLiteral("Виды"), this);
    // Kept because fitKinds measures this frame and invalidates its layout.
    m_kinds = kinds;
    auto* kindsLayout = new QGridLayout(kinds);
    kindsLayout->addWidget(new QLabel(QStringLiteral("Вид"), kinds), 0, 0);
    auto* scoreCaption = new QLabel(QStringLiteral("Баллы"), kinds);
    scoreCaption->setAlignment(Qt::AlignCenter);
    kindsLayout->addWidget(scoreCaption, 0, 1);
    kindsLayout->addWidget(new QLabel(QStringLiteral("Замечания"), kinds), 0, 2);
    // Kind, score and remark of one row share the index n, which is also their index in
    // ResultColumns and ResultValues.
    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<size_t>(i);
        Combo1[n] = combo(QStringLiteral("Combo1(%1)").arg(i), this, true);
        Text3[n] = box(QStringLiteral("Text3(%1)").arg(i), this);
        Text3[n]->setAlignment(Qt::AlignCenter);
        Text4[n] = box(QStringLiteral("Text4(%1)").arg(i), this);
        kindsLayout->addWidget(Combo1[n], i + 1, 0);
        kindsLayout->addWidget(Text3[n], i + 1, 1);
        kindsLayout->addWidget(Text4[n], i + 1, 2);
    }
    Command5 = new QPushButton(QStringLiteral("Посчитать сумму и записать в результат"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setAutoDefault(false);
    // Under the scores, reaching into the remarks: the button no longer widens
    // the scores' column, whose room goes to the kinds and the remarks.
    kindsLayout->addWidget(Command5, 5, 1, 1, 2, Qt::AlignLeft);
    kindsLayout->setColumnStretch(2, 1);
    outer->addWidget(kinds);

    // These boxes get their Enter key handled in eventFilter. Text4(3) is left out because there
    // is no remark below it to move to.
    for (QLineEdit* e : {Text2[0], Text3[0], Text3[1], Text3[2], Text3[3], Text4[0], Text4[1], Text4[2]})
        e->installEventFilter(this);
    // The total and the scores pass typed characters through ScoreKeyFilter; the place, Text2(1),
    // has no such filter.
    for (QLineEdit* e : {Text2[0], Text3[0], Text3[1], Text3[2], Text3[3]})
        ui::InputFilter::install(
            e, [](QChar typed, const QString& text, int) { return ScoreKeyFilter::apply(typed, text); });

    // The result of EditEvent is not needed here: after a refused save the window stays open in
    // any case, with m_changed still set.
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { return EditEvent(); }); });
    // Needs no guard of its own, since close ends in reject, which guards the save.
    connect(Command2, &QPushButton::clicked, this, &frmEvent::close);
    connect(Command3, &QPushButton::clicked, this, [this] {
        guarded([this] {
            PrintCard();
            return true;
        });
    });
    for (int i = 0; i < 4; ++i)
        connect(Command4[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            guarded([this, i] {
                Command4_Click(i);
                return true;
            });
        });
    connect(Command5, &QPushButton::clicked, this, &frmEvent::CalcSum);
    for (QComboBox* c : {Combo1[0], Combo1[1], Combo1[2], Combo1[3], Combo4, Combo6, Combo7}) {
        // editTextChanged covers typing as well as a new choice, and activated also covers picking
        // the entry already shown.
        connect(c, &QComboBox::editTextChanged, this, &frmEvent::markChanged);
        connect(c, &QComboBox::activated, this, &frmEvent::markChanged);
    }
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmEvent::markChanged);
    connect(Combo2, &QComboBox::activated, this, &frmEvent::markChanged);
    // A change of the total sets the flag and nothing more, so a total typed by hand stands until
    // a score changes or Command5 is pressed.
    for (QLineEdit* e : {Text2[0], Text2[1], Text4[0], Text4[1], Text4[2], Text4[3]})
        connect(e, &QLineEdit::textChanged, this, &frmEvent::markChanged);
    // Runs for texts set by the code as well as typed ones. The order of the steps in
    // fillParticipation depends on this.
    for (QLineEdit* e : Text3)
        connect(e, &QLineEdit::textChanged, this, [this] {
            markChanged();
            CalcSum();
        });
}

// ok starts as false, so an action cut short by an error counts as failed. reject relies on that
// to keep the window open.
bool frmEvent::guarded(const std::function<bool()>& action) {
    bool ok = false;
    refbooks::reportErrors([&] { ok = action(); });
    return ok;
}

void frmEvent::markChanged() {
    m_changed = true;
}

ResultColumns frmEvent::columns() const {
    return ResultColumns::forMode(m_ctx.state.CallFrom);
}

// position, cell and the navigation all get their list here, so they agree on which one the window
// walks through. For the participants it is the list handed over by the caller.
QTreeWidget* frmEvent::callerList() const {
    switch (ResultColumns::modeOf(m_ctx.state.CallFrom)) {
    case ResultColumns::Mode::Card:
        return m_ctx.cardList;
    case ResultColumns::Mode::Diary:
        return m_ctx.diaryCalendar;
    case ResultColumns::Mode::Participants:
        break;
    }
    return m_caller.participants;
}

// A zero-based row. MakeLabel adds one for display, and Command4_Click raises a negative answer to
// 0 before it steps.
int frmEvent::position() const {
    return ListRows::selected(callerList());
}

// Reads the row selected at the moment of the call, so a move has to select the new row before the
// boxes are refilled.
QString frmEvent::cell(int column) const {
    return ListRows::cell(callerList(), position(), column);
}

void frmEvent::Form_Load() {
    const ResultColumns c = columns();
    const bool participants = c.mode == ResultColumns::Mode::Participants;
    // In the participants mode the name comes from the selected row. In the other modes it comes
    // from the context's callback, and stays empty if none was set.
    showAthlete(participants ? cell(c.athleteName) : (m_ctx.athleteName ? m_ctx.athleteName() : QString()));
    enableNavigation(position());

    const QStringList kinds = ResultLists::kinds(m_ctx.database, m_ctx.state.SectionKEY);
    for (QComboBox* k : Combo1)
        k->addItems(kinds);
    Combo2->addItems(ResultLists::types(m_ctx.database, m_ctx.state.SectionKEY));
    Combo2->setCurrentIndex(0);
    Combo4->addItems(ResultLists::groups(m_ctx.database, sys::Clock::today().year()));
    Combo7->addItems(ResultLists::programmes(m_ctx.database));
    Combo6->addItems(ResultLists::subgroups());
    // Just a starting state: the edit texts are overwritten below with the row's own cells, so the
    // lists have to be filled before the boxes.
    for (QComboBox* k : {Combo1[0], Combo1[1], Combo1[2], Combo1[3], Combo4, Combo6, Combo7})
        k->setCurrentIndex(0);

    // The participants' competition comes from the caller and not from the row, so FillEvent
    // leaves it out and it is filled here once.
    if (participants) {
        fillCompetition(c);
        FillEvent();
    } else {
        fillCompetition(c);
        fillParticipation(c, true);
    }
    // Filling the lists and boxes has raised the flag through their signals; without this an
    // untouched window would ask to save.
    m_changed = false;
    MakeLabel();
}

void frmEvent::showAthlete(const QString& name) {
    setWindowTitle(QStringLiteral("Результаты (") + name + u')');
    Text5[5]->setText(name);
}

void frmEvent::fillCompetition(const ResultColumns& c) {
    if (c.mode == ResultColumns::Mode::Participants) {
        // An unset callback leaves the five competition boxes empty.
        const Competition comp = m_caller.competition ? m_caller.competition() : Competition{};
        Text5[0]->setText(comp.name);
        Text5[1]->setText(comp.from);
        Text5[2]->setText(comp.to);
        Text5[3]->setText(comp.city);
        Text5[4]->setText(comp.level);
        return;
    }
    Text5[0]->setText(cell(c.name));
    Text5[1]->setText(cell(c.from));
    const QString to = cell(c.to);
    // A competition without a last day is shown as ending today. This affects the box alone, as
    // the date is not saved.
    Text5[2]->setText(to.isEmpty() ? core::DateText::toDisplay(sys::Clock::today()) : to);
    Text5[3]->setText(cell(c.city));
    Text5[4]->setText(cell(c.level));
}

void frmEvent::setType(const QString& type) {
    int i = Combo2->findText(type, Qt::MatchExactly);
    // A type the section's book no longer lists is shown as it is stored,
    // so that a save keeps it.
    if (i < 0 && !type.isEmpty()) {
        Combo2->addItem(type);
        i = Combo2->count() - 1;
    }
    // After the step above, i is still negative just for an empty type that is not in the list,
    // and the first entry is then shown.
    Combo2->setCurrentIndex(i < 0 ? 0 : i);
}

// The order decides which total is left in Text2(0), because a changed score runs CalcSum. With
// totalLast the stored total is written after the scores and stays. Otherwise the scores come
// later and their sum replaces it. Given a stored total of 30 and four new scores of 9, the first
// way leaves 30 and the second a sum of 36.
void frmEvent::fillParticipation(const ResultColumns& c, bool totalLast) {
    if (totalLast) {
        // setEditText shows a stored text as it stands, whether or not the list has such an entry.
        for (int i = 0; i < 4; ++i)
            Combo1[static_cast<size_t>(i)]->setEditText(cell(c.kinds[static_cast<size_t>(i)]));
        setType(cell(c.type));
        Combo4->setEditText(cell(c.group));
        Combo6->setEditText(cell(c.subGroup));
        Combo7->setEditText(cell(c.prog));
        for (int i = 0; i < 4; ++i) {
            Text3[static_cast<size_t>(i)]->setText(cell(c.scores[static_cast<size_t>(i)]));
            Text4[static_cast<size_t>(i)]->setText(cell(c.notes[static_cast<size_t>(i)]));
        }
        Text2[0]->setText(cell(c.total));
        Text2[1]->setText(cell(c.place));
        return;
    }
    setType(cell(c.type));
    Combo4->setEditText(cell(c.group));
    for (int i = 0; i < 4; ++i)
        Combo1[static_cast<size_t>(i)]->setEditText(cell(c.kinds[static_cast<size_t>(i)]));
    // Stays in the box when none of the score boxes below changes its text, since CalcSum does not
    // run then.
    Text2[0]->setText(cell(c.total));
    Text2[1]->setText(cell(c.place));
    for (int i = 0; i < 4; ++i)
        Text3[static_cast<size_t>(i)]->setText(cell(c.scores[static_cast<size_t>(i)]));
    for (int i = 0; i < 4; ++i)
        Text4[static_cast<size_t>(i)]->setText(cell(c.notes[static_cast<size_t>(i)]));
    Combo6->setEditText(cell(c.subGroup));
    Combo7->setEditText(cell(c.prog));
}

// Refills the boxes from the selected row after a move. The competition is refilled too in the
// card and diary modes, where each row carries its own.
void frmEvent::FillEvent() {
    const ResultColumns c = columns();
    if (c.mode == ResultColumns::Mode::Participants) {
        fillParticipation(c, false);
    } else {
        fillCompetition(c);
        fillParticipation(c, true);
    }
    m_changed = false;
}

// Runs on a change of any score and from Command5, which brings the sum back over a total typed by
// hand. Writing a different total raises m_changed through the box's signal.
void frmEvent::CalcSum() {
    const auto total =
        ScoreSum::total({Text3[0]->text(), Text3[1]->text(), Text3[2]->text(), Text3[3]->text()});
    // A score that is no number gives no sum: the total stays as it is.
    if (total)
        Text2[0]->setText(*total);
}

void frmEvent::MakeLabel() {
    // With the third of ten rows selected, position() is 2 and the label gets 3 and 10.
    Label11->setText(StatusLines::position(position() + 1, ListRows::count(callerList())));
}

// With five rows, row 0 turns off first and previous, and row 4 turns off next and last. An empty
// list makes last -1, so row -1 or 0 turns off all four.
void frmEvent::enableNavigation(int row) {
    const int last = ListRows::count(callerList()) - 1;
    const bool first = row <= 0;
    const bool end = row >= last;
    Command4[2]->setEnabled(!first);
    Command4[0]->setEnabled(!first);
    Command4[1]->setEnabled(!end);
    Command4[3]->setEnabled(!end);
}

// Takes the texts as they stand in the boxes, saved or not and without any conversion.
ResultValues frmEvent::values() const {
    ResultValues v;
    for (int i = 0; i < 4; ++i) {
        const auto n = static_cast<size_t>(i);
        v.kinds[n] = Combo1[n]->currentText();
        v.scores[n] = Text3[n]->text();
        v.notes[n] = Text4[n]->text();
    }
    v.ball = Text2[0]->text();
    v.res = Text2[1]->text();
    v.type = Combo2->currentText();
    v.ageGroup = Combo4->currentText();
    v.subGroup = Combo6->currentText();
    v.prog = Combo7->currentText();
    return v;
}

bool frmEvent::EditEvent() {
    const ResultColumns c = columns();
    QTreeWidget* list = callerList();
    // Noted before the save, because the diary's list is filled again below and its row has to be
    // selected anew.
    const int row = position();
    // A negative column means that the list carries no athlete key; the key held in the main state
    // is used instead.
    const QString athleteKey = c.athleteKey < 0 ? m_ctx.state.GirlKey : cell(c.athleteKey);
    const ResultValues v = values();
    // A false answer leaves before any list is touched and with m_changed still set, so the edits
    // can still be saved or dropped later.
    if (!ResultStore::save(m_ctx.database, cell(c.participationKey), athleteKey, v)) {
        ui::prompt().msgBox(
            QStringLiteral("Участие спортсмена в соревновании не найдено: возможно, оно удалено "
                           "из соревнования. Результат не сохранен."),
            ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    switch (c.mode) {
    // This list is not filled again, so the saved texts are written into its row. FillEvent reads
    // those cells when the user comes back to the row, and a cell left out here would show its old
    // value.
    case ResultColumns::Mode::Participants: {
        // texts and cols are paired by position, so the two arrays have to keep the same order.
        const QString texts[] = {v.ageGroup, v.ball, v.res, v.type};
        const int cols[] = {c.group, c.total, c.place, c.type};
        for (int i = 0; i < 4; ++i)
            ListRows::setCell(list, row, cols[i], texts[i]);
        for (int i = 0; i < 4; ++i) {
            const auto n = static_cast<size_t>(i);
            ListRows::setCell(list, row, c.kinds[n], v.kinds[n]);
            ListRows::setCell(list, row, c.scores[n], v.scores[n]);
            ListRows::setCell(list, row, c.notes[n], v.notes[n]);
        }
        ListRows::setCell(list, row, c.subGroup, v.subGroup);
        ListRows::setCell(list, row, c.prog, v.prog);
        break;
    }
    case ResultColumns::Mode::Diary:
        m_ctx.hooks.FillDiaryEvents();
        // position() goes by the selection, so the window needs its row selected again after the
        // refill.
        ListRows::select(m_ctx.diaryCalendar, row);
        break;
    case ResultColumns::Mode::Card:
        // The card list keeps itself sorted by the first day.
        break;
    }
    m_changed = false;
    // Runs in all modes, so a filled card list also shows results saved from another list. In the
    // card mode this is the window's own list. Going back by row number works as long as the
    // refill keeps the order, and the values saved here include no dates.
    if (ListRows::count(m_ctx.cardList) > 0) {
        const int cardRow = ListRows::selected(m_ctx.cardList);
        m_ctx.hooks.FillEvent();
        ListRows::select(m_ctx.cardList, cardRow);
    }
    return true;
}

void frmEvent::PrintCard() {
    // The changed flag stays: a card printed from unsaved boxes still leaves
    // them to be saved or dropped on closing.
    m_ctx.documents.PrintCard(*this);
}

void frmEvent::Command4_Click(int index) {
    // Yes moves on after a save that succeeded, No drops the edits, and Cancel stays on the row.
    if (m_changed) {
        const ui::Answer a = ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (a == ui::Answer::Cancel)
            return;
        if (a == ui::Answer::Yes) {
            if (!EditEvent())
                return;
        } else {
            m_changed = false;
        }
    }
    // Counted after the save, since EditEvent may have filled the list again.
    QTreeWidget* list = callerList();
    const int count = ListRows::count(list);
    if (count == 0)
        return;
    // No selection is treated as row 0, so the next button then goes to row 1.
    const int p = std::max(0, position());
    int next = p;
    switch (index) {
    case 2:
        next = 0;
        break;
    case 0:
        next = p - 1;
        break;
    case 1:
        next = p + 1;
        break;
    default:
        next = count - 1;
        break;
    }
    // Previous from row 0 gives -1 and becomes 0; next from row 4 of five gives 5 and becomes 4.
    next = std::clamp(next, 0, count - 1);
    ListRows::select(list, next);
    enableNavigation(next);
    const ResultColumns c = columns();
    if (c.mode == ResultColumns::Mode::Participants) {
        // The main state follows the move, so that code going by GirlKey works with the athlete
        // now shown. The card and diary modes leave the key alone.
        m_ctx.state.GirlKey = cell(c.athleteKey);
        showAthlete(cell(c.athleteName));
    }
    // Needs the new row already selected and GirlKey already set; it also clears the flag raised
    // by filling the boxes.
    FillEvent();
    MakeLabel();
}

bool frmEvent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in remark 0, 1 or 2 moves to the one below. Returning true ends the event here, so
    // neither the box nor the dialog sees the key.
    for (int i = 0; i < 3; ++i)
        if (watched == Text4[static_cast<size_t>(i)] && isEnter(key)) {
            Text4[static_cast<size_t>(i + 1)]->setFocus();
            return true;
        }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const bool score = watched == Text2[0] || std::find(Text3.begin(), Text3.end(), edit) != Text3.end();
    // Other keys in the remarks are left to the base class.
    if (!score || !edit)
        return QDialog::eventFilter(watched, event);
    // Enter moves on and is dropped; what the keys type goes through the
    // boxes' InputFilter.
    if (isEnter(key)) {
        // Scores 0 to 2 pass the focus down. The last score and the total have no next box, so
        // Enter is swallowed and the focus stays.
        for (int i = 0; i < 3; ++i)
            if (edit == Text3[static_cast<size_t>(i)])
                Text3[static_cast<size_t>(i + 1)]->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The exit button, Esc and the title bar all arrive here. No closes without saving, and an error
// during the save counts as a failed one through guarded.
void frmEvent::reject() {
    if (m_changed) {
        const ui::Answer a = ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (a == ui::Answer::Cancel)
            return;
        // A save that failed keeps the window open with the edits.
        if (a == ui::Answer::Yes && !guarded([this] { return EditEvent(); }))
            return;
    }
    QDialog::reject();
}

} // namespace competitions
