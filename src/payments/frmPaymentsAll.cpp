/*
 * Shows one month's payments of the current section as a table and lets the user edit, delete or
 * bulk-change them. The month, year and filter lists drive it: a change first works out the
 * default payment date, then reloads the table with that date, then refreshes the status bar. Bulk
 * operations work on a copy of the table's rows, which is put back into the table if they succeed,
 * after which the athlete card is refreshed through the hooks. The flag m_suppress turns date
 * calculation and loading into no-ops while several controls are set together. Closing saves the
 * settings and cleans up once.
 */
#include "payments/frmPaymentsAll.h"

#include "core/ElidingComboBox.h"
#include "core/ElidingLabel.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/WindowRoom.h"
#include "payments/BulkOperations.h"
#include "payments/FilterLists.h"
#include "payments/HandlerGuard.h"
#include "payments/MaxDay.h"
#include "payments/MonthLoad.h"
#include "payments/MonthSummary.h"
#include "payments/MonthTableCaller.h"
#include "payments/MonthTableView.h"
#include "payments/PaymentDocuments.h"
#include "payments/PaymentMonth.h"
#include "payments/PaymentRows.h"
#include "payments/UpDown.h"
#include "payments/frmPayment.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace payments {
namespace {

constexpr int kFirstYearBack = 9; // the year list: this year - 9 to this year + 1

// The button shows a picture without text, so the tooltip is where its meaning is spelled out.
QToolButton* pictureButton(const QString& name, const QIcon& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

// A list of names (groups, coaches, bases) ends a name too long for it with
// "…" and shows it whole as its tooltip.
QComboBox* list(const QString& name, QWidget* parent, bool holdsNames = false) {
    auto* c = holdsNames ? new core::ElidingComboBox(parent) : new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    QFont f = c->font();
    f.setPointSizeF(9);
    c->setFont(f);
    return c;
}

QLabel* label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

frmPaymentsAll::frmPaymentsAll(Context context, QWidget* parent)
    : QDialog(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("frmPaymentsAll"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial Unicode MS"), 8));
    setSizeGripEnabled(true);
    core::WindowRoom::resize(this, QSize(MonthTableView::pixels(15495), MonthTableView::pixels(9285)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    // The menu has to be built before the toolbar: the toolbar's table copies the mnu... pointers,
    // and its buttons trigger those actions.
    layout->setMenuBar(buildMenu());
    buildToolbar();
    buildDateBox();
    auto* top = new QHBoxLayout;
    top->addWidget(Toolbar1);
    top->addStretch(1);
    top->addWidget(Picture1);
    layout->addLayout(top);
    buildMonthStrip();
    layout->addWidget(Picture20);

    Frame1 = new QGroupBox(QStringLiteral("Оплаты"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame = new QVBoxLayout(Frame1);
    ListView1 = new MonthTableView(Frame1);
    frame->addWidget(ListView1, 1);
    const char* const legends[3] = {
        "** Сумма общей задолженности (\"-\") или переплаты (\"+\") на конец периода",
        "* Дата приказа о зачислении в школу/отчисления из школы", "*** На дату оплаты"};
    // The index is not the order on screen: legend 1 is placed above legend 0. Legend 2 is created
    // but hidden and goes into no layout.
    for (int i = 0; i < 3; ++i)
        Label1[static_cast<size_t>(i)] =
            label(QStringLiteral("Label1(%1)").arg(i), QString::fromUtf8(legends[i]), Frame1);
    frame->addWidget(Label1[1]);
    frame->addWidget(Label1[0]);
    Label1[2]->hide();
    layout->addWidget(Frame1, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 0; i < 6; ++i) {
        // The filters' panels hold names; the period, the count and the sum are whole.
        const bool filter = i >= 1 && i <= 3;
        auto* panel = filter ? new core::ElidingLabel(QString(), StatusBar1) : new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        // The sixth panel has the stretch factor and takes the width the first five leave.
        StatusBar1->addWidget(panel, i == 5 ? 1 : 0);
        StatusPanels[static_cast<size_t>(i)] = panel;
    }
    layout->addWidget(StatusBar1);

    // Opening: the lists are filled and set under the suppression flag, so the
    // month is loaded once, at the end.
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setAutoRaise(m_ctx.toolbarFlat);
    setWindowTitle(QStringLiteral("Все оплаты ") + u'(' + m_ctx.state.SectionNAME + u')');
    m_suppress = true;
    // Run through HandlerGuard directly and not through guarded(), which would drop the
    // suppression flag on a failure, before the settings are read.
    HandlerGuard::run([this] { fillLists(); });
    readSettings();
    m_suppress = false;
    // Connected after the lists and settings are in place, so filling them calls no handler. The
    // flag must be down by now as well, because SetPayDate and LoadPayments return at once while
    // it is set.
    connectControls();
    core::LookStyle::apply(ListView1, m_ctx.look);
    guarded([this] {
        SetPayDate();
        LoadPayments();
    });
}

// exec() blocks until the dialog is closed, so the window can live on the stack and is destroyed
// on return.
void frmPaymentsAll::showModal(Context context, QWidget* parent) {
    frmPaymentsAll w(std::move(context), parent);
    w.exec();
}

// ---------------------------------------------------------------- building

QMenuBar* frmPaymentsAll::buildMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    mnuFile = bar->addMenu(QStringLiteral("Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // A negative picture number means an item without an icon.
    const auto item = [this](const char* name, const char* caption, int picture) {
        QAction* a = mnuFile->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        if (picture >= 0)
            a->setIcon(core::MenuPictures::image1(picture));
        return a;
    };
    const auto separator = [this](const char* name) {
        mnuFile->addSeparator()->setObjectName(QLatin1String(name));
    };
    // One item for both cases: mnuAddPayment_Click looks at the selected row's payment key and
    // opens the dialog for adding or for editing.
    mnuAddPayment = item("mnuAddPayment", "Добавить/изменить оплату", 29);
    mnuEditPayment = item("mnuEditPayment", "Изменить оплату", -1);
    mnuEditPayment->setVisible(false);
    mnuDelPayment = item("mnuDelPayment", "Удалить оплату", 35);
    separator("Sep1");
    mnuSetToPay = item("mnuSetToPay", "Перенести начисления из справочника групп", 11);
    mnuToPayToSum = item("mnuToPayToSum", "Перенести из \"К оплате\" в \"Оплачено\"", 39);
    separator("Sep3");
    mnuWord = item("mnuWord", "Отчет в Word", 4);
    mnuExcel = item("mnuExcel", "Выгрузить в Excel", 5);
    mnuExcelPer = item("mnuExcelPer", "Ведомость оплат за период (Excel)", 21);
    separator("Sep2");
    mnuExit = item("mnuExit", "Выход", 3);
    return bar;
}

void frmPaymentsAll::buildToolbar() {
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    struct Button {
        const char* key;
        const char* tip;
        int picture;
        QAction* same; // the menu item it does the same as, if any
    };
    // An entry without a key is a separator. An entry with a key but no menu action is wired to
    // ClearAll, so another button without a menu item would need its own branch in the loop below.
    const Button buttons[] = {
        {"tlbExit", "Выход", 3, mnuExit},
        {nullptr, nullptr, 0, nullptr},
        {"tlbWord", "Отчет в Word", 4, mnuWord},
        {"tlbExcel", "Выгрузить в Excel", 5, mnuExcel},
        {"tlbRep", "Ведомость оплат за период (Excel)", 21, mnuExcelPer},
        {nullptr, nullptr, 0, nullptr},
        {"tlbAddPay", "Добавить/изменить оплату", 29, mnuAddPayment},
        {"tlbDelPay", "Удалить олату", 35, mnuDelPayment},
        {nullptr, nullptr, 0, nullptr},
        {"tlbToPay", "Проставить начисления из настроек групп", 11, mnuSetToPay},
        {nullptr, nullptr, 0, nullptr},
        {"tlbCopyPay", "Перенести из \"К оплате\" в \"Оплачено\"", 39, mnuToPayToSum},
        {nullptr, nullptr, 0, nullptr},
        {"tlbDelAll", "Удалить все начисления и оплаты за месяц", 28, nullptr},
        {nullptr, nullptr, 0, nullptr},
    };
    for (const Button& b : buttons) {
        if (!b.key) {
            Toolbar1->addSeparator();
            continue;
        }
        QAction* a = Toolbar1->addAction(core::MenuPictures::image1(b.picture), QString());
        // The action and the button made for it carry the same object name, so a lookup by name
        // finds either type.
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        if (auto* button = qobject_cast<QToolButton*>(Toolbar1->widgetForAction(a)))
            button->setObjectName(QString::fromLatin1(b.key));
        // The button triggers the menu's action instead of calling the handler, so both ways go
        // through the one connection made in connectControls.
        if (b.same)
            connect(a, &QAction::triggered, b.same, &QAction::trigger);
        else
            connect(a, &QAction::triggered, this, [this] { guarded([this] { ClearAll(); }); });
    }
}

void frmPaymentsAll::buildDateBox() {
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* row = new QHBoxLayout(Picture1);
    row->setContentsMargins(0, 0, 0, 0);
    Label2[0] = label(QStringLiteral("Label2(0)"), QStringLiteral("Дата оплаты по умолчанию: "), Picture1);
    Text2 = new QLineEdit(QStringLiteral("1"), Picture1);
    Text2->setObjectName(QStringLiteral("Text2"));
    // The day is typed nowhere: UpDown1 holds it within 1 to 31, and this field just displays its
    // value.
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setFixedWidth(30);
    UpDown1 = new UpDown(QStringLiteral("UpDown1"), 1, 31, Picture1);
    Label2[1] = label(QStringLiteral("Label2(1)"), QStringLiteral("число"), Picture1);
    Combo2 = list(QStringLiteral("Combo2"), Picture1);
    // The order matters: the index (0 current, 1 previous, 2 next month) is what SetPayDate hands
    // to the calculation and what is stored as the "pMonth" setting.
    Combo2->addItems({QStringLiteral("текущего месяца"), QStringLiteral("предыдущего месяца"),
                      QStringLiteral("следующего месяца")});
    // More than a display: LoadPayments takes the payment date of its query from this label's
    // text, so SetPayDate must have run first.
    Label3 = label(QStringLiteral("Label3"), {}, Picture1);
    Label3->setFrameShape(QFrame::Box);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setMinimumWidth(90);
    QFont big = Label3->font();
    big.setPointSizeF(9.75);
    Label3->setFont(big);
    Command1 = pictureButton(QStringLiteral("Command1"), style()->standardIcon(QStyle::SP_DialogApplyButton),
                             QStringLiteral("Применить ко всем строкам"), Picture1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label2[0], Text2, UpDown1, Label2[1], Combo2, Label3, Command1})
        row->addWidget(w);
}

void frmPaymentsAll::buildMonthStrip() {
    Picture20 = new QWidget(this);
    Picture20->setObjectName(QStringLiteral("Picture20"));
    auto* row = new QHBoxLayout(Picture20);
    row->setContentsMargins(0, 0, 0, 0);
    Label39[0] = label(QStringLiteral("Label39(0)"), QStringLiteral("Месяц :"), Picture20);
    Command4[0] = pictureButton(QStringLiteral("Command4(0)"), style()->standardIcon(QStyle::SP_ArrowLeft),
                                QStringLiteral("Предыдущий месяц"), Picture20);
    Command4[1] = pictureButton(QStringLiteral("Command4(1)"), style()->standardIcon(QStyle::SP_ArrowRight),
                                QStringLiteral("Следующий месяц"), Picture20);
    Combo1[0] = list(QStringLiteral("Combo1(0)"), Picture20);
    Combo1[1] = list(QStringLiteral("Combo1(1)"), Picture20);
    Check1 = new QCheckBox(QStringLiteral("Только действующие (на дату оплаты)"), Picture20);
    Check1->setObjectName(QStringLiteral("Check1"));
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label39[0], Command4[0], Combo1[0], Combo1[1], Command4[1], Check1})
        row->addWidget(w);
    row->addStretch(1);

    Picture2 = new QWidget(Picture20);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* filters = new QHBoxLayout(Picture2);
    filters->setContentsMargins(0, 0, 0, 0);
    const char* const captions[] = {"Группа:", "Тренер:", "База:"};
    // Label39, Combo1 and Command2 share one numbering here: 2 is the group, 3 the coach, 4 the
    // base. Combo1 0 and 1 are the month and the year, hence captions[i - 2]. filterOf and
    // Command2_Click rely on the same numbers.
    for (int i = 2; i <= 4; ++i) {
        const auto n = static_cast<size_t>(i);
        Label39[n] =
            label(QStringLiteral("Label39(%1)").arg(i), QString::fromUtf8(captions[i - 2]), Picture2);
        Combo1[n] = list(QStringLiteral("Combo1(%1)").arg(i), Picture2, true);
        Combo1[n]->setMinimumWidth(120);
        Command2[n] = pictureButton(QStringLiteral("Command2(%1)").arg(i),
                                    style()->standardIcon(QStyle::SP_DialogResetButton),
                                    QStringLiteral("Сбросить фильтр"), Picture2);
        filters->addWidget(Label39[n]);
        filters->addWidget(Combo1[n]);
        filters->addWidget(Command2[n]);
    }
    row->addWidget(Picture2);
}

void frmPaymentsAll::connectControls() {
    // Covers the month, the year and the three filters. The date is worked out before the load
    // because it depends on the month and year and the load reads the result.
    for (int i = 0; i < 5; ++i)
        connect(Combo1[static_cast<size_t>(i)], &QComboBox::currentIndexChanged, this, [this] {
            guarded([this] {
                SetPayDate();
                LoadPayments();
            });
        });
    connect(Check1, &QCheckBox::toggled, this, [this] { guarded([this] { LoadPayments(); }); });
    // A new default day or month mode changes the date shown but does not reload the table. The
    // rows stay those of m_loadedPayDate until the next load, or until Command1 applies the date.
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { SetPayDate(); });
    connect(UpDown1, &UpDown::changed, this, [this](int value) {
        Text2->setText(QString::number(value));
        SetPayDate();
    });
    connect(Command1, &QToolButton::clicked, this, [this] { guarded([this] { Command1_Click(); }); });
    // These handlers, like those of the arrows below, need no guard of their own: they set a
    // list's index, and the load then runs in that list's guarded handler.
    for (int i = 2; i <= 4; ++i)
        connect(Command2[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Command2_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(Command4[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { Command4_Click(i); });

    connect(mnuAddPayment, &QAction::triggered, this, [this] { guarded([this] { mnuAddPayment_Click(); }); });
    connect(mnuDelPayment, &QAction::triggered, this, [this] { guarded([this] { DelPayment(); }); });
    connect(mnuSetToPay, &QAction::triggered, this, [this] { guarded([this] { FillToPay(); }); });
    connect(mnuToPayToSum, &QAction::triggered, this, [this] { guarded([this] { MoveAndSavePays(); }); });
    connect(mnuWord, &QAction::triggered, this, [this] { guarded([this] { ToWord(); }); });
    connect(mnuExcel, &QAction::triggered, this, [this] { guarded([this] { ToExcel(); }); });
    connect(mnuExcelPer, &QAction::triggered, this,
            [this] { guarded([this] { m_ctx.documents.PaymentsReg(*this); }); });
    // reject() ends in done(), so leaving through the menu saves the settings and cleans up just
    // like the close box.
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);

    // A double click and Enter go through the same action as the menu item, so the choice between
    // adding and editing is made in one place.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, mnuAddPayment, &QAction::trigger);
    connect(ListView1, &MonthTableView::enterReleased, mnuAddPayment, &QAction::trigger);
    connect(ListView1, &MonthTableView::rightReleased, this, [this](const QPoint& at) { mnuFile->exec(at); });
}

void frmPaymentsAll::fillLists() {
    Combo1[0]->addItems(PaymentMonth::names());
    const QDate today = sys::Clock::today();
    // Eleven years go in, in rising order. With 2024 as the current year the list runs from 2015
    // (index 0) to 2025 (index 10).
    for (int y = today.year() - kFirstYearBack; y <= today.year() + 1; ++y)
        Combo1[1]->addItem(QString::number(y));
    Combo1[0]->setCurrentIndex(today.month() - 1);
    // The last entry is next year, so the one before it is the current year: of 11 entries, index
    // 9. This must follow if the list's upper end is changed.
    Combo1[1]->setCurrentIndex(Combo1[1]->count() - 2);
    Combo2->setCurrentIndex(0);

    // The first entry of each filter list stands for "no filter": filterOf ignores index 0, and
    // the reset buttons return to it.
    Combo1[2]->addItems(FilterLists::groups(m_ctx.database, m_ctx.state.SectionKEY));
    Combo1[3]->addItems(FilterLists::coaches(m_ctx.database, m_ctx.state.SectionKEY));
    Combo1[4]->addItems(FilterLists::bases(m_ctx.database));
    for (int i = 2; i <= 4; ++i)
        Combo1[static_cast<size_t>(i)]->setCurrentIndex(0);
}

void frmPaymentsAll::readSettings() {
    Check1->setChecked(core::settings::readInt(QStringLiteral("CheckExist"), 0) != 0);
    UpDown1->setValue(core::settings::readInt(QStringLiteral("pDay"), 1));
    // Read back from UpDown1, so the field shows the value the control really holds. It is set by
    // hand because the control's changed signal is not connected yet at this point.
    Text2->setText(QString::number(UpDown1->value()));
    const int mode = core::settings::readInt(QStringLiteral("pMonth"), 0);
    // A stored mode outside 0 to 2 falls back to the current month; a stored 7, for example,
    // selects index 0.
    Combo2->setCurrentIndex(mode >= 0 && mode <= 2 ? mode : 0);
}

// Stores the default day and month mode. The "active only" check box is added when all is true, as
// on closing; applying the date to the rows passes false and leaves that setting as it was.
void frmPaymentsAll::writeSettings(bool all) const {
    if (all)
        core::settings::writeInt(QStringLiteral("CheckExist"), Check1->isChecked() ? 1 : 0);
    core::settings::writeInt(QStringLiteral("pDay"), static_cast<std::int16_t>(UpDown1->value()));
    core::settings::writeInt(QStringLiteral("pMonth"), static_cast<std::int16_t>(Combo2->currentIndex()));
}

// Wrapper for the handlers that may fail. When the action did not run through, the suppression
// flag is cleared, since a flag left standing would silently block every later date calculation
// and load.
void frmPaymentsAll::guarded(const std::function<void()>& action) {
    if (!HandlerGuard::run(action))
        m_suppress = false;
}

// ---------------------------------------------------------------- operations

int frmPaymentsAll::monthIndex() const {
    return Combo1[0]->currentIndex();
}

// Reads the number from the list's text, not from its index; an empty list gives 0.
int frmPaymentsAll::year() const {
    return Combo1[1]->currentText().toInt();
}

int frmPaymentsAll::MaxDay(int month, int year) {
    return payments::MaxDay::of(month, year);
}

// Works out the default payment date from the day, the month mode and the month shown, with the
// former date as a further input. The result is kept in four places that must agree: m_payDate,
// pDate, the shared state and Label3, from which the next load reads it.
void frmPaymentsAll::SetPayDate() {
    if (m_suppress)
        return;
    m_payDate = payments::SetPayDate::compute(UpDown1->value(), Combo2->currentIndex(), monthIndex(), year(),
                                              m_payDate);
    pDate = m_payDate.text();
    m_ctx.state.frmPaymentsAll.pDate = pDate;
    Label3->setText(pDate);
}

// Gives the chosen name of filter list 2, 3 or 4, or nothing when it does not restrict the load:
// index 0 is the unfiltered entry, and -1 means the list is empty or has no selection.
std::optional<QString> frmPaymentsAll::filterOf(int list) const {
    const QComboBox* c = Combo1[static_cast<size_t>(list)];
    if (c->currentIndex() <= 0)
        return std::nullopt;
    return c->currentText();
}

// Collects the query from the controls, fills the table, selects the first row and refreshes the
// status bar. It replaces what the table shows, so changes have to be stored before it is called.
void frmPaymentsAll::LoadPayments() {
    if (m_suppress)
        return;
    // Emptied before the query runs, so that a failing load does not leave the former month's rows
    // under the newly chosen month.
    ListView1->clear();
    MonthLoad::Query q;
    q.section = m_ctx.state.SectionKEY;
    q.monthIndex = monthIndex();
    q.year = year();
    q.payDate = Label3->text();
    // Remembered apart from pDate, which can move on without a reload. FillToPay needs the date
    // these rows were loaded with.
    m_loadedPayDate = q.payDate;
    q.group = filterOf(2);
    q.coach = filterOf(3);
    q.base = filterOf(4);
    q.onlyActive = Check1->isChecked();
    ListView1->setRows(MonthLoad::LoadPayments(m_ctx.database, q));
    ListView1->selectRow(0);
    MakeSb();
}

// Computes the panels from the rows in the table, not from the database, so it has to run after
// the rows were changed. Panel i of the result goes to status panel i.
void frmPaymentsAll::MakeSb() {
    MonthSummary::Shown shown{Combo1[0]->currentText(), Combo1[1]->currentText(), Combo1[2]->currentText(),
                              Combo1[3]->currentText(), Combo1[4]->currentText()};
    const auto panels = MonthSummary::panels(ListView1->rows(), shown, QLocale().decimalPoint());
    for (size_t i = 0; i < panels.size(); ++i)
        StatusPanels[i]->setText(panels[i]);
}

void frmPaymentsAll::ClearBase() {
    PaymentRows(m_ctx.database).ClearBase();
}

// Common frame of the bulk operations. The operation gets a copy of the rows and changes it; if it
// returns false, the table, the card and the status bar stay untouched.
void frmPaymentsAll::bulk(const std::function<bool(std::vector<MonthRow>&)>& operation) {
    std::vector<MonthRow> rows = ListView1->rows();
    if (!operation(rows))
        return;
    // Rows go back by position, so an operation must keep their order and must not add rows to the
    // vector.
    for (size_t i = 0; i < rows.size(); ++i)
        ListView1->setRow(static_cast<int>(i), rows[i]);
    // The card shows payments too, so it is refreshed after the table; the totals follow from the
    // rows just written back.
    m_ctx.hooks.FillPayment();
    MakeSb();
}

void frmPaymentsAll::MoveAndSavePays() {
    bulk([this](std::vector<MonthRow>& rows) {
        return BulkOperations(m_ctx.database, PaymentMonth::period(year(), monthIndex()))
            .MoveAndSavePays(rows);
    });
}

// Writes the current default date, pDate, into the rows; it may be newer than the date the table
// was loaded with. Command1_Click reloads afterwards.
void frmPaymentsAll::ChangeDates() {
    bulk([this](std::vector<MonthRow>& rows) {
        return BulkOperations(m_ctx.database, PaymentMonth::period(year(), monthIndex()))
            .ChangeDates(rows, pDate);
    });
}

void frmPaymentsAll::FillToPay() {
    BulkOperations::FeeCount count;
    // The counter is captured by reference, which holds because bulk calls the operation before it
    // returns.
    bulk([this, &count](std::vector<MonthRow>& rows) {
        return BulkOperations(m_ctx.database, PaymentMonth::period(year(), monthIndex()))
            .FillToPay(rows, m_ctx.state.SectionKEY, &count);
    });
    // The athletes the rule passed over are counted once the table shows the
    // charges; their marking is that of the date the month was loaded with.
    const QString notice = BulkOperations::passedOver(count, m_loadedPayDate);
    // An empty notice means there is nothing to tell the user, and no message appears.
    if (!notice.isEmpty())
        ui::prompt().msgBox(notice, ui::Buttons::Ok, ui::Icon::Information);
}

void frmPaymentsAll::ClearAll() {
    bulk([this](std::vector<MonthRow>& rows) {
        return BulkOperations(m_ctx.database, PaymentMonth::period(year(), monthIndex()))
            .ClearAll(rows, Combo1[0]->currentText(), Combo1[1]->currentText());
    });
}

void frmPaymentsAll::DelPayment() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    // With no row selected the index is -1 and the first row is taken; the check above has made
    // sure that there is one.
    const int index = qMax(0, ListView1->selectedRow());
    MonthRow row = ListView1->row(index);
    if (!BulkOperations(m_ctx.database, PaymentMonth::period(year(), monthIndex())).DelPayment(row))
        return;
    // The athlete's row stays in the table and is only replaced by its changed copy, so the
    // positions of the other rows do not shift.
    ListView1->setRow(index, row);
    m_ctx.hooks.FillPayment();
    MakeSb();
}

void frmPaymentsAll::mnuAddPayment_Click() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    // AddPayment and EditPayment work on the selected row, so one is selected before either is
    // called.
    if (ListView1->selectedRow() < 0)
        ListView1->selectRow(0);
    // An empty payment key means that the row has no stored payment yet, which leads to adding;
    // otherwise the payment with that key is opened for editing.
    if (ListView1->row(ListView1->selectedRow())[MonthRow::PayKey].isEmpty())
        AddPayment();
    else
        EditPayment();
}

// Needs a selected row, which mnuAddPayment_Click provides. The dialog gets its instructions
// through the shared state, so toAdd, PaymentKey and CallPayFrom must be set before it is opened.
void frmPaymentsAll::EditPayment() {
    MainState& s = m_ctx.state;
    s.toAdd = false;
    s.PaymentKey = ListView1->row(ListView1->selectedRow())[MonthRow::PayKey];
    s.CallPayFrom = QStringLiteral("frmPaymentsAll");
    // frmPayment keeps a reference to the caller, so this object has to outlive the dialog; it
    // does, as it lives until showModal has returned.
    MonthTableCaller caller(*this);
    frmPayment::showModal(m_ctx.database, s, m_ctx.hooks, caller, this);
}

void frmPaymentsAll::AddPayment() {
    MainState& s = m_ctx.state;
    s.toAdd = true;
    // Tells the dialog that it was opened from the month table and not from the card, where the
    // user picks the month in the dialog itself.
    s.CallPayFrom = QStringLiteral("frmPaymentsAll");
    MonthTableCaller caller(*this);
    frmPayment::showModal(m_ctx.database, s, m_ctx.hooks, caller, this);
}

void frmPaymentsAll::ToWord() {
    m_ctx.documents.ToWord(*this);
}

void frmPaymentsAll::ToExcel() {
    m_ctx.documents.ToExcel(*this);
}

// ---------------------------------------------------------------- events

void frmPaymentsAll::Command1_Click() {
    // The applied day and month mode are stored right away, without waiting for the window to
    // close.
    writeSettings(false);
    ChangeDates();
    // The reload is needed because the load depends on the payment date, for example when just the
    // athletes active on that date are shown. It follows even if ChangeDates changed nothing.
    LoadPayments();
}

// Returning to index 0 makes the list's own handler reload the table. If the filter is already at
// 0, no signal is sent and nothing is loaded.
void frmPaymentsAll::Command2_Click(int i) {
    Combo1[static_cast<size_t>(i)]->setCurrentIndex(0);
}

// Moves one month back (0) or forward (1). Within a year a change of the month list is enough, and
// its handler loads the table; at the ends of the year both lists have to change. At the first
// January and the last December of the year list nothing happens.
void frmPaymentsAll::Command4_Click(int i) {
    QComboBox* month = Combo1[0];
    QComboBox* years = Combo1[1];
    if (i == 0) {
        if (month->currentIndex() > 0) {
            month->setCurrentIndex(month->currentIndex() - 1);
            return;
        }
        if (years->currentIndex() <= 0)
            return;
        // From January 2024 back, the year goes to 2023 under the flag and the month then from 0
        // to 11, which triggers a single load of December 2023. Without the flag January 2023
        // would be loaded in between.
        m_suppress = true;
        years->setCurrentIndex(years->currentIndex() - 1);
        m_suppress = false;
        month->setCurrentIndex(11);
    } else {
        if (month->currentIndex() < 11) {
            month->setCurrentIndex(month->currentIndex() + 1);
            return;
        }
        if (years->currentIndex() >= years->count() - 1)
            return;
        // The same forwards: December 2024 becomes year 2025 without a load, then month 0 loads
        // January 2025.
        m_suppress = true;
        years->setCurrentIndex(years->currentIndex() + 1);
        m_suppress = false;
        month->setCurrentIndex(0);
    }
}

void frmPaymentsAll::keyPressEvent(QKeyEvent* event) {
    // The table has no cancel key: Esc must not close the month (and clean it
    // up) under the user's hands. The close box and "Выход" close it.
    if (event->matches(QKeySequence::Cancel)) {
        // Accepted, so the key is used up here and does not travel on to a parent widget.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPaymentsAll::done(int result) {
    // The flag is set before the work starts, so the settings and the cleanup are handled once,
    // however often done() is called.
    if (!m_closed) {
        m_closed = true;
        writeSettings(true);
        // The empty rows the loads created go; the card shows what the table changed.
        HandlerGuard::run([this] {
            // The cleanup comes before the refresh, so the card is filled from the payments that
            // remain. A failure in here is caught by the guard and the window still closes.
            ClearBase();
            m_ctx.hooks.FillPayment();
        });
    }
    QDialog::done(result);
}

} // namespace payments
