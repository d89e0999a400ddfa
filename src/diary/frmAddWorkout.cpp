/*
 * Builds the modal calendar dialog and hands its answer back through MainState, since showModal
 * drops the result of exec. The constructor settles the starting day; after that showDate mirrors
 * the selected day in the label. OK and activating a day both end in Command1_Click(0). The close
 * box and Escape bypass Command1_Click, so a caller has to set AddSuccess to False beforehand to
 * tell them from an earlier OK.
 */
#include "diary/frmAddWorkout.h"

#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "diary/DiaryDate.h"
#include "platform/system/Clock.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace diary {

frmAddWorkout::frmAddWorkout(MainState& state, const QString& dateText, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("frmAddWorkout"));
    setWindowTitle(QStringLiteral("Дата тренировки"));
    QFont f(QStringLiteral("Arial Unicode MS"));
    f.setPointSizeF(8.25);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QFrame;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto* inner = new QVBoxLayout(Frame1);
    Label1 = new QLabel;
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Sunken);
    MonthView1 = new QCalendarWidget;
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    MonthView1->setFirstDayOfWeek(Qt::Monday);
    inner->addWidget(Label1);
    inner->addWidget(MonthView1);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    const char* const texts[] = {"OK", "Отмена"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(texts[i]));
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[static_cast<size_t>(i)] = b;
        buttons->addWidget(b);
        // The index is captured by value, so each button keeps its own: 0 for OK, 1 for "Отмена".
        connect(b, &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    Command1[0]->setDefault(true);
    layout->addLayout(buttons);

    // Load: today when adding, the entry's date when re-dating.
    QDate start = sys::Clock::today();
    if (!m_state.ToAddDate) {
        const QDate stored = DiaryDate::date(dateText);
        if (stored.isValid())
            start = stored; // a date text that reads as no date starts at today
    }
    // The day is set before selectionChanged is connected, so the direct showDate call fills the
    // label. The signal would not do for this: selecting the day that is already selected emits
    // none.
    MonthView1->setSelectedDate(start);
    showDate();
    connect(MonthView1, &QCalendarWidget::selectionChanged, this, &frmAddWorkout::showDate);
    // After a mouse click the focus goes to OK, so that Enter confirms the clicked day.
    connect(MonthView1, &QCalendarWidget::clicked, this, [this] {
        showDate();
        Command1[0]->setFocus();
    });
    // Enter in the calendar confirms the date shown, as OK does.
    connect(MonthView1, &QCalendarWidget::activated, this, [this] { Command1_Click(0); });
    resize(190, 258);
    core::FixedWindow::apply(this);
}

void frmAddWorkout::showDate() {
    Label1->setText(DiaryDate::text(MonthView1->selectedDate()));
}

void frmAddWorkout::Command1_Click(int index) {
    if (index == 0) {
        // Both values are stored before accept() ends exec, so they are ready when showModal
        // returns.
        m_state.AddSuccess = true;
        m_state.AddDate = DiaryDate::text(MonthView1->selectedDate());
        accept();
    } else {
        m_state.AddSuccess = false;
        reject();
    }
}

void frmAddWorkout::showModal(MainState& state, const QString& dateText, QWidget* parent) {
    frmAddWorkout window(state, dateText, parent);
    window.exec();
}

} // namespace diary
