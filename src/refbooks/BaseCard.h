#pragma once

#include "refbooks/BaseBook.h"
#include "refbooks/RefBookCard.h"

#include <array>

class QLineEdit;

namespace refbooks {

// The address and telephone of a training base.
class BaseCard : public RefBookCard {
    Q_OBJECT
public:
    BaseCard(const BaseBook& book, QWidget* parent = nullptr);
    void clear() override;
    void load(const RefEntry& entry) override;
    bool save(const RefEntry& entry) override;

private:
    const BaseBook& m_book;
    std::array<QLineEdit*, 2> Text1{};
};

} // namespace refbooks
