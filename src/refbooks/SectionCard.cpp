/*
 * Shows and stores one field of a section, its declined name for orders. The text box is watched
 * for edits, while clear and load write to it under a Quiet, so filling it does not mark the card
 * changed.
 */
#include "refbooks/SectionCard.h"

#include "core/ElidingLineEdit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refbooks {

SectionCard::SectionCard(const SectionBook& book, QWidget* parent) : RefBookCard(parent), m_book(book) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(QStringLiteral("Склонение (для приказов)"), this);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel(QStringLiteral("По:"), frame));
    Text1 = new core::ElidingLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    row->addWidget(Text1, 1);
    layout->addWidget(frame);
    layout->addStretch(1);
    watch(Text1);
}

void SectionCard::clear() {
    const Quiet quiet(*this);
    Text1->clear();
}

void SectionCard::load(const RefEntry& entry) {
    const Quiet quiet(*this);
    // A section no longer in the table shows an empty box.
    Text1->setText(m_book.declined(entry).value_or(QString()));
}

bool SectionCard::save(const RefEntry& entry) {
    m_book.saveDeclined(entry, Text1->text());
    // Any text is accepted, even an empty one.
    return true;
}

} // namespace refbooks
