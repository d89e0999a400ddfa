/*
 * Shows one text box with a grade's full name for orders and stores it through GradeBook. An empty
 * box is turned down both on saving and on closing, with the same message; closing also puts the
 * focus back in the box.
 */
#include "refbooks/GradeCard.h"

#include "core/ElidingLineEdit.h"
#include "platform/ui/Prompt.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace refbooks {

GradeCard::GradeCard(const GradeBook& book, QWidget* parent) : RefBookCard(parent), m_book(book) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QGroupBox(QStringLiteral("Присвоить: (полное название для приказов)"), this);
    auto* inner = new QVBoxLayout(frame);
    Text1 = new core::ElidingLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    inner->addWidget(Text1);
    layout->addWidget(frame);
    layout->addStretch(1);
    watch(Text1);
}

void GradeCard::clear() {
    const Quiet quiet(*this);
    Text1->clear();
}

void GradeCard::load(const RefEntry& entry) {
    const Quiet quiet(*this);
    // A grade without a row shows as an empty box, which save() and mayClose() then refuse.
    Text1->setText(m_book.fullName(entry).value_or(QString()));
}

bool GradeCard::save(const RefEntry& entry) {
    if (Text1->text().isEmpty()) {
        ui::prompt().msgBox(GradeBook::emptyFullNameMessage(), ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    m_book.saveFullName(entry, Text1->text());
    return true;
}

// Judges the text in the box, not the stored name, so a typed but unsaved name is enough here.
bool GradeCard::mayClose() {
    if (!Text1->text().isEmpty())
        return true;
    ui::prompt().msgBox(GradeBook::emptyFullNameMessage(), ui::Buttons::Ok, ui::Icon::Warning);
    Text1->setFocus();
    return false;
}

} // namespace refbooks
