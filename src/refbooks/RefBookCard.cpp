/*
 * Funnels the change signals of a card's boxes into the single edited() signal. changedBy drops a
 * change while a Quiet lives or, for a box watched with onlyWithEntries, while the list is empty.
 */
#include "refbooks/RefBookCard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace refbooks {

void RefBookCard::changedBy(bool onlyWithEntries) {
    if (m_quiet || (onlyWithEntries && !m_listHasEntries))
        return;
    emit edited();
}

void RefBookCard::watch(QLineEdit* box, bool onlyWithEntries) {
    connect(box, &QLineEdit::textChanged, this, [this, onlyWithEntries] { changedBy(onlyWithEntries); });
}

void RefBookCard::watch(QPlainTextEdit* box, bool onlyWithEntries) {
    connect(box, &QPlainTextEdit::textChanged, this, [this, onlyWithEntries] { changedBy(onlyWithEntries); });
}

void RefBookCard::watch(QComboBox* box, bool onlyWithEntries) {
    connect(box, &QComboBox::currentTextChanged, this,
            [this, onlyWithEntries] { changedBy(onlyWithEntries); });
    // Picking the item already shown leaves the text alone, so currentTextChanged stays silent;
    // activated still reports it.
    connect(box, &QComboBox::activated, this, [this, onlyWithEntries] { changedBy(onlyWithEntries); });
}

} // namespace refbooks
