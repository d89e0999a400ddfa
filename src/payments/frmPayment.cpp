/*
 * Edits one payment at a time, in two modes told apart by cardAdd(). In card mode the user picks a
 * month and loadCardMonth looks up its row; otherwise the rows come from the caller's list and
 * Move walks through it. Both ways fill m_row and the boxes with m_loading raised, so that filling
 * does not count as an edit. toAdd in the shared state then decides whether SavePayment creates a
 * row or changes one, and afterSave reports the result to the caller. Unsaved edits raise
 * m_changed, which leads to a question before moving on or closing.
 */
#include "payments/frmPayment.h"

#include "core/DateText.h"
#include "core/ElidingLabel.h"
#include "core/FixedWindow.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/StoredDateEdit.h"
#include "payments/ActivityPeriods.h"
#include "payments/AmountBox.h"
#include "payments/AmountInput.h"
#include "payments/AmountText.h"
#include "payments/DebtText.h"
#include "payments/HandlerGuard.h"
#include "payments/Money.h"
#include "payments/PaymentMonth.h"
#include "payments/PaymentRows.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace payments {
namespace {

QToolButton* button(const QString& name, const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setIconSize(QSize(16, 16));
    return b;
}

// A field of the athlete's: a name (the athlete, the group, the coach, the
// base) ends with "…" where the window has no room for it.
QLabel* field(const QString& name, QWidget* parent, bool holdsName = false) {
    auto* l = holdsName ? new core::ElidingLabel(QString(), parent) : new QLabel(parent);
    l->setObjectName(name);
    l->setMinimumWidth(90);
    QFont f = l->font();
    f.setPointSize(9);
    l->setFont(f);
    return l;
}

// A frame holding one widget.
QGroupBox* frame(const QString& caption, QWidget* inside, QWidget* parent) {
    auto* box = new QGroupBox(caption, parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(inside);
    return box;
}

// Reads a cell of the caller's row as an amount and writes it anew, so that the boxes show amounts
// from the list and from the database in the same form.
QString amountOfCell(const QString& cell) {
    return AmountText::of(AmountText::parse(cell));
}

} // namespace

frmPayment::frmPayment(const db::Database& database, MainState& state, MainHooks& hooks,
                       PaymentCaller& caller, QWidget* parent)
    : QDialog(parent), m_db(database), m_state(state), m_hooks(hooks), m_caller(caller) {
    setObjectName(QStringLiteral("frmPayment"));
    setWindowTitle(QStringLiteral("Оплата"));
    core::FixedWindow::setFlags(this);
    setFont(QFont(QStringLiteral("Arial Unicode MS"), 8));
    buildControls();
    // The first load runs inside the guard like the button handlers, so a failed read also lowers
    // m_loading again. In card mode the month's loader refreshes the buttons itself.
    guarded([this] {
        if (cardAdd()) {
            loadCardMonth();
        } else {
            updateButtons();
            LoadPayment();
        }
    });
}

void frmPayment::showModal(const db::Database& database, MainState& state, MainHooks& hooks,
                           PaymentCaller& caller, QWidget* parent) {
    frmPayment w(database, state, hooks, caller, parent);
    w.exec();
}

void frmPayment::buildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* bar = new QHBoxLayout;
    cmdExit = button(QStringLiteral("cmdExit"), core::MenuPictures::image1(3), QStringLiteral("Выход"), this);
    cmdSave =
        button(QStringLiteral("cmdSave"), core::MenuPictures::image1(2), QStringLiteral("Сохранить"), this);
    cmdFirst = button(QStringLiteral("cmdFirst"), style()->standardIcon(QStyle::SP_MediaSkipBackward),
                      QStringLiteral("Первый"), this);
    cmdPrevious = button(QStringLiteral("cmdPrevious"), style()->standardIcon(QStyle::SP_MediaSeekBackward),
                         QStringLiteral("Предыдущий"), this);
    lblPosition = new QLabel(this);
    lblPosition->setObjectName(QStringLiteral("lblPosition"));
    lblPosition->setAlignment(Qt::AlignCenter);
    lblPosition->setMinimumWidth(80);
    QFont bold = lblPosition->font();
    bold.setBold(true);
    lblPosition->setFont(bold);
    cmdNext = button(QStringLiteral("cmdNext"), style()->standardIcon(QStyle::SP_MediaSeekForward),
                     QStringLiteral("Следующий"), this);
    cmdLast = button(QStringLiteral("cmdLast"), style()->standardIcon(QStyle::SP_MediaSkipForward),
                     QStringLiteral("Последний"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdExit, cmdSave, cmdFirst, cmdPrevious, lblPosition,
                                                      cmdNext, cmdLast})
        bar->addWidget(w);
    bar->addStretch(1);
    layout->addLayout(bar);

    lblName = field(QStringLiteral("lblName"), this, true);
    layout->addWidget(frame(QStringLiteral("Спортсмен"), lblName, this));
    auto* where = new QHBoxLayout;
    lblGroup = field(QStringLiteral("lblGroup"), this, true);
    lblCoach = field(QStringLiteral("lblCoach"), this, true);
    lblBase = field(QStringLiteral("lblBase"), this, true);
    where->addWidget(frame(QStringLiteral("Группа"), lblGroup, this));
    where->addWidget(frame(QStringLiteral("Тренер"), lblCoach, this));
    where->addWidget(frame(QStringLiteral("База"), lblBase, this));
    layout->addLayout(where);
    auto* status = new QHBoxLayout;
    lblEnrolled = field(QStringLiteral("lblEnrolled"), this);
    lblExpelled = field(QStringLiteral("lblExpelled"), this);
    lblDebt = field(QStringLiteral("lblDebt"), this);
    status->addWidget(frame(QStringLiteral("Зачислен"), lblEnrolled, this));
    status->addWidget(frame(QStringLiteral("Отчислен"), lblExpelled, this));
    status->addWidget(frame(QStringLiteral("Долг"), lblDebt, this));
    layout->addLayout(status);

    auto* money = new QHBoxLayout;
    auto* pay = new QGroupBox(QStringLiteral("Оплата"), this);
    auto* payGrid = new QGridLayout(pay);
    txtCharged = new AmountBox(QStringLiteral("txtCharged"), pay);
    txtPaid = new AmountBox(QStringLiteral("txtPaid"), pay);
    cmdCopy = button(QStringLiteral("cmdCopy"), style()->standardIcon(QStyle::SP_ArrowRight),
                     QStringLiteral("Копировать из Начислено в Оплачено"), pay);
    // A stored date that reads as no date is shown as it is stored.
    dtpDate = new core::StoredDateEdit(pay);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    payGrid->addWidget(new QLabel(QStringLiteral("Начислено"), pay), 0, 0);
    payGrid->addWidget(new QLabel(QStringLiteral("Оплачено"), pay), 0, 2);
    payGrid->addWidget(new QLabel(QStringLiteral("Дата оплаты"), pay), 0, 3);
    payGrid->addWidget(txtCharged, 1, 0);
    payGrid->addWidget(cmdCopy, 1, 1);
    payGrid->addWidget(txtPaid, 1, 2);
    payGrid->addWidget(dtpDate, 1, 3);
    money->addWidget(pay);
    auto* period = new QGroupBox(QStringLiteral("За период"), this);
    auto* periodGrid = new QGridLayout(period);
    lblMonth = field(QStringLiteral("lblMonth"), period);
    lblYear = field(QStringLiteral("lblYear"), period);
    lblYear->setMinimumWidth(40);
    cboMonth = new QComboBox(period);
    cboMonth->setObjectName(QStringLiteral("cboMonth"));
    cboMonth->addItems(PaymentMonth::names());
    cboYear = new QComboBox(period);
    cboYear->setObjectName(QStringLiteral("cboYear"));
    const QDate today = sys::Clock::today();
    for (int y = today.year() - 9; y <= today.year() + 1; ++y)
        cboYear->addItem(QString::number(y));
    periodGrid->addWidget(new QLabel(QStringLiteral("Месяц"), period), 0, 0);
    periodGrid->addWidget(new QLabel(QStringLiteral("Год"), period), 0, 1);
    periodGrid->addWidget(lblMonth, 1, 0);
    periodGrid->addWidget(lblYear, 1, 1);
    // The lists share the grid cells of the two labels above; cardAdd() decides which pair is
    // visible.
    periodGrid->addWidget(cboMonth, 1, 0);
    periodGrid->addWidget(cboYear, 1, 1);
    const bool choose = cardAdd();
    lblMonth->setVisible(!choose);
    lblYear->setVisible(!choose);
    cboMonth->setVisible(choose);
    cboYear->setVisible(choose);
    if (choose) {
        // These choices are made before the lists are connected below, so they do not start a
        // load; the constructor runs the first one.
        cboMonth->setCurrentIndex(today.month() - 1);
        cboYear->setCurrentText(QString::number(today.year()));
    }
    money->addWidget(period);
    layout->addLayout(money);

    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    txtNote->setFixedHeight(60);
    layout->addWidget(frame(QStringLiteral("Примечания"), txtNote, this));

    connect(cmdExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(cmdSave, &QToolButton::clicked, this, [this] { guarded([this] { SavePayment(); }); });
    const std::pair<QToolButton*, Step> moves[] = {
        {cmdFirst, Step::First}, {cmdPrevious, Step::Previous}, {cmdNext, Step::Next}, {cmdLast, Step::Last}};
    for (const auto& [b, step] : moves)
        connect(b, &QToolButton::clicked, this, [this, s = step] { guarded([this, s] { Move(s); }); });
    connect(cmdCopy, &QToolButton::clicked, this, [this] {
        // setText() does not emit textEdited, so the copy has to be marked as a change by hand.
        txtPaid->setText(txtCharged->text());
        setChanged();
    });
    // textEdited comes only from the user's input, while textChanged of the note also comes when a
    // row is loaded; setChanged tells the two apart by m_loading.
    connect(txtCharged, &QLineEdit::textEdited, this, &frmPayment::setChanged);
    connect(txtPaid, &QLineEdit::textEdited, this, &frmPayment::setChanged);
    connect(txtNote, &QPlainTextEdit::textChanged, this, &frmPayment::setChanged);
    connect(dtpDate, &QDateEdit::dateChanged, this, [this] {
        // Setting the picker from code emits this signal too; a date set while a row is loading
        // must not drop the text kept in m_keptDate.
        if (m_loading)
            return;
        // The user's own date is stored from now on, in the program's form.
        m_keptDate.reset();
        m_changed = true;
    });
    connect(cboMonth, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { cardPeriodChanged(); }); });
    connect(cboYear, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { cardPeriodChanged(); }); });
}

// The mode is read from the shared state at each call, so CallPayFrom must be set before the
// dialog is created and stay the same while it is open.
bool frmPayment::cardAdd() const {
    return m_state.CallPayFrom == QLatin1String("frmMainTAB");
}

void frmPayment::guarded(const std::function<void()>& action) {
    // A loader that fails midway has left m_loading raised. Without this reset later edits would
    // not be counted, and closing would drop them without a question.
    if (!HandlerGuard::run(action))
        m_loading = false;
}

void frmPayment::setChanged() {
    if (!m_loading)
        m_changed = true;
}

// Call it with m_loading raised: the kept text is set before the picker, and the picker's signal
// would clear it again. A blank stored text falls back to the caller's default date, and to today
// when that is no date.
void frmPayment::setDate(const QString& stored) {
    m_keptDate.reset();
    if (!stored.trimmed().isEmpty()) {
        // Read as every stored date is read (an older file wrote "2024-03-05"),
        // and written back as it stands while the user leaves it alone.
        m_keptDate = stored;
        const QDate date = core::DateText::fromStored(stored);
        if (date.isValid())
            dtpDate->setDate(date);
        else
            dtpDate->showBlank(stored);
        return;
    }
    QDate date = core::DateText::fromDisplay(m_caller.defaultDate());
    if (!date.isValid())
        date = sys::Clock::today();
    dtpDate->setDate(date);
}

// A row whose date was "2024-03-05" and was not touched is stored with the same text again; after
// an edit the picker's date is used in display form.
QString frmPayment::dateText() const {
    return m_keptDate ? *m_keptDate : core::DateText::toDisplay(dtpDate->date());
}

QDate frmPayment::shownDay() const {
    return dtpDate->shownDate().value_or(sys::Clock::today());
}

// The period of the row on display, taken from m_row and not from the month and year lists, which
// may already show the next choice.
int frmPayment::rowPeriod() const {
    return PaymentMonth::period(m_row.year.toInt(), PaymentMonth::indexOf(m_row.month));
}

void frmPayment::updateButtons() {
    const int n = m_caller.count();
    const int current = m_caller.current();
    // No current row or an empty list turns all four off. On the last of 5 rows, current is 4:
    // First and Previous work, Next and Last do not.
    const bool list = !cardAdd() && n > 0 && current >= 0;
    cmdFirst->setEnabled(list && current > 0);
    cmdPrevious->setEnabled(list && current > 0);
    cmdNext->setEnabled(list && current < n - 1);
    cmdLast->setEnabled(list && current < n - 1);
}

void frmPayment::MakeLabel() {
    if (cardAdd()) {
        lblPosition->clear();
        return;
    }
    // The caller counts from 0 and the label from 1: row 0 of 12 reads "1 из 12".
    lblPosition->setText(QStringLiteral("%1 из %2").arg(m_caller.current() + 1).arg(m_caller.count()));
}

void frmPayment::showRow() {
    lblName->setText(m_row.name);
    lblGroup->setText(m_row.group);
    lblCoach->setText(m_row.coach);
    lblBase->setText(m_row.base);
    lblEnrolled->setText(m_row.enrolled);
    lblExpelled->setText(m_row.expelled);
    lblDebt->setText(m_row.debt);
    lblMonth->setText(m_row.month);
    lblYear->setText(m_row.year);
}

// Shows the caller's current row. toAdd must be settled before the call, since it decides whether
// the date, the paid amount and the note are taken from the row; the charged amount is taken in
// both cases.
void frmPayment::LoadPayment() {
    if (cardAdd()) {
        loadCardMonth();
        return;
    }
    m_loading = true;
    const int current = m_caller.current();
    m_row = current >= 0 ? m_caller.row(current) : PaymentCaller::Row{};
    showRow();
    // A new row of the month table starts with the table's date and nothing paid.
    const bool adding = m_state.toAdd;
    setDate(adding ? QString() : m_row.date);
    txtCharged->setText(amountOfCell(m_row.charged));
    txtPaid->setText(adding ? QString() : amountOfCell(m_row.paid));
    txtNote->setPlainText(adding ? QString() : m_row.note);
    m_changed = false;
    m_loading = false;
    MakeLabel();
}

// Loads the month chosen in the lists for the athlete in GirlKey. It starts from an empty m_row,
// so nothing of the month shown before survives there, and it decides between adding and editing
// by whether a row is found.
void frmPayment::loadCardMonth() {
    m_loading = true;
    const QString key = m_state.GirlKey;
    const int monthIndex = cboMonth->currentIndex();
    const int year = cboYear->currentText().toInt();
    m_row = {};
    m_row.girlKey = key;
    m_row.month = PaymentMonth::name(monthIndex);
    m_row.year = QString::number(year);
    const auto girl =
        m_db.queryOne(QStringLiteral("SELECT GIRL_NAME, GIRL_GROUP, GIRL_COACH, GIRL_BASE FROM GIRLS "
                                     "WHERE GIRL_KEY = ? ORDER BY ID LIMIT 1"),
                      {key});
    // The database values are kept next to their texts because AddPayment passes them on as read,
    // where a null differs from an empty text.
    m_cardGroup = girl ? girl->at(1) : db::Value();
    m_cardCoach = girl ? girl->at(2) : db::Value();
    m_cardBase = girl ? girl->at(3) : db::Value();
    m_row.name = girl ? girl->at(0).toString() : QString();
    m_row.group = m_cardGroup.toString();
    m_row.coach = m_cardCoach.toString();
    m_row.base = m_cardBase.toString();

    // The month's row when the athlete has one; otherwise the dialog starts empty.
    const auto existing = PaymentRows(m_db).find(key, monthIndex, year);
    const auto stored =
        existing
            ? m_db.queryOne(QStringLiteral("SELECT PAYMENT_DATE, PAYMENT_SUM, PAYMENT_TOPAY, PAYMENT_NOTE "
                                           "FROM PAYMENTS") +
                                PaymentRows::byKey(),
                            {*existing})
            : std::nullopt;
    // A month without a row makes the next save an insert, a month with one an update of the row
    // in PaymentKey.
    m_state.toAdd = !stored;
    if (stored) {
        m_state.PaymentKey = *existing;
        m_row.payKey = *existing;
        setDate(stored->at(0).toString());
        txtPaid->setText(AmountText::of(Money::fromStored(stored->at(1))));
        txtCharged->setText(AmountText::of(Money::fromStored(stored->at(2))));
        txtNote->setPlainText(stored->at(3).toString());
    } else {
        m_keptDate.reset();
        dtpDate->setDate(sys::Clock::today());
        txtPaid->clear();
        txtCharged->clear();
        txtNote->clear();
    }
    const ActivityPeriods periods = ActivityPeriods::load(m_db, key);
    // The enrolment texts depend on the date in the picker, so they come after the date is set.
    m_row.enrolled = periods.enrolledText(shownDay());
    m_row.expelled = periods.expelledText(shownDay());
    m_row.debt = DebtText::forAthlete(m_db, key, rowPeriod());
    showRow();
    updateButtons();
    m_changed = false;
    m_loading = false;
    MakeLabel();
}

// Runs after a list has changed, while m_row still holds the month shown before. A save made from
// the question therefore goes to the old month: going from March to April with unsaved edits
// stores them under March, and only then is April loaded.
void frmPayment::cardPeriodChanged() {
    if (m_loading || !cardAdd())
        return;
    if (m_changed && !askSave()) {
        // The user stays on the month shown.
        m_loading = true;
        cboMonth->setCurrentIndex(PaymentMonth::indexOf(m_row.month));
        cboYear->setCurrentText(m_row.year);
        m_loading = false;
        return;
    }
    loadCardMonth();
}

// Returns the paid amount first and the charged one second. One unreadable box refuses both, so a
// save does not store half of the input.
std::optional<std::pair<qint64, qint64>> frmPayment::amounts() const {
    const auto paid = AmountText::parse(txtPaid->text());
    const auto charged = AmountText::parse(txtCharged->text());
    if (!paid || !charged) {
        ui::prompt().msgBox(AmountInput::refusal(), ui::Buttons::Ok, ui::Icon::Warning);
        return std::nullopt;
    }
    return std::make_pair(*paid, *charged);
}

// True means the row is stored; askSave passes this on, so a refused save also stops the move that
// asked for it.
bool frmPayment::SavePayment() {
    return m_state.toAdd ? AddPayment() : EditPayment();
}

bool frmPayment::EditPayment() {
    const auto a = amounts();
    if (!a)
        return false;
    const PaymentRows records(m_db);
    const QString key = m_state.PaymentKey;
    // A row that is gone is not created again: m_changed stays as it was and the input stays in
    // the boxes.
    if (!records.store(key, dateText(), a->first, a->second, txtNote->toPlainText())) {
        ui::prompt().msgBox(QStringLiteral("Запись об оплате не найдена: возможно, она удалена."),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    afterSave(key, records.parentOf(key).value_or(m_row.girlKey), a->first, a->second, cardAdd());
    return true;
}

bool frmPayment::AddPayment() {
    const auto a = amounts();
    if (!a)
        return false;
    PaymentRows::NewRow row;
    row.girlKey = cardAdd() ? m_state.GirlKey : m_row.girlKey;
    row.girlName = m_row.name;
    row.section = m_state.SectionKEY;
    row.monthIndex = PaymentMonth::indexOf(m_row.month);
    row.year = m_row.year.toInt();
    row.date = dateText();
    row.paid = a->first;
    row.charged = a->second;
    row.note = txtNote->toPlainText();
    row.base = cardAdd() ? m_cardBase : db::Value(m_row.base);
    row.group = cardAdd() ? m_cardGroup : db::Value(m_row.group);
    row.coach = cardAdd() ? m_cardCoach : db::Value(m_row.coach);
    const QString key = PaymentRows(m_db).create(row);
    // The dialog goes on in edit mode on the new row.
    m_state.PaymentKey = key;
    // Without this a second save would create a second row for the same month.
    m_state.toAdd = false;
    m_row.payKey = key;
    afterSave(key, row.girlKey, a->first, a->second, true);
    return true;
}

void frmPayment::afterSave(const QString& key, const QString& girlKey, qint64 paid, qint64 charged,
                           bool added) {
    // Computed after the write, so that the debt takes in the amounts just stored.
    const QString debt = DebtText::forAthlete(m_db, girlKey, rowPeriod());
    m_row.debt = debt;
    lblDebt->setText(debt);
    m_changed = false;
    m_caller.saved({key, girlKey, dateText(), paid, charged, txtNote->toPlainText(), debt, added});
    // Count and position are read from the caller again, which has just been told of the row and
    // may have changed its list.
    updateButtons();
    MakeLabel();
}

// True means the caller may go on: saved, or the edits given up. Cancel and a refused save return
// false. After "No" the boxes still hold the edits, so the caller has to load a row next, as Move
// and cardPeriodChanged do.
bool frmPayment::askSave() {
    const ui::Answer answer = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                  ui::Buttons::YesNoCancel, ui::Icon::Question);
    if (answer == ui::Answer::Cancel)
        return false;
    if (answer == ui::Answer::Yes)
        return SavePayment();
    m_changed = false;
    return true;
}

void frmPayment::Move(Step step) {
    const int n = m_caller.count();
    if (cardAdd() || n == 0)
        return;
    if (m_changed && !askSave())
        return;
    // Taken now, since LoadPayment overwrites the picker. After 5 March is chosen, a next row with
    // nothing paid shows 5 March, and one with 500 paid keeps its own date.
    const std::optional<QDate> remembered = dtpDate->shownDate();
    const int current = m_caller.current();
    int target = 0;
    switch (step) {
    case Step::First:
        target = 0;
        break;
    case Step::Previous:
        target = current - 1;
        break;
    case Step::Next:
        target = current + 1;
        break;
    case Step::Last:
        target = n - 1;
        break;
    }
    // Previous on row 0 gives -1 and Next on the last row gives n; both are brought back to the
    // row at that end.
    target = std::clamp(target, 0, n - 1);
    // The caller must be on the new row before LoadPayment, which asks it for the current one.
    m_caller.select(target);
    updateButtons();
    const PaymentCaller::Row next = m_caller.row(target);
    const bool table = m_caller.callName() == QLatin1String("frmPaymentsAll");
    // In frmPaymentsAll an empty key marks a row with no payment stored yet, and the next save
    // creates it.
    m_state.toAdd = table && next.payKey.isEmpty();
    if (!m_state.toAdd)
        m_state.PaymentKey = next.payKey;
    LoadPayment();
    // A date chosen once carries over while the user walks through unpaid
    // rows, and is what a save of such a row stores.
    if (AmountText::parse(txtPaid->text()).value_or(0) == 0 && remembered &&
        dtpDate->shownDate() != remembered) {
        // With m_loading raised the carried date does not count as an edit, so moving on asks
        // nothing. The signal handler returns early for the same reason, and m_keptDate has to be
        // cleared here, or dateText() would still give the row's old text.
        m_loading = true;
        dtpDate->setDate(*remembered);
        m_keptDate.reset();
        m_loading = false;
    }
}

// The exit button, Escape and the window's close button all come here through reject(). Returning
// without calling the base class keeps the dialog open; "No" falls through and closes with the
// edits dropped.
void frmPayment::done(int result) {
    if (m_changed) {
        const ui::Answer answer = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                      ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes) {
            // Saved, and the dialog stays open; closing again closes it.
            guarded([this] { SavePayment(); });
            return;
        }
    }
    QDialog::done(result);
}

} // namespace payments
