/*
 * Shows the dialog that asks for a period and filters and starts the payment register with them.
 * The constructor creates the controls, then Form_Load fills the lists and checks the first
 * option, whose signal runs SetPeriod. From then on the option buttons drive the four period
 * lists, and period() reads the answer back from those lists, not from the options. ToExcel
 * collects the choices into a request at the moment of the click and lets the register's progress
 * move the bar.
 */
#include "payments/documents/frmPaymentsReg.h"

#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "payments/FilterLists.h"
#include "payments/HandlerGuard.h"
#include "payments/PaymentMonth.h"
#include "payments/documents/PaymentRegister.h"
#include "platform/system/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace payments {
namespace {

constexpr int kFirstYearBack = 9; // the year lists: this year - 9 to this year + 1

QComboBox* list(const QString& name, QWidget* parent, double points = 0) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    if (points > 0) {
        QFont f = c->font();
        f.setPointSizeF(points);
        c->setFont(f);
    }
    return c;
}

} // namespace

// The order matters: Form_Load fills what buildControls creates, and the size is taken last
// because sizeHint() depends on what the lists hold.
frmPaymentsReg::frmPaymentsReg(Context context, QWidget* parent) : QDialog(parent), m_ctx(context) {
    setObjectName(QStringLiteral("frmPaymentsReg"));
    setWindowTitle(QStringLiteral("Ведомость оплат за период"));
    core::FixedWindow::setFlags(this);
    setFont(QFont(QStringLiteral("Arial Unicode MS"), 8));
    buildControls();
    Form_Load();
    // About 350 by 320 pixels, or what the fonts of the machine need.
    setFixedSize(std::max(350, sizeHint().width()), std::max(320, sizeHint().height()));
}

// exec() returns when the dialog is closed, so the database and the state in the context need to
// live only as long as this call.
void frmPaymentsReg::showModal(Context context, QWidget* parent) {
    frmPaymentsReg dialog(context, parent);
    dialog.exec();
}

void frmPaymentsReg::buildControls() {
    auto* layout = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Сформировать ведомость за период:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* period = new QVBoxLayout(Frame1);
    // The "С:" and "По:" lists side by side; the month names take the room.
    auto* months = new QHBoxLayout;
    months->setSpacing(3);
    // Fills one pair of lists, the month at 0 and the year at 1. The name carries a %1 for the
    // index, so the first pair is named "Combo1(0)" and "Combo1(1)". Only the month gets a stretch
    // factor.
    const auto pair = [&](const QString& caption, std::array<QComboBox*, 2>& lists, const QString& name) {
        months->addWidget(new QLabel(caption, Frame1));
        for (int i = 0; i < 2; ++i) {
            lists[static_cast<size_t>(i)] = list(name.arg(i), Frame1);
            lists[static_cast<size_t>(i)]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            months->addWidget(lists[static_cast<size_t>(i)], i == 0 ? 1 : 0);
        }
    };
    pair(QStringLiteral("С:"), Combo1, QStringLiteral("Combo1(%1)"));
    months->addSpacing(6);
    pair(QStringLiteral("По:"), Combo2, QStringLiteral("Combo2(%1)"));
    period->addLayout(months);
    const char* const options[] = {"Текущий учебный год (сентябрь - май)",
                                   "Текущий календарный год (январь - декабрь)", "Произвольный период"};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(options[i]), Frame1);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        Option1[static_cast<size_t>(i)] = option;
        period->addWidget(option);
    }
    layout->addWidget(Frame1);

    Frame2 = new QGroupBox(QStringLiteral("Настройки"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* settings = new QGridLayout(Frame2);
    const char* const labels[] = {"Группа:", "Тренер:", "База:"};
    for (int i = 0; i < 3; ++i) {
        settings->addWidget(new QLabel(QString::fromUtf8(labels[i]), Frame2), i, 0);
        Combo3[static_cast<size_t>(i)] = list(QStringLiteral("Combo3(%1)").arg(i), Frame2, 9);
        settings->addWidget(Combo3[static_cast<size_t>(i)], i, 1);
    }
    Check1 = new QCheckBox(QStringLiteral("Только действующие"), Frame2);
    Check1->setObjectName(QStringLiteral("Check1"));
    settings->addWidget(Check1, 3, 0, 1, 2);
    settings->setColumnStretch(1, 1);
    layout->addWidget(Frame2);

    Frame3 = new QGroupBox(QStringLiteral("Прогресс"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* progress = new QVBoxLayout(Frame3);
    ProgressBar1 = new QProgressBar(Frame3);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    progress->addWidget(ProgressBar1);
    layout->addWidget(Frame3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* const captions[] = {"ОК", "Отмена"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[static_cast<size_t>(i)] = b;
        buttons->addWidget(b);
    }
    Command1[0]->setDefault(true); // Enter; Escape closes the dialog as "Отмена" does
    layout->addLayout(buttons);

    connect(Command1[0], &QPushButton::clicked, this, &frmPaymentsReg::ToExcel);
    connect(Command1[1], &QPushButton::clicked, this, &QDialog::reject);
    // Changing the option toggles two buttons, the old one off and the new one on; only the second
    // may set the period. The connection must exist before Form_Load checks the first option, or
    // the lists would start without a preset.
    for (QRadioButton* option : Option1)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetPeriod();
        });
}

void frmPaymentsReg::Form_Load() {
    const QDate today = sys::Clock::today();
    // The position in these lists serves as the month index in SetPeriod and period(), so nothing
    // may be put before the names.
    for (auto* months : {Combo1[0], Combo2[0]})
        months->addItems(PaymentMonth::names());
    // Eleven years: in 2024 the lists run from 2015 to 2025.
    for (auto* years : {Combo1[1], Combo2[1]})
        for (int y = today.year() - kFirstYearBack; y <= today.year() + 1; ++y)
            years->addItem(QString::number(y));
    // The school year is the period at first (its option's toggle sets it).
    Option1[0]->setChecked(true);

    // The filter lists are built as the month table builds them, so that a
    // position means the same choice in both windows.
    HandlerGuard::run([this] {
        // The three reads share one guard: when one fails, its list and those after it stay empty
        // until the loop below gives them their single entry.
        Combo3[0]->addItems(FilterLists::groups(m_ctx.database, m_ctx.state.SectionKEY));
        Combo3[1]->addItems(FilterLists::coaches(m_ctx.database, m_ctx.state.SectionKEY));
        Combo3[2]->addItems(FilterLists::bases(m_ctx.database));
    });
    // A list that could not be read offers "Все" alone.
    for (QComboBox* c : Combo3)
        if (c->count() == 0)
            c->addItem(FilterLists::all());
    const int positions[] = {m_ctx.group, m_ctx.coach, m_ctx.base};
    // A position outside its list falls back to 0, the unfiltered entry: with 3 entries, position
    // 3 or -1 shows the first.
    for (size_t i = 0; i < 3; ++i)
        Combo3[i]->setCurrentIndex(positions[i] >= 0 && positions[i] < Combo3[i]->count() ? positions[i] : 0);
    Check1->setChecked(m_ctx.onlyActive);
    ProgressBar1->setValue(0);
}

// A text the list does not hold leaves the current choice as it is.
void frmPaymentsReg::setList(QComboBox* list, const QString& text) {
    const int index = list->findText(text);
    if (index >= 0)
        list->setCurrentIndex(index);
}

void frmPaymentsReg::SetPeriod() {
    // The option's index is cast to the kind, so the buttons and the enumeration must keep the
    // same order. When neither of the last two is checked, the first is meant.
    const auto kind = static_cast<PaymentPeriod::Kind>(Option1[1]->isChecked()   ? 1
                                                       : Option1[2]->isChecked() ? 2
                                                                                 : 0);
    const std::optional<PaymentPeriod> preset = PaymentPeriod::preset(kind, sys::Clock::today());
    // Without a preset the lists keep what they show, so the free period starts from the one
    // chosen before.
    if (preset) {
        Combo1[0]->setCurrentIndex(preset->first.monthIndex);
        setList(Combo1[1], QString::number(preset->first.year));
        Combo2[0]->setCurrentIndex(preset->last.monthIndex);
        setList(Combo2[1], QString::number(preset->last.year));
    }
    // The presets lock the lists; the free period opens them.
    for (QComboBox* c : {Combo1[0], Combo1[1], Combo2[0], Combo2[1]})
        c->setEnabled(!preset);
}

// Reads the lists as they stand and checks nothing: a last month before the first comes back as it
// was chosen.
PaymentPeriod frmPaymentsReg::period() const {
    return {{Combo1[0]->currentIndex(), Combo1[1]->currentText().toInt()},
            {Combo2[0]->currentIndex(), Combo2[1]->currentText().toInt()}};
}

void frmPaymentsReg::ToExcel() {
    const auto choice = [](const QComboBox* list) {
        // Position 0 is the entry that filters nothing, so the position decides and not the text.
        return PaymentRegister::Choice{list->currentText(), list->currentIndex() > 0};
    };
    PaymentRegister::Request request;
    request.sectionKey = m_ctx.state.SectionKEY;
    request.sectionName = m_ctx.state.SectionNAME;
    request.period = period();
    request.group = choice(Combo3[0]);
    request.coach = choice(Combo3[1]);
    request.base = choice(Combo3[2]);
    request.onlyActive = Check1->isChecked();
    PaymentRegister::Progress progress;
    // A QProgressBar whose minimum and maximum are both 0 turns into a busy indicator, so the
    // maximum is at least 1.
    progress.setMax = [this](int max) { ProgressBar1->setMaximum(std::max(max, 1)); };
    progress.setValue = [this](int value) { ProgressBar1->setValue(value); };
    PaymentRegister::run(m_ctx.database, request, progress);
}

} // namespace payments
