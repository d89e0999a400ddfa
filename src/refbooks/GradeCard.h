#pragma once

#include "refbooks/GradeBook.h"
#include "refbooks/RefBookCard.h"

class QLineEdit;

namespace refbooks {

// The full name of a grade, for orders. It may not be left empty.
class GradeCard : public RefBookCard {
    Q_OBJECT
public:
    GradeCard(const GradeBook& book, QWidget* parent = nullptr);
    void clear() override;
    void load(const RefEntry& entry) override;
    bool save(const RefEntry& entry) override;
    bool mayClose() override;

private:
    const GradeBook& m_book;
    QLineEdit* Text1 = nullptr;
};

} // namespace refbooks
