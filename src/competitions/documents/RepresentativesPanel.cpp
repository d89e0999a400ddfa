/*
 * Builds the grid of representatives and the doctor's row, and keeps each phone box in step with
 * the name beside it. Name changes reach lookUpPhone through signals, and fillLists and load also
 * call it directly where a signal might not come. Rows 0 to 4 are the representatives and 5 is the
 * doctor, which is also the index into Text1. Filling and loading emit edited() just as typing
 * does, so an owner that wants its changed flag clear must clear it after them.
 */
#include "competitions/documents/RepresentativesPanel.h"

#include "competitions/TwipPlacement.h"
#include "core/ElidingComboBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace competitions {
namespace {

int px(double twips) {
    return TwipPlacement::px(twips);
}

// A name typed or chosen: it reads from its first letter and ends with "…"
// where it is longer than the box.
QComboBox* editableCombo(const QString& name, double width, QWidget* parent) {
    auto* c = new core::ElidingComboBox(parent);
    c->setObjectName(name);
    c->makeEditable();
    // Without this, pressing Enter on a typed name would add it to the drop-down list.
    c->setInsertPolicy(QComboBox::NoInsert);
    // No completion: the phone follows the name exactly as typed.
    c->setCompleter(nullptr);
    c->setFixedWidth(px(width));
    return c;
}

// The index becomes part of the object name: 5, the doctor's phone, gives "Text1(5)".
QLineEdit* phoneBox(int index, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("Text1(%1)").arg(index));
    e->setFixedWidth(px(1755));
    return e;
}

} // namespace

RepresentativesPanel::RepresentativesPanel(const db::Database& database, const QString& roleHeading,
                                           double doctorWidth, QWidget* parent)
    : QWidget(parent), m_store(database) {
    // Grid row 0 holds the headings and rows 1 to 5 the representatives. Columns 0 to 3 are
    // number, name, role and phone.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(px(60));
    grid->setVerticalSpacing(px(45));
    grid->addWidget(new QLabel(QStringLiteral("Представитель"), this), 0, 1);
    grid->addWidget(new QLabel(roleHeading, this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Телефон"), this), 0, 3);
    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        grid->addWidget(new QLabel(QStringLiteral("%1.").arg(i + 1), this), i + 1, 0);
        Combo1[k] = editableCombo(QStringLiteral("Combo1(%1)").arg(i), 2775, this);
        Combo2[k] = editableCombo(QStringLiteral("Combo2(%1)").arg(i), 1455, this);
        Text1[k] = phoneBox(i, this);
        grid->addWidget(Combo1[k], i + 1, 1);
        grid->addWidget(Combo2[k], i + 1, 2);
        grid->addWidget(Text1[k], i + 1, 3);
    }
    // The doctor's boxes get a layout of their own across the four columns, so their widths need
    // not match the columns above.
    auto* doctorRow = new QHBoxLayout;
    doctorRow->setSpacing(px(60));
    doctorRow->addWidget(new QLabel(QStringLiteral("Врач команды:"), this));
    Combo3 = editableCombo(QStringLiteral("Combo3"), doctorWidth, this);
    Text1[5] = phoneBox(5, this);
    doctorRow->addWidget(Combo3);
    doctorRow->addWidget(Text1[5]);
    doctorRow->addStretch(1);
    grid->addLayout(doctorRow, 6, 0, 1, 4);
    // Column 4 is empty and takes up the spare width, which keeps the fixed-width boxes together
    // on the left.
    grid->setColumnStretch(4, 1);

    for (int i = 0; i < 5; ++i) {
        const auto k = static_cast<size_t>(i);
        // Typed key by key, chosen from the list or set by loading: the phone follows the name.
        connect(Combo1[k], &QComboBox::editTextChanged, this, [this, i] { lookUpPhone(i); });
        // Choosing the item whose text is already shown changes no text, so only activated reports
        // it. Choosing another name fires both signals, and the second lookup just repeats the
        // first.
        connect(Combo1[k], &QComboBox::activated, this, [this, i] { lookUpPhone(i); });
        connect(Combo2[k], &QComboBox::editTextChanged, this, &RepresentativesPanel::edited);
        connect(Combo2[k], &QComboBox::activated, this, &RepresentativesPanel::edited);
    }
    connect(Combo3, &QComboBox::editTextChanged, this, [this] { lookUpPhone(5); });
    connect(Combo3, &QComboBox::activated, this, [this] { lookUpPhone(5); });
    // Covers the doctor's phone as well, and also fires when a lookup fills or clears a box.
    for (QLineEdit* e : Text1)
        connect(e, &QLineEdit::textChanged, this, &RepresentativesPanel::edited);
}

void RepresentativesPanel::lookUpPhone(int row) {
    // Emitted before anything else because the phone box may not change at all: clearing an empty
    // box sends no textChanged, yet the name was edited.
    emit edited();
    QLineEdit* phone = Text1[static_cast<size_t>(row)];
    // Cleared first so that an unknown name does not keep the previous person's phone.
    phone->clear();
    const QString name = row < 5 ? Combo1[static_cast<size_t>(row)]->currentText() : Combo3->currentText();
    const QString found = row < 5 ? m_store.coachPhone(name) : m_store.doctorPhone(name);
    if (!found.isEmpty())
        phone->setText(found);
}

void RepresentativesPanel::fillLists(const QStringList& coaches, const QStringList& doctors) {
    for (int i = 0; i < 5; ++i) {
        QComboBox* name = Combo1[static_cast<size_t>(i)];
        QComboBox* role = Combo2[static_cast<size_t>(i)];
        name->clear();
        name->addItem(QString());
        name->addItems(coaches);
        role->clear();
        role->addItems({QString(), QStringLiteral("Тренер"), QStringLiteral("Судья")});
        name->setCurrentIndex(0);
        role->setCurrentIndex(0);
        // A name box that was already empty sends no text change, so the lookup is called directly
        // to empty a phone left beside it.
        lookUpPhone(i);
    }
    Combo3->clear();
    Combo3->addItems(doctors);
    // Filling an empty combo box selects its first item, and this list has no blank item to select
    // instead, so the selection is removed.
    Combo3->setCurrentIndex(-1);
    Combo3->setEditText(QString());
}

void RepresentativesPanel::load(const RequestStore::Stored& stored) {
    for (size_t i = 0; i < 5; ++i) {
        if (stored.names[i]) {
            Combo1[i]->setEditText(*stored.names[i]);
            // setEditText is silent when the text stays the same, hence the direct call. It must
            // come before the stored phone is set, since it clears the box. A NULL phone thus
            // keeps the looked-up one, while a stored empty string empties the box.
            lookUpPhone(static_cast<int>(i));
        }
        if (stored.roles[i])
            Combo2[i]->setEditText(*stored.roles[i]);
        if (stored.phones[i])
            Text1[i]->setText(*stored.phones[i]);
    }
    if (stored.doctor) {
        Combo3->setEditText(*stored.doctor);
        lookUpPhone(5);
    }
    if (stored.doctorPhone)
        Text1[5]->setText(*stored.doctorPhone);
    // A name longer than its box shows its beginning.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->setCursorPosition(0);
}

// Takes the texts as shown, without trimming. An empty box gives an empty string, so the NULL that
// load distinguishes is not carried back.
TeamValues RepresentativesPanel::values() const {
    TeamValues v;
    for (size_t i = 0; i < 5; ++i)
        v.representatives[i] = {Combo1[i]->currentText(), Combo2[i]->currentText(), Text1[i]->text()};
    v.doctor = Combo3->currentText();
    v.doctorPhone = Text1[5]->text();
    return v;
}

} // namespace competitions
