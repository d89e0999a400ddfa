/*
 * Shows the filter dialog, fills it with the remembered choices and, on apply, turns the controls
 * into a stored query. OpenFilter() runs the window modally, then passes on the status choice and
 * rebuilds the list if Refill was set. The constructor creates the controls before loading lists
 * and values into them. Applied values are split in two: MainState takes the query, the status and
 * the first five positions with their texts, while FilterMemory takes the switches, dates and
 * search entries for the next opening.
 */
#include "athletes/frmFilterNew.h"

#include "athletes/FilterCriteria.h"
#include "core/DayNumber.h"
#include "core/ExpiryHorizon.h"
#include "core/FixedWindow.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/system/Clock.h"
#include "platform/system/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace athletes {
namespace {

// The index in this table also picks the combo box, its reset button and its item list. Positions
// 0 to 4 are stored in this order and shown in it on the status bar, so a change of order has to
// be made in those places too.
const char* const kLabels[9] = {
    "Группа:", "Тренер:", "База:", "Разряд:", "Год:", "Статус:", "Справка:", "Страховка:", "Искать в поле:"};
const char* const kResetTips[9] = {"Сбросить фильтр по группе",        "Сбросить фильтр по тренеру",
                                   "Сбросить фильтр по базе",          "Сбросить фильтр по разряду",
                                   "Сбросить фильтр по году",          "Сбросить фильтр по статусу",
                                   "Сбросить фильтр по сроку справки", "Сбросить фильтр по сроку страховки",
                                   "Сбросить поиск по тексту"};

QString settingsSection() {
    return QStringLiteral("Settings");
}

// A position outside the list selects the first item: with 4 items, position 4 becomes 0. An empty
// list stays at -1, which is why readers of the position use qMax(0, ...).
void setPosition(QComboBox* combo, int position) {
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : 0);
}

QDateEdit* makePicker(const QString& name) {
    auto* p = new QDateEdit;
    p->setObjectName(name);
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    p->setDateRange(QDate(1900, 1, 1), QDate(2099, 12, 31));
    return p;
}

// Text that is not a whole number gives today instead of a date.
QDate rememberedDay(const QString& dayNumber) {
    bool ok = false;
    const qint64 n = dayNumber.toLongLong(&ok);
    return ok ? core::DayNumber::toDate(n) : sys::Clock::today();
}

} // namespace

frmFilterNew::frmFilterNew(const db::Database& database, MainState& state, FilterMemory& memory,
                           QWidget* parent)
    : QDialog(parent), m_db(database), m_state(state), m_memory(memory) {
    setObjectName(QStringLiteral("frmFilterNew"));
    setWindowTitle(QStringLiteral("Фильтр"));
    core::FixedWindow::setFlags(this);
    buildControls();
    load();
    core::FixedWindow::apply(this);
}

// Widgets are created without a parent and receive one when their layout, already set on a group
// box or the window, takes them in. Values and enabled states are left to load().
void frmFilterNew::buildControls() {
    auto* main = new QVBoxLayout(this);

    auto* criteria = new QGroupBox(QStringLiteral("Параметры фильтра (условие отбора \"И\")"));
    auto* grid = new QGridLayout(criteria);
    auto* search = new QGroupBox(QStringLiteral("Поиск по тексту (или по части текста)"));
    auto* searchGrid = new QGridLayout(search);
    for (int i = 0; i < 9; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(kLabels[i]));
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Combo1[i] = new QComboBox;
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[i]->setMinimumWidth(260);
        Command2[i] = new QPushButton(QStringLiteral("X"));
        Command2[i]->setObjectName(QStringLiteral("Command2(%1)").arg(i));
        Command2[i]->setToolTip(QString::fromUtf8(kResetTips[i]));
        Command2[i]->setFixedWidth(28);
        // The button clears its own criterion in the window only; the query stays as it is until
        // apply(). Text2 does not exist yet when this is connected, but the handler reads the
        // member at the time of the click.
        connect(Command2[i], &QPushButton::clicked, this, [this, i] {
            Combo1[i]->setCurrentIndex(0);
            if (i == 8)
                Text2->clear();
        });
        // Criteria 0 to 7 take rows of the same number in the first box. Number 8 chooses the
        // field to search and goes to row 0 of the search box, above the text entry.
        QGridLayout* g = i < 8 ? grid : searchGrid;
        const int row = i < 8 ? i : 0;
        g->addWidget(Label1[i], row, 0);
        g->addWidget(Combo1[i], row, 1);
        g->addWidget(Command2[i], row, 2);
    }
    Text2 = new QLineEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    searchGrid->addWidget(new QLabel(QStringLiteral("Текст:")), 1, 0);
    searchGrid->addWidget(Text2, 1, 1);

    auto* expiry = new QGroupBox(QStringLiteral("Фильтр по срокам (условие отбора \"ИЛИ\")"));
    auto* expiryLayout = new QVBoxLayout(expiry);
    auto* all = new QGroupBox(QStringLiteral("Срок всех документов заканчивается через:"));
    auto* allLayout = new QHBoxLayout(all);
    Check5 = new QCheckBox;
    Check5->setObjectName(QStringLiteral("Check5"));
    Check5->setToolTip(QStringLiteral("Включить/выключить все фильтры по срокам"));
    Combo2 = new QComboBox;
    Combo2->setObjectName(QStringLiteral("Combo2"));
    allLayout->addWidget(Check5);
    allLayout->addWidget(Combo2, 1);
    expiryLayout->addWidget(all);

    // Creates one switch with its date and stores both in the members passed by reference, so a
    // call has to come before those members are used in the connections below.
    const auto member = [&](const QString& caption, const QString& checkName, const QString& tip,
                            const QString& pickerName, QCheckBox*& check, QDateEdit*& picker) {
        auto* box = new QGroupBox(caption);
        auto* l = new QHBoxLayout(box);
        check = new QCheckBox;
        check->setObjectName(checkName);
        check->setToolTip(tip);
        picker = makePicker(pickerName);
        l->addWidget(check);
        l->addWidget(picker, 1);
        expiryLayout->addWidget(box);
    };
    member(QStringLiteral("Мед. справка действует до (включительно)"), QStringLiteral("Check2"),
           QStringLiteral("Включить/выключить фильтр по дате справки"), QStringLiteral("DTPicker1"), Check2,
           DTPicker1);
    member(QStringLiteral("Страховка действует до (включительно)"), QStringLiteral("Check3"),
           QStringLiteral("Включить/выключить фильтр по дате страховки"), QStringLiteral("DTPicker2"), Check3,
           DTPicker2);
    member(QStringLiteral("Разряд действует до (включительно)"), QStringLiteral("Check4"),
           QStringLiteral("Включить/выключить фильтр по дате разряда"), QStringLiteral("DTPicker3"), Check4,
           DTPicker3);

    Command3 = new QPushButton(QStringLiteral("Сброс всех фильтров"));
    Command3->setObjectName(QStringLiteral("Command3"));
    Command1[1] = new QPushButton(QStringLiteral("Применить"));
    Command1[1]->setObjectName(QStringLiteral("Command1(1)"));
    Command1[1]->setToolTip(QStringLiteral("Установить фильтр"));
    Command1[1]->setDefault(true);
    Command1[0] = new QPushButton(QStringLiteral("Отмена"));
    Command1[0]->setObjectName(QStringLiteral("Command1(0)"));
    Command1[0]->setToolTip(QStringLiteral("Выйти без сохранения"));

    main->addWidget(criteria);
    main->addWidget(search);
    main->addWidget(expiry);
    main->addWidget(Command3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1[1]);
    buttons->addWidget(Command1[0]);
    main->addLayout(buttons);

    // clicked and activated report user actions only. The setChecked() and setCurrentIndex() calls
    // in load(), check5Clicked() and resetAll() do not set these handlers off, so those methods
    // enable or disable the pickers themselves, and remembered dates are not overwritten during
    // loading.
    connect(Check2, &QCheckBox::clicked, this, [this] { syncPicker(Check2, DTPicker1); });
    connect(Check3, &QCheckBox::clicked, this, [this] { syncPicker(Check3, DTPicker2); });
    connect(Check4, &QCheckBox::clicked, this, [this] { syncPicker(Check4, DTPicker3); });
    connect(Check5, &QCheckBox::clicked, this, &frmFilterNew::check5Clicked);
    connect(Combo2, &QComboBox::activated, this, &frmFilterNew::combo2Clicked);
    connect(Command3, &QPushButton::clicked, this, &frmFilterNew::resetAll);
    connect(Command1[1], &QPushButton::clicked, this, &frmFilterNew::apply);
    // Esc and the close box leave Refill false, as "Отмена" does.
    connect(Command1[0], &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the lists for the current section and day, then restores the first five positions. With
// FilterNewPar "2|0|1|0|3" the group list goes to position 2 and the year list to 3. A missing or
// non-numeric part counts as 0; load() sets the other lists afterwards.
void frmFilterNew::FillCombo() {
    m_lists = FilterLists::load(m_db, m_state.SectionKEY, sys::Clock::today());
    for (int i = 0; i < 9; ++i) {
        Combo1[i]->clear();
        Combo1[i]->addItems(m_lists.items[i]);
    }
    Combo2->clear();
    Combo2->addItems(m_lists.horizon);
    // A remembered position past the end of a rebuilt list shows its first item.
    const QStringList parts = m_state.FilterNewPar.split(u'|');
    for (int i = 0; i < 5; ++i)
        setPosition(Combo1[i], i < parts.size() ? parts[i].trimmed().toInt() : 0);
}

void frmFilterNew::load() {
    // Cleared before anything else, so that OpenFilter() sees true only if apply() ran in this
    // window.
    m_state.Refill = false;
    FillCombo();
    setPosition(Combo1[5], m_state.FilterShowNew);
    // The first three entries of Text24 are the positions of lists 6 to 8, kept as text; the
    // fourth is the text to search for.
    for (int i = 0; i < 3; ++i)
        setPosition(Combo1[6 + i], m_memory.Text24[static_cast<size_t>(i)].toInt());
    Text2->setText(m_memory.Text24[3]);
    setPosition(Combo2, sys::SettingsStore()
                            .value(settingsSection(), QStringLiteral("Combo2ind"), QStringLiteral("0"))
                            .toInt());

    // The common switch comes first because check5Clicked() sets all three switches and dates from
    // Combo2, whose position must be known by now. The restore calls below then put back the
    // single values, so a date changed by hand survives reopening.
    Check5->setChecked(m_memory.Check8);
    if (Check5->isChecked())
        check5Clicked();
    Combo2->setEnabled(Check5->isChecked());

    const auto restore = [](const QString& day, bool on, QDateEdit* picker, QCheckBox* check) {
        picker->setDate(day.isEmpty() ? sys::Clock::today() : rememberedDay(day));
        check->setChecked(on);
        picker->setEnabled(on);
    };
    // The names in the memory do not match those in the window: its Check5 to Check7 belong to
    // Check2 to Check4 here, and its Check8 to Check5. SetFilter() uses the same pairing.
    restore(m_memory.Text20, m_memory.Check5, DTPicker1, Check2);
    restore(m_memory.Text21, m_memory.Check6, DTPicker2, Check3);
    restore(m_memory.Text22, m_memory.Check7, DTPicker3, Check4);
}

void frmFilterNew::syncPicker(QCheckBox* check, QDateEdit* picker) {
    picker->setEnabled(check->isChecked());
}

// Copies the common switch to the three single ones and their pickers. Switching on also
// overwrites the three dates; switching off keeps them, only disabled.
void frmFilterNew::check5Clicked() {
    const bool on = Check5->isChecked();
    for (QCheckBox* c : {Check2, Check3, Check4})
        c->setChecked(on);
    Combo2->setEnabled(on);
    for (QDateEdit* p : {DTPicker1, DTPicker2, DTPicker3})
        p->setEnabled(on);
    if (on)
        applyHorizon();
}

// Without the common switch the horizon has no effect on the dates.
void frmFilterNew::combo2Clicked() {
    if (!Check5->isChecked())
        return;
    for (QDateEdit* p : {DTPicker1, DTPicker2, DTPicker3})
        p->setEnabled(true);
    applyHorizon();
}

// The position in Combo2 is itself the number of months to add to today: position 0 adds none,
// position 3 adds three. The items must therefore stay in month order without gaps.
void frmFilterNew::applyHorizon() {
    const QDate date =
        core::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(), qMax(0, Combo2->currentIndex()));
    for (QDateEdit* p : {DTPicker1, DTPicker2, DTPicker3})
        p->setDate(date);
}

// Turns the controls into the stored query and the remembered state. It changes nothing on screen,
// and apply() calls it before closing the window.
void frmFilterNew::SetFilter() {
    FilterCriteria c;
    // The first item means no condition and the last means the field is unfilled; those between
    // are names. In a list of 5, position 4 is Unfilled and 1 to 3 are Named. Position 0 is tested
    // first, so a list of one item sets no condition.
    const auto nameChoice = [this](int i) -> FilterCriteria::NameChoice {
        const int p = Combo1[i]->currentIndex();
        if (p <= 0)
            return {};
        if (p == Combo1[i]->count() - 1)
            return {FilterCriteria::NameRule::Unfilled, {}};
        return {FilterCriteria::NameRule::Named, Combo1[i]->currentText()};
    };
    c.group = nameChoice(0);
    c.coach = nameChoice(1);
    c.base = nameChoice(2);
    // The grade list differs from the three above: its "no grade" entry is at position 1, and its
    // last item is an ordinary grade.
    if (Combo1[3]->currentIndex() == 1) {
        c.gradeRule = FilterCriteria::GradeRule::NoGrade;
    } else if (Combo1[3]->currentIndex() >= 2) {
        c.gradeRule = FilterCriteria::GradeRule::Named;
        c.grade = Combo1[3]->currentText();
    }
    if (Combo1[4]->currentIndex() > 0)
        c.birthYear = Combo1[4]->currentText().toInt();
    // The position is cast straight to the enum, so the items of lists 6 and 7 must keep the order
    // of the Presence values.
    c.certificate = static_cast<FilterCriteria::Presence>(qMax(0, Combo1[6]->currentIndex()));
    c.insurance = static_cast<FilterCriteria::Presence>(qMax(0, Combo1[7]->currentIndex()));
    // The text joins the query only when a field is chosen, yet it is remembered below in either
    // case.
    if (c.searchField = qMax(0, Combo1[8]->currentIndex()); c.searchField > 0)
        c.searchText = Text2->text();
    // A limit stays unset while its switch is off. Its date still goes to the memory, so it is
    // there when the switch is turned on later.
    if (Check2->isChecked())
        c.certificateUntil = DTPicker1->date();
    if (Check3->isChecked())
        c.insuranceUntil = DTPicker2->date();
    if (Check4->isChecked())
        c.gradeUntil = DTPicker3->date();
    m_state.FilterRequest = c.toStoredText();

    // The status is not part of the criteria: it travels in FilterShowNew, which OpenFilter()
    // hands to setStatusList.
    m_state.FilterShowNew = static_cast<std::int16_t>(qMax(0, Combo1[5]->currentIndex()));
    m_memory.Text20 = core::DayNumber::text(DTPicker1->date());
    m_memory.Text21 = core::DayNumber::text(DTPicker2->date());
    m_memory.Text22 = core::DayNumber::text(DTPicker3->date());
    m_memory.Check5 = Check2->isChecked();
    m_memory.Check6 = Check3->isChecked();
    m_memory.Check7 = Check4->isChecked();
    m_memory.Check8 = Check5->isChecked();
    for (int i = 0; i < 3; ++i)
        m_memory.Text24[static_cast<size_t>(i)] = QString::number(qMax(0, Combo1[6 + i]->currentIndex()));
    m_memory.Text24[3] = Text2->text();
}

void frmFilterNew::apply() {
    m_state.Refill = true;
    m_state.FilterUse = 0;
    SetFilter();
    QStringList par;
    QStringList str;
    int sum = 0;
    // Positions 2, 0, 1, 0, 0 give "2|0|1|0|0" and a sum of 3, so FilterUse becomes 1; all zeros
    // leave it 0. The texts are joined as label, space and item, the form that
    // StatusSummary::filterChoices() splits again.
    for (int i = 0; i < 5; ++i) {
        const int p = qMax(0, Combo1[i]->currentIndex());
        sum += p;
        par << QString::number(p);
        str << Label1[i]->text() + u' ' + Combo1[i]->currentText();
    }
    m_state.FilterNewPar = par.join(u'|');
    m_state.FilterNewStr = str.join(u'|');
    m_state.FilterUse = sum > 0 ? 1 : 0;
    // The horizon's position goes to the settings store and not to FilterMemory; load() reads it
    // back under the same key, with "0" as the default.
    sys::SettingsStore().setValue(settingsSection(), QStringLiteral("Combo2ind"),
                                  QString::number(qMax(0, Combo2->currentIndex())));
    accept();
}

void frmFilterNew::resetAll() {
    for (QComboBox* c : Combo1)
        c->setCurrentIndex(0);
    // Clearing the switches from code does not run their click handlers, so the pickers and Combo2
    // are disabled explicitly.
    for (QCheckBox* c : {Check2, Check3, Check4, Check5})
        c->setChecked(false);
    for (QDateEdit* p : {DTPicker1, DTPicker2, DTPicker3})
        p->setEnabled(false);
    Combo2->setEnabled(false);
    Text2->clear();
    // The remembered switches and positions are cleared at once; the query
    // changes only with "Применить".
    m_memory.Check5 = m_memory.Check6 = m_memory.Check7 = m_memory.Check8 = false;
    for (int i = 0; i < 3; ++i)
        m_memory.Text24[static_cast<size_t>(i)] = QStringLiteral("0");
    m_memory.Text24[3].clear();
}

// Returns whether the filter was applied. A cancelled window leads to no rebuild and leaves the
// stored query as it was.
bool frmFilterNew::OpenFilter(const db::Database& database, MainState& state, FilterMemory& memory,
                              MainHooks& hooks, const std::function<void(int)>& setStatusList,
                              QWidget* parent) {
    // The card is dealt with before the window opens, since applying a filter rebuilds the list.
    core::AskSaveCard(state, hooks);
    const bool wasFilling = state.Filling;
    {
        // The inner block destroys the window before the list is rebuilt; what is needed from it
        // has by then been written to state and memory.
        frmFilterNew window(database, state, memory, parent);
        window.exec();
    }
    if (state.Refill && setStatusList) {
        // The status list follows quietly; the list is rebuilt once, below.
        state.Filling = true;
        setStatusList(state.FilterShowNew);
        // Put back to its earlier value rather than to false, so a filling already under way in
        // the caller keeps its flag.
        state.Filling = wasFilling;
    }
    if (state.Refill)
        hooks.FillList();
    return state.Refill;
}

} // namespace athletes
