/*
 * Edits one coach's declined names, qualifications and contacts, and starts a letter to the coach.
 * Values pass between the widgets and the book through load and save, while m_current separately
 * remembers which coach is selected, because the letter needs a name that the card's boxes do not
 * hold. The list that owns the card is expected to report selection and renaming through
 * entrySelected and renamed so that this name stays right.
 */
#include "refbooks/CoachCard.h"

#include "core/ElidingLineEdit.h"
#include "core/MainState.h"
#include "platform/ui/Prompt.h"
#include "refbooks/CoachMail.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace refbooks {

CoachCard::CoachCard(const CoachBook& book, MainState& state, CoachMail& mail, QWidget* parent)
    : RefBookCard(parent), m_book(book), m_state(state), m_mail(mail) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* declined = new QGroupBox(QStringLiteral("Склонение (для приказов)"), this);
    auto* dg = new QGridLayout(declined);
    const std::array<QString, 2> forms = {QStringLiteral("От тренера:"), QStringLiteral("К тренеру:")};
    // The index runs through the caption, the grid row and the object name alike: 0 is the "from"
    // form, 1 the "to" form.
    for (size_t i = 0; i < Text2.size(); ++i) {
        // The coach's declined name ends with "…" where it is longer than its box.
        Text2[i] = new core::ElidingLineEdit(declined);
        Text2[i]->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        dg->addWidget(new QLabel(forms[i], declined), static_cast<int>(i), 0);
        dg->addWidget(Text2[i], static_cast<int>(i), 1);
        watch(Text2[i], true);
    }
    layout->addWidget(declined);

    auto* about = new QGroupBox(QStringLiteral("Сведения о тренере"), this);
    auto* ag = new QGridLayout(about);
    const std::array<QString, 3> labels = {QStringLiteral("Категория:"), QStringLiteral("Звание:"),
                                           QStringLiteral("Судейство:")};
    const std::array<QStringList, 3> choices = {
        QStringList{QStringLiteral("Высшая категория"), QStringLiteral("1 категория"),
                    QStringLiteral("2 категория"), QStringLiteral("3 категория")},
        QStringList{QStringLiteral("КМС"), QStringLiteral("МС"), QStringLiteral("МСМК"),
                    QStringLiteral("ЗМС")},
        QStringList{QStringLiteral("СС 1 кат."), QStringLiteral("СС 2 кат."), QStringLiteral("СС 3 кат."),
                    QStringLiteral("ССВК"), QStringLiteral("ССМК")}};
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i] = new QComboBox(about);
        Combo1[i]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        // The lists are suggestions: any other text can be typed and is stored as it stands, and
        // NoInsert keeps typed text from being added to the choices.
        Combo1[i]->setEditable(true);
        Combo1[i]->setInsertPolicy(QComboBox::NoInsert);
        // The blank first item lets the user choose "nothing", and clear relies on it being at
        // index 0.
        Combo1[i]->addItem(QString());
        Combo1[i]->addItems(choices[i]);
        ag->addWidget(new QLabel(labels[i], about), static_cast<int>(i), 0);
        // The boxes span two columns because the e-mail row needs the third for its letter button.
        ag->addWidget(Combo1[i], static_cast<int>(i), 1, 1, 2);
        watch(Combo1[i]);
    }
    Text1 = new QLineEdit(about);
    Text1->setObjectName(QStringLiteral("Text1"));
    ag->addWidget(new QLabel(QStringLiteral("Телефон:"), about), 3, 0);
    ag->addWidget(Text1, 3, 1, 1, 2);
    Text3 = new QLineEdit(about);
    Text3->setObjectName(QStringLiteral("Text3"));
    ag->addWidget(new QLabel(QStringLiteral("E-mail:"), about), 4, 0);
    ag->addWidget(Text3, 4, 1);
    Command2 = new QToolButton(about);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("Написать письмо"));
    Command2->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ag->addWidget(Command2, 4, 2);
    watch(Text1);
    watch(Text3);
    layout->addWidget(about);
    layout->addStretch(1);

    connect(Command2, &QToolButton::clicked, this, &CoachCard::WriteLetter);
}

void CoachCard::clear() {
    const Quiet quiet(*this);
    for (QLineEdit* box : {Text2[0], Text2[1], Text1, Text3})
        box->clear();
    for (QComboBox* box : Combo1) {
        // Selecting index 0 does nothing when it is already current, even if other text has been
        // typed over it, so the edit text is emptied separately.
        box->setCurrentIndex(0);
        box->setEditText(QString());
    }
}

void CoachCard::load(const RefEntry& entry) {
    const Quiet quiet(*this);
    const auto card = m_book.card(entry);
    // An entry without a row leaves the boxes unchanged; they are not cleared here.
    if (!card)
        return;
    Text2[0]->setText(card->from);
    Text2[1]->setText(card->to);
    // Setting the edit text instead of searching the list shows stored values that are not among
    // the choices. The selected index is not moved by this.
    Combo1[0]->setEditText(card->qual);
    Combo1[1]->setEditText(card->grade);
    Combo1[2]->setEditText(card->judge);
    Text1->setText(card->phone);
    Text3->setText(card->mail);
}

bool CoachCard::save(const RefEntry& entry) {
    // The values follow the field order of CoachBook::Card, which has nothing but strings, so a
    // swapped pair would compile and be stored in the wrong columns. For the editable lists
    // currentText is what stands in the box, chosen or typed.
    m_book.saveCard(entry,
                    {Text2[0]->text(), Text2[1]->text(), Combo1[0]->currentText(), Combo1[1]->currentText(),
                     Combo1[2]->currentText(), Text1->text(), Text3->text()});
    return true;
}

// The entry is copied, so the pointer need not stay valid after the call; null means that no coach
// is selected.
void CoachCard::entrySelected(const RefEntry* entry) {
    m_current = entry ? std::optional<RefEntry>(*entry) : std::nullopt;
}

// Mirrors what CoachBook::rename writes, which sets both declined forms to the new name. Without
// this the boxes would still show the old forms, and the next save would put them back.
void CoachCard::renamed(const RefEntry& entry) {
    const Quiet quiet(*this);
    m_current = entry;
    Text2[0]->setText(entry.name);
    Text2[1]->setText(entry.name);
}

// Uses the address standing in the box, so one just typed works before the card is saved. The
// checks run in order: an address first, then the sender's mail setup.
void CoachCard::WriteLetter() {
    const QString name = m_current ? m_current->name : QString();
    if (Text3->text().isEmpty()) {
        ui::prompt().msgBox(QStringLiteral("Для ") + name +
                                QStringLiteral(" не указан адрес электронной почты!"),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (m_mail.CheckMail()) {
        // The origin is recorded in the shared state before the letter window is opened.
        m_state.MailFrom = QStringLiteral("SingleCoach");
        m_mail.showMailSingle(name, Text3->text());
        return;
    }
    // After the settings have been opened the letter is not resumed; the user presses the button
    // again.
    if (ui::prompt().msgBox(QStringLiteral("Не настроена почта отправителя! Перейти к настройкам сейчас?"),
                            ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        m_mail.showMailSet();
}

} // namespace refbooks
