/*
 * Builds the page of monthly boxes and moves their texts between the screen, the database, the
 * chart and the Word document. Choosing a year first saves pending edits under the year the boxes
 * were filled for, then loads the new one. Edits raise DiaryFFChanged through the boxes' change
 * signal, and m_filling keeps the page's own writes from raising it. Leaving a changed box saves
 * the whole year, not just that box, and redraws the chart.
 */
#include "diary/PhysicalFormPage.h"

#include "core/Guarded.h"
#include "core/MainState.h"
#include "diary/DiaryButtons.h"
#include "diary/DiaryCharts.h"
#include "diary/DiaryContext.h"
#include "diary/DiaryNumber.h"
#include "diary/Season.h"
#include "diary/documents/PhysicalFormDocument.h"
#include "platform/ui/InputFilter.h"

#include <QChartView>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace diary {

PhysicalFormPage::PhysicalFormPage(DiaryContext& context, DiaryButtons& buttons, QObject* parent)
    : QObject(parent), m_ctx(context) {
    using P = DiaryButtons::Picture;
    page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);

    Picture11 = new QWidget;
    Picture11->setObjectName(QStringLiteral("Picture11"));
    auto* strip = new QHBoxLayout(Picture11);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addWidget(buttons.make(11, QStringLiteral("Карточка в Word"), P::Word));
    strip->addWidget(buttons.make(12, QStringLiteral("Сохранить"), P::Save));
    strip->addWidget(buttons.make(42, QStringLiteral("Таблица соответстввия рост-вес"), P::Table));
    strip->addWidget(new QLabel(QStringLiteral("Год:")));
    Combo6 = new QComboBox;
    Combo6->setObjectName(QStringLiteral("Combo6"));
    strip->addWidget(Combo6);
    strip->addWidget(new QLabel(QStringLiteral("Вид графика:")));
    const char* const kinds[] = {"Диаграмма", "График"};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromUtf8(kinds[i]));
        option->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        Option2[static_cast<size_t>(i)] = option;
        strip->addWidget(option);
        // The clicked signal comes from the user's click and not from setChecked(), so the default
        // choice below does not try to draw a chart that has not been created yet.
        connect(option, &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    }
    Option2[0]->setChecked(true);
    strip->addStretch(1);
    layout->addWidget(Picture11);

    Frame17 = new QGroupBox(QStringLiteral("Физическая форма"));
    Frame17->setObjectName(QStringLiteral("Frame17"));
    auto* frameLayout = new QHBoxLayout(Frame17);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    const char* const heads[] = {"Месяц", "Рост", "Вес", "Нормы ОФП", "Примечание"};
    for (int c = 0; c < 5; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(heads[c])), 0, c);
    const QStringList months = PhysicalFormDocument::monthNames();
    // The outer index follows PhysicalForm::Value, as box() does: height, weight, norms, note.
    std::array<std::array<QLineEdit*, 12>*, 4> columns{&Text14, &Text17, &Text18, &Text19};
    const char* const names[] = {"Text14", "Text17", "Text18", "Text19"};
    for (int m = 0; m < 12; ++m)
        grid->addWidget(new QLabel(months.at(m)), m + 1, 0);
    // The tab order runs down a column, then on to the next one.
    for (int v = 0; v < 4; ++v)
        for (int m = 0; m < 12; ++m) {
            auto* edit = new QLineEdit;
            edit->setObjectName(QStringLiteral("%1(%2)").arg(QString::fromLatin1(names[v])).arg(m));
            // The first two columns, height and weight, are the numeric ones that feed the chart;
            // norms and notes take free text.
            if (v < 2) {
                edit->setAlignment(Qt::AlignCenter);
                ui::InputFilter::install(edit, &DiaryNumber::key);
                edit->setMaximumWidth(70);
            }
            (*columns[static_cast<size_t>(v)])[static_cast<size_t>(m)] = edit;
            grid->addWidget(edit, m + 1, v + 1);
            edit->installEventFilter(this);
            // textChanged also fires when the program sets or clears a text, hence the m_filling
            // test. Without it, merely loading a year would mark it as edited.
            connect(edit, &QLineEdit::textChanged, this, [this] {
                if (!m_filling)
                    DiaryFFChanged = true;
            });
        }
    grid->setColumnStretch(4, 1);
    // The table keeps its header right above January; the room below it stays empty.
    auto* table = new QVBoxLayout;
    table->addLayout(grid);
    table->addStretch(1);
    frameLayout->addLayout(table, 3);
    MSChart3 = new QChartView;
    MSChart3->setObjectName(QStringLiteral("MSChart3"));
    MSChart3->setRenderHint(QPainter::Antialiasing);
    // Room for the twelve months, upright, under the bars.
    MSChart3->setMinimumWidth(360);
    frameLayout->addWidget(MSChart3, 2);
    layout->addWidget(Frame17, 1);

    // The activated signal reports a choice by the user, so filling the list in fillYears() does
    // not trigger a save.
    connect(Combo6, &QComboBox::activated, this, core::guarded([this] { Combo6_Click(); }));
    // Has to come last: it reads the height and weight boxes and the option buttons, and draws
    // into MSChart3.
    FillChart3();
}

QLineEdit* PhysicalFormPage::box(int value, int month) const {
    const auto m = static_cast<size_t>(month);
    switch (value) {
    case PhysicalForm::Height:
        return Text14[m];
    case PhysicalForm::Weight:
        return Text17[m];
    case PhysicalForm::Ofp:
        return Text18[m];
    default:
        return Text19[m];
    }
}

PhysicalForm::Year PhysicalFormPage::boxes() const {
    PhysicalForm::Year year;
    for (int m = 0; m < PhysicalForm::kMonths; ++m)
        for (int v = 0; v < PhysicalForm::ValueCount; ++v)
            year[static_cast<size_t>(m)][static_cast<size_t>(v)] = box(v, m)->text();
    return year;
}

void PhysicalFormPage::fillYears(int currentYear) {
    Combo6->clear();
    Combo6->addItems(Season::years(currentYear));
    // Setting the index in code does not emit activated, so the boxes are loaded explicitly
    // afterwards.
    Combo6->setCurrentIndex(Season::kCurrentYearItem);
    FillDiaryFF();
}

void PhysicalFormPage::Combo6_Click() {
    // What was typed belongs to the year shown while it was typed.
    if (DiaryFFChanged)
        SaveDiaryFF();
    FillDiaryFF();
}

void PhysicalFormPage::emptyBoxes() {
    m_filling = true;
    for (int m = 0; m < PhysicalForm::kMonths; ++m)
        for (int v = 0; v < PhysicalForm::ValueCount; ++v)
            box(v, m)->clear();
    m_filling = false;
}

// Text that was typed but not yet saved is dropped here, so a caller that wants to keep it must
// call SaveDiaryFF() first.
void PhysicalFormPage::clear() {
    emptyBoxes();
    FillChart3();
    DiaryFFChanged = false;
}

void PhysicalFormPage::FillDiaryFF() {
    emptyBoxes();
    // Remembered apart from the combo box, which already shows the new year by the time the old
    // one has to be saved.
    m_shownYear = Combo6->currentText();
    const auto key = m_ctx.selectedKey();
    if (!key)
        return;
    if (const auto year = PhysicalForm::load(m_ctx.database, *key, m_shownYear)) {
        // emptyBoxes() has lowered the flag again, so it is raised anew for this second round of
        // changes.
        m_filling = true;
        for (int m = 0; m < PhysicalForm::kMonths; ++m)
            for (int v = 0; v < PhysicalForm::ValueCount; ++v) {
                QLineEdit* edit = box(v, m);
                edit->setText((*year)[static_cast<size_t>(m)][static_cast<size_t>(v)]);
                edit->setCursorPosition(0); // a note longer than its box shows its beginning
            }
        m_filling = false;
    }
    FillChart3();
}

// Writes all the boxes at once under the context's shown key, whereas FillDiaryFF() loads by the
// selected key. With no athletes or no key it returns early and leaves DiaryFFChanged as it was.
void PhysicalFormPage::SaveDiaryFF() {
    if (!m_ctx.hasAthletes())
        return;
    const auto key = m_ctx.shownKey();
    if (!key)
        return; // the athlete is gone, and with it the diary
    // If the boxes were filled for 2024 and the combo box has just moved to 2023, the texts still
    // go to 2024. The combo box serves only while no year has been filled yet.
    const QString year = m_shownYear.isEmpty() ? Combo6->currentText() : m_shownYear;
    PhysicalForm::save(m_ctx.database, *key, year, boxes());
    FillChart3();
    // Cleared after the write, so that an exception from the save leaves the edits marked as
    // pending.
    DiaryFFChanged = false;
}

// Draws from the texts in the boxes, not from the database, so unsaved numbers are included. A
// month without a number counts as 0, and the second option button selects lines.
void PhysicalFormPage::FillChart3() {
    std::array<double, 12> heights{}, weights{};
    for (int m = 0; m < 12; ++m) {
        heights[static_cast<size_t>(m)] = PhysicalForm::chartValue(Text14[static_cast<size_t>(m)]->text());
        weights[static_cast<size_t>(m)] = PhysicalForm::chartValue(Text17[static_cast<size_t>(m)]->text());
    }
    DiaryCharts::physicalForm(MSChart3->chart(), heights, weights, Option2[1]->isChecked());
}

void PhysicalFormPage::Option2_Click(int index) {
    // Makes a call from code select the button too; after a user's click it is already checked.
    Option2[static_cast<size_t>(index)]->setChecked(true);
    FillChart3();
}

bool PhysicalFormPage::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit)
        return false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or a switch to another window takes the focus only for a while, so
        // neither counts as leaving the box.
        if (DiaryFFChanged && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            core::guarded([this] { SaveDiaryFF(); })();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Covers the main and the keypad Enter key. The key is consumed in all four columns: in
        // norms and notes it does nothing, and in December the focus stays put because the loop
        // ends at November. Moving the focus sends a FocusOut, which saves a changed box, and the
        // Tab reason makes the next box select its text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in a height or weight box moves down one month.
            for (auto* column : {&Text14, &Text17})
                for (int m = 0; m + 1 < 12; ++m)
                    if ((*column)[static_cast<size_t>(m)] == edit)
                        (*column)[static_cast<size_t>(m + 1)]->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// Prints what the boxes hold at this moment, including edits not yet saved, and saves nothing
// itself.
void PhysicalFormPage::ToWordDiaryFF() {
    PhysicalFormValues v;
    v.athlete = m_ctx.links().athleteName();
    v.section = m_ctx.state.SectionNAME;
    v.year = Combo6->currentText();
    v.months = boxes();
    std::array<double, 12> heights{}, weights{};
    for (int m = 0; m < 12; ++m) {
        heights[static_cast<size_t>(m)] = PhysicalForm::chartValue(Text14[static_cast<size_t>(m)]->text());
        weights[static_cast<size_t>(m)] = PhysicalForm::chartValue(Text17[static_cast<size_t>(m)]->text());
    }
    const bool lines = Option2[1]->isChecked();
    // The picture is made from the same numbers and the same chart kind as FillChart3() uses, so
    // paper and screen agree.
    v.chart = DiaryCharts::physicalFormPicture(heights, weights, lines);
    PhysicalFormDocument::run(v);
}

} // namespace diary
