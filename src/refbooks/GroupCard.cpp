/*
 * Builds a group's card and moves its values between the boxes and GroupBook. The five text boxes
 * are filled by load() and written together by save(), while a choice in the coach or base list is
 * stored at once by coachChosen() or baseChosen(). Both lists begin with an empty item, so index 0
 * means none. entrySelected() records the current group first and then sets the lists from its
 * stored names, since the handlers write to whatever group m_current holds.
 */
#include "refbooks/GroupCard.h"

#include "core/ComboWidth.h"
#include "core/ElidingComboBox.h"
#include "core/ElidingLineEdit.h"
#include "platform/ui/InputFilter.h"
#include "refbooks/RefBookText.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refbooks {
namespace {

// Moves the box into a new titled frame, which becomes its parent and so its owner; that is why
// the constructor can create these boxes without a parent. The stretch of 1 gives the box the
// width that the label leaves.
QGroupBox* framed(const QString& objectName, const QString& title, QWidget* box, QWidget* parent,
                  const QString& label = {}) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(objectName);
    auto* row = new QHBoxLayout(frame);
    if (!label.isEmpty())
        row->addWidget(new QLabel(label, frame));
    box->setParent(frame);
    row->addWidget(box, 1);
    return frame;
}

} // namespace

GroupCard::GroupCard(const GroupBook& book, QWidget* parent) : RefBookCard(parent), m_book(book) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    // The coach, the base and the group's declined names read from their
    // first letters and end with "…" where they are longer than their boxes.
    auto* coaches = new core::ElidingComboBox;
    auto* bases = new core::ElidingComboBox;
    core::ComboWidth::fitItems(coaches);
    core::ComboWidth::fitItems(bases);
    Combo2 = coaches;
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo1 = bases;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text4 = new QLineEdit;
    Text4->setObjectName(QStringLiteral("Text4"));
    Text1 = new core::ElidingLineEdit;
    Text1->setObjectName(QStringLiteral("Text1"));
    Text3 = new core::ElidingLineEdit;
    Text3->setObjectName(QStringLiteral("Text3"));
    layout->addWidget(framed(QStringLiteral("Frame6"), QStringLiteral("Тренер*"), Combo2, this));
    layout->addWidget(framed(QStringLiteral("Frame5"), QStringLiteral("Тренировочная база*"), Combo1, this));
    layout->addWidget(
        framed(QStringLiteral("Frame7"), QStringLiteral("Сумма оплаты за месяц*"), Text4, this));
    layout->addWidget(
        framed(QStringLiteral("Frame3"), QStringLiteral("Этап подготовки (для приказов)"), Text1, this));

    auto* frame2 = new QGroupBox(QStringLiteral("Склонение (для приказов)"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* grid = new QGridLayout(frame2);
    const std::array<QString, 2> labels = {QStringLiteral("Из:"), QStringLiteral("В:")};
    // Text2[0] holds the "Из:" form and Text2[1] the "В:" form; load() and save() rely on this
    // order.
    for (size_t i = 0; i < Text2.size(); ++i) {
        Text2[i] = new core::ElidingLineEdit(frame2);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        grid->addWidget(new QLabel(labels[i], frame2), static_cast<int>(i), 0);
        grid->addWidget(Text2[i], static_cast<int>(i), 1);
    }
    layout->addWidget(frame2);
    layout->addWidget(framed(QStringLiteral("Frame4"),
                             QStringLiteral("Отчислить из (для приказов об отчислении, без года)"), Text3,
                             this, QStringLiteral("Из:")));
    Label3 = new QLabel(
        QStringLiteral("* Не обязательно. Если указать тренера и базу для группы, то они будут "
                       "автоматически устанавливаться при формировании приказов о приеме и переводе "
                       "(с возможностью изменения).  "),
        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setFrameShape(QFrame::Box);
    layout->addWidget(Label3);
    layout->addStretch(1);

    // The two lists are not watched here, as their choice is stored at once and does not wait for
    // save().
    for (QLineEdit* box : {Text1, Text2[0], Text2[1], Text3, Text4})
        watch(box, true);
    // The fee: digits and one point, typed, pasted or dropped.
    ui::InputFilter::install(Text4, ui::InputFilter::decimal(u'.'));
    // QComboBox emits activated only when the user picks an item, not on setCurrentIndex(). Code
    // that selects an item and wants it stored must call the handler itself, as reselect() does.
    connect(Combo1, &QComboBox::activated, this,
            [this](int i) { reportErrors([this, i] { baseChosen(i); }); });
    connect(Combo2, &QComboBox::activated, this,
            [this](int i) { reportErrors([this, i] { coachChosen(i); }); });

    FillBases();
    FillCoach();
}

// Refilling loses the current choice and falls back to the empty item; CheckSpBases() brings the
// group's base back.
void GroupCard::FillBases() {
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    Combo1->addItem(QString());
    Combo1->addItems(m_book.baseNames());
}

// As with the bases, the choice is lost on refilling, and CheckCoach() restores it.
void GroupCard::FillCoach() {
    const QSignalBlocker block(Combo2);
    Combo2->clear();
    Combo2->addItem(QString());
    Combo2->addItems(m_book.coachNames());
}

// Empties the text boxes only; the coach and base lists keep what they show.
void GroupCard::clear() {
    const Quiet quiet(*this);
    for (QLineEdit* box : {Text1, Text2[0], Text2[1], Text3, Text4})
        box->clear();
}

void GroupCard::load(const RefEntry& entry) {
    const Quiet quiet(*this);
    const auto card = m_book.card(entry);
    if (!card)
        return;
    Text1->setText(card->fullName);
    Text3->setText(card->out);
    Text2[0]->setText(card->from);
    Text2[1]->setText(card->to);
    Text4->setText(GroupBook::payText(card->pay));
}

bool GroupCard::save(const RefEntry& entry) {
    // These arguments are all strings, so a swapped pair would still compile: the order is stage,
    // expulsion form, fee, then the two declined forms.
    m_book.saveCard(entry, Text1->text(), Text3->text(), Text4->text(), Text2[0]->text(), Text2[1]->text());
    return true;
}

void GroupCard::entrySelected(const RefEntry* entry) {
    // Kept as a copy, so the caller's entry need not outlive this call. Without an entry both
    // checks below return at once, and nothing is stored.
    m_current = entry ? std::optional<RefEntry>(*entry) : std::nullopt;
    CheckSpBases();
    CheckCoach();
}

void GroupCard::beforeRename() {
    CheckSpBases();
    CheckCoach();
}

void GroupCard::selectQuietly(QComboBox* box, int index) {
    const QSignalBlocker block(box);
    box->setCurrentIndex(index);
}

void GroupCard::CheckSpBases() {
    if (Combo1->count() == 0 || !m_current)
        return;
    // Showing a group stores its base again, as if the user had picked it.
    const auto card = m_book.card(*m_current);
    // A group without a row is treated like one with no base.
    reselect(Combo1, card ? card->base : QString(), &GroupCard::baseChosen);
}

void GroupCard::CheckCoach() {
    if (Combo2->count() == 0 || !m_current)
        return;
    // Showing a group stores its coach again with the coach's current declined forms.
    const auto card = m_book.card(*m_current);
    reselect(Combo2, card ? card->coach : QString(), &GroupCard::coachChosen);
}

// Starts from the empty item, so a stored name that the list no longer offers leaves the box
// empty. The handler is not called then, and the database keeps that name. Letter case counts: a
// stored "зал" does not find "Зал".
void GroupCard::reselect(QComboBox* box, const QString& stored, void (GroupCard::*chosen)(int)) {
    selectQuietly(box, 0);
    const int index = box->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    selectQuietly(box, index);
    (this->*chosen)(index);
}

// Without a current group there is no row to write to, so the box returns to the empty item.
// Otherwise index 0 stores an empty base and a higher index stores the item's text.
void GroupCard::baseChosen(int index) {
    if (!m_current || !listHasEntries()) {
        selectQuietly(Combo1, 0);
        return;
    }
    m_book.setBase(*m_current, index > 0 ? Combo1->itemText(index) : QString());
}

void GroupCard::coachChosen(int index) {
    if (!m_current || !listHasEntries()) {
        selectQuietly(Combo2, 0);
        return;
    }
    // Only the name is passed on, and setCoach() looks up the declined forms by it. Two namesakes
    // in the list therefore store the same forms, whichever is picked.
    m_book.setCoach(*m_current, index > 0 ? Combo2->itemText(index) : QString());
}

} // namespace refbooks
