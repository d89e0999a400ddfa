/*
 * Puts a base's address and telephone in two framed edit boxes and moves them between the screen
 * and the book. load fills the boxes from m_book.card, and save writes both texts back through
 * m_book.saveCard. The boxes are kept in Card's field order, address then phone, and both are
 * watched.
 */
#include "refbooks/BaseCard.h"

#include "core/ElidingLineEdit.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refbooks {

BaseCard::BaseCard(const BaseBook& book, QWidget* parent) : RefBookCard(parent), m_book(book) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 2> frames = {QStringLiteral("Адрес"), QStringLiteral("Телефон")};
    for (size_t i = 0; i < Text1.size(); ++i) {
        auto* frame = new QGroupBox(frames[i], this);
        auto* inner = new QVBoxLayout(frame);
        // A long address ends with "…" where it is longer than its box.
        Text1[i] = new core::ElidingLineEdit(frame);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        inner->addWidget(Text1[i]);
        layout->addWidget(frame);
        watch(Text1[i]);
    }
    layout->addStretch(1);
}

void BaseCard::clear() {
    const Quiet quiet(*this);
    for (QLineEdit* box : Text1)
        box->clear();
}

void BaseCard::load(const RefEntry& entry) {
    const Quiet quiet(*this);
    const auto card = m_book.card(entry);
    // With no card for the entry the boxes keep their previous text, so a caller that wants them
    // empty calls clear first.
    if (!card)
        return;
    Text1[0]->setText(card->address);
    Text1[1]->setText(card->phone);
}

bool BaseCard::save(const RefEntry& entry) {
    m_book.saveCard(entry, {Text1[0]->text(), Text1[1]->text()});
    return true;
}

} // namespace refbooks
