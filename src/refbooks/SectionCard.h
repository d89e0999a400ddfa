#pragma once

#include "refbooks/RefBookCard.h"
#include "refbooks/SectionBook.h"

class QLineEdit;

namespace refbooks {

// The declined name of a section, for the order texts.
class SectionCard : public RefBookCard {
    Q_OBJECT
public:
    SectionCard(const SectionBook& book, QWidget* parent = nullptr);
    void clear() override;
    void load(const RefEntry& entry) override;
    bool save(const RefEntry& entry) override;

private:
    const SectionBook& m_book;
    QLineEdit* Text1 = nullptr;
};

} // namespace refbooks
