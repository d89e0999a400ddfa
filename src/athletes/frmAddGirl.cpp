/*
 * Builds the new-athlete dialog and runs its save cycle. A click on Command1 gathers the controls
 * into a NewAthlete, checks for a missing name, a fault and a duplicate in that order, saves it to
 * the database, then shows the new row in the main window's list and card and empties the form for
 * the next entry. The constructor connects the grade list to its date before filling the lists, so
 * the two are in step from the start. The section and the filter in force come from the shared
 * MainState.
 */
#include "athletes/frmAddGirl.h"

#include "athletes/AthleteCard.h"
#include "athletes/AthleteRegister.h"
#include "athletes/CardValidation.h"
#include "athletes/GradeValidity.h"
#include "athletes/NewAthlete.h"
#include "athletes/ReferenceLists.h"
#include "core/ComboWidth.h"
#include "core/ElidingComboBox.h"
#include "core/FixedWindow.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace athletes {
namespace {

const QColor kLaterColour(192, 64, 0);

template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// The range is set before any date, and QDateEdit forces later dates into it. A date that code
// compares or shows, such as noLimit(), must therefore lie inside the range given here.
QDateEdit* datePicker(QWidget* parent, const QString& name, const QDate& latest) {
    auto* d = named(new QDateEdit(parent), name);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    d->setDateRange(CardValidation::earliestDate(), latest);
    return d;
}

QLabel* later(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kLaterColour);
    l->setPalette(p);
    return l;
}

} // namespace

frmAddGirl::frmAddGirl(const db::Database& database, MainState& state, MainHooks& hooks,
                       ::AthleteRegister& athletes, QWidget* parent)
    : QDialog(parent), m_db(database), m_state(state), m_hooks(hooks), m_athletes(athletes) {
    setObjectName(QStringLiteral("frmAddGirl"));
    core::FixedWindow::setFlags(this);

    Command2 = named(new QToolButton(this), QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Выход"));
    Command2->setText(QStringLiteral("Выход"));
    Command1 = named(new QToolButton(this), QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Сохранить"));
    Command1->setText(QStringLiteral("Сохранить"));
    // Picture buttons, as the program's other windows have them.
    Command2->setIcon(core::MenuPictures::image1(3));
    Command1->setIcon(core::MenuPictures::image1(2));
    for (QToolButton* b : {Command2, Command1})
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* bar = new QHBoxLayout;
    bar->addWidget(Command2);
    bar->addWidget(Command1);
    bar->addStretch(1);

    auto* nameFrame = new QGroupBox(QStringLiteral("ФИО*, дата рождения (обязательно для заполнения)"), this);
    Text1 = named(new QLineEdit(nameFrame), QStringLiteral("Text1"));
    Text1->setMaxLength(AthleteCard::textField(QStringLiteral("GIRL_NAME"))->maxLength);
    DTPicker1 = datePicker(nameFrame, QStringLiteral("DTPicker1"), CardValidation::latestDate());
    auto* nameRow = new QHBoxLayout(nameFrame);
    nameRow->addWidget(Text1, 1);
    nameRow->addWidget(DTPicker1);

    auto* mainFrame =
        new QGroupBox(QStringLiteral("Основные сведения (можно заполнить позже в основном окне)"), this);
    auto* grid = new QGridLayout(mainFrame);
    for (int i = 0; i < 4; ++i) {
        // Wide enough for the section's groups and coaches; the two columns
        // of fields still fit a small screen.
        auto* box = named(new core::ElidingComboBox(mainFrame), QStringLiteral("Combo1(%1)").arg(i));
        core::ComboWidth::fitItems(box, 300);
        Combo1[static_cast<size_t>(i)] = box;
    }
    // This range has to reach noLimit(), because the picker shows that very date when no expiry
    // applies. With an earlier end the date would be pulled back and the comparison with noLimit()
    // below would fail.
    DTPicker4 = datePicker(mainFrame, QStringLiteral("DTPicker4"), GradeValidity::noLimit());
    DTPicker2 = datePicker(mainFrame, QStringLiteral("DTPicker2"), CardValidation::latestDate());
    DTPicker3 = datePicker(mainFrame, QStringLiteral("DTPicker3"), CardValidation::latestDate());
    Text2Note = named(new QPlainTextEdit(mainFrame), QStringLiteral("Text2(10)"));
    // Two columns of fields and a note of a few lines under them, so the
    // window stays clear of a small screen's bottom: the books, the grade and
    // the first personal fields on the left, the documents on the right.
    constexpr int kLeftRows = 9;
    // Positions 0 to 8 fill the left half in grid columns 0 to 3; from 9 on the rows start again
    // at 0 in columns 4 to 7. Position 10, for example, lands in row 1, column 4.
    const auto place = [grid](int at, QWidget* label, QWidget* field, QWidget* dateLabel = nullptr,
                              QWidget* date = nullptr) {
        const int row = at < kLeftRows ? at : at - kLeftRows;
        const int column = at < kLeftRows ? 0 : 4;
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        if (dateLabel) {
            grid->addWidget(dateLabel, row, column + 2);
            grid->addWidget(date, row, column + 3);
        }
    };
    int at = 0;
    place(at++, later(QStringLiteral("Группа**"), mainFrame), Combo1[0]);
    place(at++, later(QStringLiteral("Тренер**"), mainFrame), Combo1[1]);
    // The grade is placed before the base although its index is higher: the order on screen
    // follows these calls, while the indexes of Combo1 are what typed() and FillCombo() rely on.
    place(at++, later(QStringLiteral("Разряд**"), mainFrame), Combo1[3],
          new QLabel(QStringLiteral("действует до:"), mainFrame), DTPicker4);
    place(at++, new QLabel(QStringLiteral("Тренировочная база"), mainFrame), Combo1[2]);
    for (const NewAthlete::TextField& f : NewAthlete::textFields()) {
        // Takes the digits between the brackets: "Text2(14)" has 9 characters, so mid(6, 2) gives
        // "14".
        const int index = f.control.mid(6, f.control.size() - 7).toInt(); // "Text2(n)"
        // The note takes no position from the counter; it lies in row 10, below both halves, and
        // spans the seven columns beside its caption.
        if (index == 10) {
            Text2Note->setFixedHeight(Text2Note->fontMetrics().lineSpacing() * 3 + 12);
            grid->addWidget(new QLabel(f.caption, mainFrame), kLeftRows + 1, 0);
            grid->addWidget(Text2Note, kLeftRows + 1, 1, 1, 7);
            continue;
        }
        auto* box = named(new QLineEdit(mainFrame), f.control);
        box->setMaxLength(AthleteCard::textField(f.field)->maxLength);
        // Entries of Text2 without a single-line field stay null, so code that walks the array has
        // to test each pointer.
        Text2[static_cast<size_t>(index)] = box;
        // These two fields carry an expiry date beside them: 14 the certificate's, 15 the
        // insurance's.
        if (index == 14 || index == 15)
            place(at++, new QLabel(f.caption, mainFrame), box,
                  new QLabel(QStringLiteral("действует до:"), mainFrame),
                  index == 14 ? DTPicker2 : DTPicker3);
        else
            place(at++, new QLabel(f.caption, mainFrame), box);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(5, 1);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnMinimumWidth(5, 180);
    grid->setColumnMinimumWidth(4, 140); // the right column's captions, apart from the left column

    // The window's size is fixed by FixedWindow, which gives its title (the
    // section's name in it) the room the screen has for it.
    auto* column = new QVBoxLayout(this);
    column->addLayout(bar);
    column->addWidget(nameFrame);
    column->addWidget(mainFrame);
    column->addWidget(new QLabel(
        QStringLiteral("* Формат \"Фамилия Имя Отчество\" (для правильного склонения в приказах)"), this));
    column->addWidget(
        later(QStringLiteral("**Данные поля предпочтительно заполнить позже с помощью приказов"), this));

    connect(Command1, &QToolButton::clicked, this, [this] { Command1_Click(); });
    // Without a grade there is nothing to expire: the date shows no limit.
    connect(Combo1[3], &QComboBox::currentIndexChanged, this, [this](int index) {
        // Positions 0 and 1 are the empty entry and "б/р", and -1 occurs while the list is
        // cleared. For a real grade only the no-limit date is replaced by today; a date already
        // chosen stays when the user switches between grades.
        if (index <= 1)
            DTPicker4->setDate(GradeValidity::noLimit());
        else if (DTPicker4->date() == GradeValidity::noLimit())
            DTPicker4->setDate(sys::Clock::today());
    });
    connect(Command2, &QToolButton::clicked, this, &QDialog::reject);

    // At this point the grade list is still empty, so its date becomes noLimit(). The window's
    // size is settled last, when the title and the list items it may depend on are in place.
    resetDates();
    setWindowTitle(QStringLiteral("Новый спортсмен (%1)").arg(m_state.SectionNAME));
    FillCombo();
    core::FixedWindow::apply(this);
}

void frmAddGirl::resetDates() {
    const QDate today = sys::Clock::today();
    // Offers 1 January six years back as a starting birth date: in 2024 this is 1 January 2018.
    DTPicker1->setDate(QDate(today.year() - 6, 1, 1));
    for (QDateEdit* d : {DTPicker2, DTPicker3, DTPicker4})
        d->setDate(today);
    if (Combo1[3]->currentIndex() <= 1)
        DTPicker4->setDate(GradeValidity::noLimit());
}

// Refills the four lists and selects their first entry, dropping any choice made. The leading
// empty item makes position 0 mean "nothing chosen" in each.
void frmAddGirl::FillCombo() {
    const auto fill = [](QComboBox* c, const QStringList& items) {
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(0);
    };
    fill(Combo1[0], QStringList{QString()} + ReferenceLists::groups(m_db, m_state.SectionKEY));
    fill(Combo1[1], QStringList{QString()} + ReferenceLists::coaches(m_db, m_state.SectionKEY));
    fill(Combo1[2], QStringList{QString()} + ReferenceLists::basesByName(m_db));
    // Two entries come before the grades from the database. The tests for a position of at most 1
    // depend on this, so another fixed entry here would need them changed too.
    fill(Combo1[3], QStringList{QString(), QStringLiteral("б/р")} + ReferenceLists::grades(m_db));
}

// Index 10 must go to Text2Note, since Text2 holds null there. Other indexes must belong to a
// field the constructor created.
QString frmAddGirl::textOf(int index) const {
    return index == 10 ? Text2Note->toPlainText() : Text2[static_cast<size_t>(index)]->text();
}

// Takes a snapshot of the controls without checking it. The texts are keyed by field name and not
// by control, using the same index parsing as the constructor.
NewAthlete frmAddGirl::typed() const {
    NewAthlete a;
    a.name = Text1->text();
    a.dob = DTPicker1->date();
    a.group = Combo1[0]->currentText();
    a.coach = Combo1[1]->currentText();
    a.base = Combo1[2]->currentText();
    a.grade = Combo1[3]->currentText();
    a.gradeDate = DTPicker4->date();
    a.certificateDate = DTPicker2->date();
    a.insuranceDate = DTPicker3->date();
    for (const NewAthlete::TextField& f : NewAthlete::textFields())
        a.texts.insert(f.field, textOf(f.control.mid(6, f.control.size() - 7).toInt()));
    return a;
}

// The checks that need no database run first. Each failure shows its message and returns with the
// entries untouched, so the user can correct them and press the button again.
void frmAddGirl::Command1_Click() {
    const NewAthlete a = typed();
    if (a.nameMissing()) {
        ui::prompt().msgBox(NewAthlete::nameMissingMessage(), ui::Buttons::Ok, ui::Icon::Warning);
        Text1->setFocus();
        return;
    }
    if (const QString fault = a.fault(); !fault.isEmpty()) {
        ui::prompt().msgBox(fault, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // The duplicate check queries the database and can fail itself; the athlete is then not saved,
    // as a duplicate could not be ruled out.
    try {
        if (a.isDuplicate(m_db, m_state.SectionKEY)) {
            ui::prompt().msgBox(a.duplicateMessage(m_state.SectionNAME), ui::Buttons::Ok, ui::Icon::Warning);
            Text1->setFocus();
            Text1->selectAll();
            return;
        }
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Warning);
        return;
    }
    // The form is emptied only after a successful save; a refused athlete stays on screen for
    // another try.
    if (SaveGirl())
        ClearForm();
}

// Reads the form afresh and saves it without the checks of Command1_Click(), which a direct caller
// has to make first.
bool frmAddGirl::SaveGirl() {
    const NewAthlete a = typed();
    std::int64_t id = 0;
    try {
        id = a.save(m_db, m_state.SectionKEY);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(
            QStringLiteral("Спортсмен не сохранён.\nОшибка %1 %2").arg(e.code()).arg(e.message()),
            ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    // The list must be rebuilt before the new id is looked up in it. A filter in force could leave
    // the new athlete out, so that case goes through DelFilters() instead of a plain refill.
    if (m_state.FilterUse != 0)
        m_hooks.DelFilters();
    else
        m_athletes.FillList();
    m_athletes.selectById(id);
    // The row can be null when nothing is selected; the bold mark is then skipped, and the save
    // still counts as done.
    if (QTreeWidgetItem* row = m_athletes.listPanel()->selectedRow())
        m_athletes.listPanel()->markBold(row);
    m_athletes.FillCard();
    return true;
}

void frmAddGirl::ClearForm() {
    Text1->clear();
    // With a grade still selected this leaves today in the grade's date. Setting the lists to
    // position 0 below then fires the grade handler, which changes it to noLimit().
    resetDates();
    setWindowTitle(QStringLiteral("Следующий спортсмен (%1)").arg(m_state.SectionNAME));
    for (QComboBox* c : Combo1)
        c->setCurrentIndex(0);
    for (QLineEdit* e : Text2)
        if (e)
            e->clear();
    Text2Note->clear();
    Text1->setFocus();
}

// QDialog sends accept, reject, Esc and the close box through here, so the main window's grid is
// formatted again however the dialog ends.
void frmAddGirl::done(int result) {
    QDialog::done(result);
    m_hooks.FormatFlexGrid5();
}

} // namespace athletes
