/*
 * Builds the athlete card's widgets and carries values between them and an AthleteCard. The
 * constructor names the controls and indexes them by objectName; fieldText and setFieldText use
 * that index to reach the widget of a database field, whatever its kind. The lists should be
 * filled by setListItems before showCard, because its remembered counts separate reference book
 * entries from names added for one card. clearCard removes those additions, and edits collects
 * what is shown for AthleteCard::save. Button tags hold order keys and file paths, and decide
 * which "open order" buttons can be used.
 */
#include "athletes/AthleteCardPanel.h"

#include "core/ElidingComboBox.h"
#include "core/LookStyle.h"

#include "athletes/AthleteCard.h"
#include "athletes/CardValidation.h"
#include "athletes/GradeValidity.h"
#include "athletes/PhotoReader.h"
#include "core/ElidingLineEdit.h"
#include "core/StoredPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace athletes {
namespace {

// Returns the widget with its own type, so creating, naming and assigning fit in one expression.
// The name matters beyond display: findChild and the field table look controls up by it.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Makes the array-style name used in the field tables: "Text1" and 7 give "Text1(7)".
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// The pickers share the earliest day and differ in the latest: the grade validity gets
// GradeValidity::noLimit(), the other three CardValidation::latestDate().
core::StoredDateEdit* datePicker(QWidget* parent, const QString& name, const QDate& latest) {
    auto* d = named(new core::StoredDateEdit(parent), name);
    d->setDateRange(CardValidation::earliestDate(), latest);
    return d;
}

// Rows close together, so that more of the card is seen without scrolling.
constexpr int kRowSpacing = 3;

QToolButton* button(QWidget* parent, const QString& name, const QString& tip, const QString& text) {
    auto* b = named(new QToolButton(parent), name);
    b->setToolTip(tip);
    b->setText(text);
    return b;
}

} // namespace

// Creates the frames one by one, then the page layout, and fills the control index last. Widgets
// get a parent on creation, so Qt deletes them with the panel.
AthleteCardPanel::AthleteCardPanel(QWidget* parent) : QWidget(parent) {
    // Every box of the card takes its length from the field it saves to, so
    // typing stops where the data file's field ends.
    const auto lineFor = [this](QWidget* parentFrame, const QString& objectName, bool eliding = false) {
        QLineEdit* e =
            named(eliding ? new core::ElidingLineEdit(parentFrame) : new QLineEdit(parentFrame), objectName);
        // The length is looked up by objectName, so the name must be right at this point. A box
        // whose name is not in the table keeps Qt's default limit.
        for (const AthleteCard::TextField& f : AthleteCard::textFields())
            if (f.control == objectName && f.maxLength > 0)
                e->setMaxLength(f.maxLength);
        return e;
    };
    const auto caption = [](QWidget* p, const char* text) { return new QLabel(QString::fromUtf8(text), p); };

    // "Спортсмен"
    auto* athlete = new QGroupBox(QStringLiteral("Спортсмен"), this);
    auto* ga = new QGridLayout(athlete);
    ga->setVerticalSpacing(kRowSpacing);
    Text1[0] = new core::ElidingLineEdit(athlete);
    Text1[0]->setObjectName(indexed("Text1", 0));
    for (const AthleteCard::TextField& f : AthleteCard::textFields())
        if (f.control == Text1[0]->objectName() && f.maxLength > 0)
            Text1[0]->setMaxLength(f.maxLength);
    DTPicker1 = datePicker(athlete, QStringLiteral("DTPicker1"), CardValidation::latestDate());
    Text1[11] = lineFor(athlete, indexed("Text1", 11));
    Text1[10] = lineFor(athlete, indexed("Text1", 10));
    Command9 = button(athlete, QStringLiteral("Command9"), {}, QStringLiteral("…"));
    Command15 = button(athlete, QStringLiteral("Command15"), {}, QStringLiteral("…"));
    // Image2 shows the photo and Image4 the "Нет фото" text. Both are put into the same grid cells
    // below, and showPhoto hides one when it shows the other.
    Image2 = named(new QLabel(athlete), QStringLiteral("Image2"));
    Image4 = named(new QLabel(QStringLiteral("Нет фото"), athlete), QStringLiteral("Image4"));
    Image2->setAlignment(Qt::AlignCenter);
    Image4->setAlignment(Qt::AlignCenter);
    Image2->setMinimumSize(90, 120);
    // The name's row takes the frame's whole width; the photo stands below it.
    ga->addWidget(caption(athlete, "Ф.И.О.:"), 0, 0);
    ga->addWidget(Text1[0], 0, 1, 1, 3);
    ga->addWidget(caption(athlete, "Дата рождения:"), 1, 0);
    ga->addWidget(DTPicker1, 1, 1);
    ga->addWidget(caption(athlete, "Личное дело №:"), 2, 0);
    ga->addWidget(Text1[11], 2, 1);
    ga->addWidget(Command9, 2, 2);
    ga->addWidget(caption(athlete, "Договор №:"), 3, 0);
    ga->addWidget(Text1[10], 3, 1);
    ga->addWidget(Command15, 3, 2);
    ga->addWidget(Image2, 1, 3, 4, 1);
    ga->addWidget(Image4, 1, 3, 4, 1);

    // "Основные сведения"
    auto* main = new QGroupBox(QStringLiteral("Основные сведения"), this);
    auto* gm = new QGridLayout(main);
    gm->setVerticalSpacing(kRowSpacing);
    // The index follows the field table, not the place on screen: 0 is the base, 1 the group, 2
    // the coach, 3 the second coach and 4 the grade.
    for (int i = 0; i < 5; ++i) {
        Combo1[static_cast<size_t>(i)] = named(new core::ElidingComboBox(main), indexed("Combo1", i));
    }
    Combo1[3]->setEditable(true);
    DTPicker6 = datePicker(main, QStringLiteral("DTPicker6"), GradeValidity::noLimit());
    // These numbers do not run parallel to Combo1: Command2[3] stands beside Combo1[2], and
    // Command2[2] beside Combo1[4].
    Command2[0] = button(main, indexed("Command2", 0), QStringLiteral("Добавить Базу в справочник"),
                         QStringLiteral("+"));
    Command2[1] = button(main, indexed("Command2", 1), QStringLiteral("Добавить Группу в справочник"),
                         QStringLiteral("+"));
    Command2[2] = button(main, indexed("Command2", 2), QStringLiteral("Открыть справочник разрядов"),
                         QStringLiteral("+"));
    Command2[3] = button(main, indexed("Command2", 3), QStringLiteral("Добавить Тренера в справочник"),
                         QStringLiteral("+"));
    gm->addWidget(caption(main, "Группа:"), 0, 0);
    gm->addWidget(Combo1[1], 0, 1);
    gm->addWidget(Command2[1], 0, 2);
    gm->addWidget(caption(main, "Тренер:"), 1, 0);
    gm->addWidget(Combo1[2], 1, 1);
    gm->addWidget(Command2[3], 1, 2);
    gm->addWidget(caption(main, "Тренер 2"), 2, 0);
    gm->addWidget(Combo1[3], 2, 1);
    gm->addWidget(caption(main, "Тренеров. база:"), 3, 0);
    gm->addWidget(Combo1[0], 3, 1);
    gm->addWidget(Command2[0], 3, 2);
    gm->addWidget(caption(main, "Разряд:"), 4, 0);
    gm->addWidget(Combo1[4], 4, 1);
    gm->addWidget(Command2[2], 4, 2);
    gm->addWidget(caption(main, "Срок до:"), 5, 0);
    gm->addWidget(DTPicker6, 5, 1);
    gm->setColumnStretch(1, 1);

    // "Личные сведения"
    auto* personal = new QGroupBox(QStringLiteral("Личные сведения"), this);
    auto* gp = new QGridLayout(personal);
    gp->setVerticalSpacing(kRowSpacing);
    // Caption i labels Text4(i), whose field comes from the personal list in AthleteCard.cpp, so
    // the two lists must keep the same order.
    static const char* const personalCaptions[13] = {
        "Адрес:",         "Телефон:",      "Мед. полис:",     "Имя родителей:",   "Место рожд-ия:",
        "Св-во о рожд.:", "Паспорт:",      "Школа (д. сад):", "Пред. организ-я:", "В спорте с:",
        "E-mail:",        "Медсправка №:", "Страховка №:"};
    // The boxes reach the date fields' right edge; the certificate and
    // insurance numbers share their row with "Срок до:" and the date.
    for (int i = 0; i < 13; ++i) {
        Text4[static_cast<size_t>(i)] = lineFor(personal, indexed("Text4", i), true);
        gp->addWidget(caption(personal, personalCaptions[i]), i, 0);
        // Rows 0 to 10 span columns 1 to 3. Rows 11 and 12 stay in column 1, which leaves column 2
        // for the "Срок до:" label and column 3 for the picker.
        gp->addWidget(Text4[static_cast<size_t>(i)], i, 1, 1, i < 11 ? 3 : 1);
    }
    Command2[4] =
        button(personal, indexed("Command2", 4), QStringLiteral("Написать письмо"), QStringLiteral("@"));
    // Row 10 is the e-mail box, Text4(10); its button stands in column 4, just past the span of
    // the box.
    gp->addWidget(Command2[4], 10, 4);
    DTPicker3 = datePicker(personal, QStringLiteral("DTPicker3"), CardValidation::latestDate());
    DTPicker4 = datePicker(personal, QStringLiteral("DTPicker4"), CardValidation::latestDate());
    gp->addWidget(caption(personal, "Срок до:"), 11, 2);
    gp->addWidget(DTPicker3, 11, 3);
    gp->addWidget(caption(personal, "Срок до:"), 12, 2);
    gp->addWidget(DTPicker4, 12, 3);
    gp->setColumnStretch(1, 1);

    // "Приказы": one row per personal order kind.
    auto* orders = new QGroupBox(QStringLiteral("Приказы"), this);
    auto* go = new QGridLayout(orders);
    go->setVerticalSpacing(kRowSpacing);
    static const char* const orderCaptions[4] = {"Зачисл. в школу", "Зачисл.в группу", "Перевод",
                                                 "Отчисление"};
    // Maps a row to its Text1 number, since the boxes are not numbered in screen order. Row 1,
    // "Зачисл.в группу", uses Text1(9) but Command3(1) and Command6(1), so the buttons follow the
    // row and the box does not.
    static const int orderBoxes[4] = {5, 9, 8, 6};
    for (int k = 0; k < 4; ++k) {
        const auto ku = static_cast<size_t>(k);
        Text1[static_cast<size_t>(orderBoxes[k])] = lineFor(orders, indexed("Text1", orderBoxes[k]));
        Command3[ku] = button(orders, indexed("Command3", k), QStringLiteral("Сформировать приказ"),
                              QStringLiteral("+"));
        Command6[ku] =
            button(orders, indexed("Command6", k), QStringLiteral("Открыть приказ"), QStringLiteral("…"));
        go->addWidget(caption(orders, orderCaptions[k]), k, 0);
        go->addWidget(Text1[static_cast<size_t>(orderBoxes[k])], k, 1);
        go->addWidget(Command3[ku], k, 2);
        go->addWidget(Command6[ku], k, 3);
    }
    go->setColumnStretch(1, 1);

    // "Разряд": from "МС" at the top down to "III юн".
    auto* grades = new QGroupBox(QStringLiteral("Разряд"), this);
    auto* gg = new QGridLayout(grades);
    gg->setVerticalSpacing(kRowSpacing);
    static const char* const gradeCaptions[8] = {"III юн", "II юн", "I юн", "III вз",
                                                 "II вз",  "I вз",  "КМС",  "МС"};
    gg->addWidget(caption(grades, "Приказ о присвоении"), 0, 1, 1, 3);
    gg->addWidget(caption(grades, "Подтверждние"), 0, 4, 1, 3);
    for (int k = 0; k < 8; ++k) {
        const auto ku = static_cast<size_t>(k);
        // Row 0 holds the two headings, so the grades fill rows 8 up to 1: k = 0, "III юн", lands
        // in row 8 and k = 7, "МС", in row 1.
        const int row = 8 - k;
        // Two orders share a row: one that does not fit ends with "…" and
        // shows whole in its tooltip.
        Text2[2 * ku] = lineFor(grades, indexed("Text2", 2 * k), true);
        Text2[2 * ku + 1] = lineFor(grades, indexed("Text2", 2 * k + 1), true);
        // Command4 and Command7 serve the award order in the even box, Command5 and Command8 the
        // confirmation in the odd one.
        Command4[ku] = button(grades, indexed("Command4", k), QStringLiteral("Сформировать приказ"),
                              QStringLiteral("+"));
        Command7[ku] =
            button(grades, indexed("Command7", k), QStringLiteral("Открыть приказ"), QStringLiteral("…"));
        Command5[ku] = button(grades, indexed("Command5", k), QStringLiteral("Сформировать приказ"),
                              QStringLiteral("+"));
        Command8[ku] =
            button(grades, indexed("Command8", k), QStringLiteral("Открыть приказ"), QStringLiteral("…"));
        gg->addWidget(caption(grades, gradeCaptions[k]), row, 0);
        gg->addWidget(Text2[2 * ku], row, 1);
        gg->addWidget(Command4[ku], row, 2);
        gg->addWidget(Command7[ku], row, 3);
        gg->addWidget(Text2[2 * ku + 1], row, 4);
        gg->addWidget(Command5[ku], row, 5);
        gg->addWidget(Command8[ku], row, 6);
    }
    gg->setColumnStretch(1, 1);
    gg->setColumnStretch(4, 1);

    // "Примечания"
    auto* notes = new QGroupBox(QStringLiteral("Примечания"), this);
    // Carries the name Text1(7) to match the field table but is kept apart from the Text1 array,
    // because it is a QPlainTextEdit and not a QLineEdit.
    Text1Notes = named(new QPlainTextEdit(notes), indexed("Text1", 7));
    Text1Notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(notes))->addWidget(Text1Notes);

    // "Опции"
    auto* options = named(new QGroupBox(QStringLiteral("Опции"), this), QStringLiteral("Frame10"));
    Frame10 = options;
    Check1[0] =
        named(new QCheckBox(QStringLiteral(
                                "Предлагать формировать приказ при изменении группы/тренера/разряда/статуса"),
                            options),
              indexed("Check1", 0));
    Check1[1] =
        named(new QCheckBox(QStringLiteral("Разрешить ручной ввод приказов"), options), indexed("Check1", 1));
    auto* gopt = new QVBoxLayout(options);
    gopt->addWidget(Check1[0]);
    gopt->addWidget(Check1[1]);

    // Two columns of equal width, as the window's layout has them: the athlete,
    // the main data and the personal data on the left; the orders, the grades
    // and the notes on the right; the options across the bottom.
    auto* left = new QVBoxLayout;
    left->addWidget(athlete);
    left->addWidget(main);
    left->addWidget(personal);
    // Takes up spare height, so the frames on the left stay together at the top; on the right the
    // notes grow instead.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(orders);
    right->addWidget(grades);
    right->addWidget(notes, 1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns, 1);
    page->addWidget(options);
    // The card's lists take no more room than the card gives them: a long
    // name ends with "…" and shows whole in its tooltip and in the open list.
    for (QComboBox* c : Combo1) {
        // With this policy the width hint comes from the minimum length set next, not from the
        // longest name, so a long entry in a reference book cannot widen the column.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(8);
    }

    // Has to come after the controls are created and named, as findChild sees only what exists by
    // now. A table entry without a matching widget is stored as null; fieldText would then read it
    // as empty, and a save would write that empty text.
    for (const AthleteCard::TextField& f : AthleteCard::textFields())
        m_controls.insert(f.control, findChild<QWidget*>(f.control));
}

// Gives nullptr for a name that is not in the field table, even if such a widget exists. Buttons
// and date pickers are not indexed here.
QWidget* AthleteCardPanel::control(const QString& objectName) const {
    return m_controls.value(objectName);
}

// Finds the control through the field table and reads it by its actual widget type. An unknown
// field gives a null widget, which fails the three casts and returns an empty string.
QString AthleteCardPanel::fieldText(const QString& field) const {
    const AthleteCard::TextField* f = AthleteCard::textField(field);
    QWidget* w = f ? control(f->control) : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    return {};
}

// The counterpart of fieldText, with the same lookup; an unknown field is ignored. For a list it
// may add an entry, which stays there until clearCard or setListItems removes it.
void AthleteCardPanel::setFieldText(const QString& field, const QString& text) {
    const AthleteCard::TextField* f = AthleteCard::textField(field);
    QWidget* w = f ? control(f->control) : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(text);
        e->setCursorPosition(0); // a text longer than its box shows its beginning
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        p->setPlainText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An empty text selects the first entry. Other texts must match in full and in case, so a
        // name that differs only in case counts as absent and is added below.
        int i = text.isEmpty() ? 0 : c->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i < 0) {
            // Saving the card writes the shown name back, so a stored name
            // the reference book lacks must stay shown, not turn into none.
            c->addItem(text);
            // The new entry is the last one: a list of 5 grows to 6 and index 5 is selected.
            // m_listCount stays at 5, which is how clearCard knows what to remove.
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    }
}

// Gathers the typed boxes for clearing, enabling and the look. Its members are of two classes, so
// callers cast to QLineEdit or QPlainTextEdit where they need more than QWidget.
QList<QWidget*> AthleteCardPanel::textBoxes() const {
    QList<QWidget*> boxes;
    // Text1 has gaps: no line edit is made for some numbers, 7 among them, so null entries are
    // skipped.
    for (QLineEdit* e : Text1)
        if (e)
            boxes << e;
    boxes << Text1Notes;
    for (QLineEdit* e : Text2)
        boxes << e;
    for (QLineEdit* e : Text4)
        boxes << e;
    return boxes;
}

// Text1 5, 6, 8 and 9 are the four personal orders; the Text2 boxes are the award and confirmation
// orders of the grades.
QList<QLineEdit*> AthleteCardPanel::orderBoxes() const {
    QList<QLineEdit*> boxes = {Text1[5], Text1[6], Text1[8], Text1[9]};
    for (QLineEdit* e : Text2)
        boxes << e;
    return boxes;
}

// These are the buttons that open a stored order, the same set that orderKeyFields names. Command9
// and Command15 also carry tags, but with file paths, and are left out.
QList<QToolButton*> AthleteCardPanel::savedOrderButtons() const {
    QList<QToolButton*> buttons;
    for (QToolButton* b : Command6)
        buttons << b;
    for (QToolButton* b : Command7)
        buttons << b;
    for (QToolButton* b : Command8)
        buttons << b;
    return buttons;
}

// The tag is a dynamic Qt property, so a button that was never given one reads as an empty string.
QString AthleteCardPanel::tag(const QWidget* button) {
    return button->property("Tag").toString();
}

void AthleteCardPanel::setTag(QWidget* button, const QString& tag) {
    button->setProperty("Tag", tag);
}

} // namespace athletes

namespace athletes {
namespace {

const QColor kMarkRed(255, 0, 0);

} // namespace

// Replaces the entries and records how many there are. Names that setFieldText added for a card go
// with the old entries, so a card shown earlier has to be shown again. With no items nothing is
// selected.
void AthleteCardPanel::setListItems(int index, const QStringList& items) {
    QComboBox* c = Combo1[static_cast<size_t>(index)];
    c->clear();
    c->addItems(items);
    m_listCount[static_cast<size_t>(index)] = static_cast<int>(items.size());
    if (!items.isEmpty())
        c->setCurrentIndex(0);
}

// Brings the card to its empty state: texts blank, lists at their first entry, no keys or paths,
// no photo, and the four pickers on the given day. Unlike showCard it puts a real day into the
// pickers instead of a blank.
void AthleteCardPanel::clearCard(const QDate& today) {
    for (QWidget* w : textBoxes()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            p->clear();
    }
    for (size_t i = 0; i < Combo1.size(); ++i) {
        QComboBox* c = Combo1[i];
        // Added names stand behind the reference book's entries, so removing from the end down to
        // m_listCount leaves the book intact: with 6 entries and a count of 5, index 5 goes.
        while (c->count() > m_listCount[i] && c->count() > 0)
            c->removeItem(c->count() - 1);
        if (c->count() > 0)
            c->setCurrentIndex(0);
        // An editable list can hold typed text that belongs to no entry. Setting the text directly
        // also empties it when the list has no entries to select.
        if (c->isEditable())
            c->setEditText(c->count() > 0 ? c->itemText(0) : QString());
    }
    // A key left over from the previous athlete would make the button open that athlete's order,
    // so the tag goes together with the enabled state.
    for (QToolButton* b : savedOrderButtons()) {
        setTag(b, {});
        b->setEnabled(false);
    }
    setTag(Command9, {});
    setTag(Command15, {});
    showPhoto({});
    for (QDateEdit* d : {DTPicker1, DTPicker3, DTPicker4, DTPicker6})
        d->setDate(today);
}

// Fills the card from a loaded row. It does not trim names added to the lists for an earlier card;
// clearCard does that.
void AthleteCardPanel::showCard(const AthleteCard& card, const QDate& today) {
    // The grade list is set before the validity, whose default depends on it.
    for (const AthleteCard::TextField& f : AthleteCard::textFields())
        setFieldText(f.field, card.text(f.field));
    for (const AthleteCard::OrderKeyField& k : AthleteCard::orderKeyFields()) {
        // The lookup result is used without a null check, so the control names in orderKeyFields
        // must exist on the panel.
        QWidget* b = findChild<QWidget*>(k.control);
        setTag(b, card.orderKeys.value(k.control));
        // A button can be pressed only when there is a stored order to open. setInputsEnabled
        // applies the same rule, and relies on the tags set here.
        b->setEnabled(!tag(b).isEmpty());
    }
    setTag(Command9, card.personalFilePath);
    setTag(Command15, card.contractPath);
    // A date that is missing or reads as no date is shown as none, never as
    // some other day that a save would then store.
    const auto show = [&card](core::StoredDateEdit* d, const std::optional<QDate>& date,
                              const QString& field) {
        if (date)
            d->setDate(*date);
        else
            d->showBlank(card.unreadableDates.value(field));
    };
    show(DTPicker1, card.dob, QStringLiteral("GIRL_DOB"));
    show(DTPicker3, card.certificateDate, QStringLiteral("GIRL_SPRAVKA_DATE"));
    show(DTPicker4, card.insuranceDate, QStringLiteral("GIRL_STRAH_DATE"));
    // A grade without a stored validity shows its default, which the next save stores.
    if (card.gradeDate || card.unreadableDates.contains(QStringLiteral("GIRL_GDADE_DATE")))
        show(DTPicker6, card.gradeDate, QStringLiteral("GIRL_GDADE_DATE"));
    else
        DTPicker6->setDate(GradeValidity::byPosition(Combo1[4]->currentIndex(), m_listCount[4], today));
    showPhoto(card.photo);
}

// Collects what the controls show. The photo is left unset, which AthleteCard::save takes as
// unchanged; a caller with a new photo has to fill it in.
AthleteCard::Edits AthleteCardPanel::edits() const {
    AthleteCard::Edits e;
    for (const AthleteCard::TextField& f : AthleteCard::textFields())
        e.texts.insert(f.field, fieldText(f.field));
    // A picker that shows no date gives no value here, and save then leaves that column alone.
    e.dob = DTPicker1->shownDate();
    e.gradeDate = DTPicker6->shownDate();
    e.certificateDate = DTPicker3->shownDate();
    e.insuranceDate = DTPicker4->shownDate();
    return e;
}

// Gathers what the expiry check needs from the live controls, so it reflects unsaved typing. The
// result goes to ExpiryMarking, and its marks come back through showMarks.
ExpiryMarking::CardInput AthleteCardPanel::markInput() const {
    ExpiryMarking::CardInput in;
    in.certificateNumber = Text4[11]->text();
    in.certificateDate = DTPicker3->date();
    in.insuranceNumber = Text4[12]->text();
    in.insuranceDate = DTPicker4->date();
    in.gradeIndex = Combo1[4]->currentIndex();
    // The reference book's length is passed, not the list's current count. With 9 grades in the
    // book, a name added for this card has index 9 and so can be told from the book's grades.
    in.gradeCount = m_listCount[4];
    in.gradeDate = DTPicker6->date();
    return in;
}

// Colours the certificate number, the insurance number and the grade list, and records the state
// in a property for isMarked. It sets both states, so calling it again after a change also removes
// old marks.
void AthleteCardPanel::showMarks(const ExpiryMarking::CardMarks& marks) {
    const std::pair<QWidget*, bool> controls[] = {
        {Text4[11], marks.certificate}, {Text4[12], marks.insurance}, {Combo1[4], marks.grade}};
    for (const auto& [w, red] : controls) {
        w->setProperty("expiryMark", red);
        if (!red) {
            // A default palette has no colours of its own, so the control returns to the inherited
            // ones. Colours set earlier through the control's own palette are dropped too.
            w->setPalette(QPalette());
            continue;
        }
        QPalette p = w->palette();
        // The text takes the application's window colour to stand out on red. It is read from a
        // fresh palette because the control's own Window role may already be red from an earlier
        // call, and the text would vanish.
        const QColor text = QPalette().color(QPalette::Window);
        // Different widget kinds paint their background from different roles, so the same red goes
        // to three of them, and the text colour to their three counterparts.
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            p.setColor(role, kMarkRed);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            p.setColor(role, text);
        w->setPalette(p);
    }
}

// Reads the property and not the colour; a control that showMarks has not touched gives false.
bool AthleteCardPanel::isMarked(const QWidget* w) const {
    return w->property("expiryMark").toBool();
}

// Switches the typed boxes, lists, pickers and order buttons together. The tags must be up to date
// first, because they decide which buttons come back on. The Command2 buttons, the two file
// buttons and the options are not touched.
void AthleteCardPanel::setInputsEnabled(bool enabled) {
    for (QWidget* w : textBoxes())
        w->setEnabled(enabled);
    for (QComboBox* c : Combo1)
        c->setEnabled(enabled);
    for (QDateEdit* d : {DTPicker1, DTPicker3, DTPicker4, DTPicker6})
        d->setEnabled(enabled);
    // Command3 creates an order and needs no key, while Command6 opens one: with enabled true and
    // an empty tag it stays off. Comparing addresses tells which set the loop is in.
    for (const auto* buttons : {&Command3, &Command6})
        for (QToolButton* b : *buttons)
            b->setEnabled(enabled && (buttons == &Command3 || !tag(b).isEmpty()));
    // The same rule for the grades: Command4 and Command5 create orders, Command7 and Command8
    // open them and need a tag.
    for (const auto* buttons : {&Command4, &Command5, &Command7, &Command8})
        for (QToolButton* b : *buttons)
            b->setEnabled(enabled && (buttons == &Command4 || buttons == &Command5 || !tag(b).isEmpty()));
}

// Shows the stored bytes, or the "Нет фото" label when they are empty or cannot be decoded.
void AthleteCardPanel::showPhoto(const QByteArray& bytes) {
    // When this callback is set it takes over completely: the bytes go to it undecoded and both
    // labels stay as they are.
    if (photoShown) {
        photoShown(bytes);
        return;
    }
    const QPixmap photo = QPixmap::fromImage(core::StoredPictures::decode({bytes, PhotoReader::fromStored}));
    if (photo.isNull()) {
        Image2->clear();
        Image2->hide();
        Image4->show();
        return;
    }
    // Fits the photo inside the label's present size without stretching it: with a label of 90 by
    // 120, a picture of 300 by 600 becomes 60 by 120. The scaled copy is not renewed if the label
    // changes size later.
    Image2->setPixmap(photo.scaled(Image2->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Image4->hide();
    Image2->show();
}

// Applies one look to the text boxes and lists, and its font to the pickers. lastText4 is the
// highest Text4 number included and must be at least -1, which leaves them all out.
void AthleteCardPanel::applyLook(const core::Look& look, int lastText4, bool allDates) {
    QList<QWidget*> fields = textBoxes();
    // With 13 boxes, lastText4 = 10 leaves out Text4(11) and Text4(12), the certificate and
    // insurance numbers, while 12 leaves out none.
    for (int i = lastText4 + 1; i < static_cast<int>(Text4.size()); ++i)
        fields.removeOne(Text4[static_cast<size_t>(i)]);
    for (QComboBox* c : Combo1)
        fields << c;
    for (QWidget* w : fields)
        core::LookStyle::apply(w, look);
    // Without allDates just the birth date follows the look; the certificate, insurance and grade
    // pickers keep the font they have.
    if (allDates) {
        for (QWidget* d : {DTPicker1, DTPicker3, DTPicker4, DTPicker6})
            core::LookStyle::applyFont(d, look);
    } else {
        core::LookStyle::applyFont(DTPicker1, look);
    }
}

} // namespace athletes
