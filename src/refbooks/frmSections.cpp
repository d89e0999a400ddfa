/*
 * Fits the shared reference-book editor to sports sections: setup() supplies its wording and size,
 * and the constructor gives it the club's SectionBook and a card for the declined name. After a
 * change it first corrects the current section in MainState and then has the main window refill
 * its list from there.
 */
#include "refbooks/frmSections.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "refbooks/SectionBook.h"
#include "refbooks/SectionCard.h"

namespace refbooks {
namespace {

RefBookSetup setup() {
    RefBookSetup s;
    s.windowName = QStringLiteral("frmSections");
    s.caption = QStringLiteral("Спртивные секции");
    s.listFrame = QStringLiteral("Секция (вид спорта)");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новая секция"),
                  QStringLiteral("Изменить название"), QStringLiteral("Удалить секцию")};
    s.addPrompt = QStringLiteral("Название новой секции:");
    s.renameWords = QStringLiteral("Новое название секции ");
    s.duplicateMessage = QStringLiteral("Секция с таким названием уже существует!");
    s.twips = {5130, 4785};
    return s;
}

} // namespace

frmSections::frmSections(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent)
    : RefBookEditor(setup(), std::make_unique<SectionBook>(database, state.ClubKey), state, hooks, parent) {
    // The card keeps a reference to the book, so it can be made only after the base class has
    // received the book.
    setCard(new SectionCard(sections(), this));
}

void frmSections::showModal(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent) {
    frmSections w(database, state, hooks, parent);
    w.exec();
}

SectionBook& frmSections::sections() const {
    return static_cast<SectionBook&>(book());
}

// If sections 1, 2 and 5 exist and the current section 1 is deleted, section 2 becomes current.
void frmSections::afterChange(Change change, const RefEntry& entry) {
    // The main window leaves a deleted section for the first one in key order.
    if (change == Change::Deleted && entry.id == state().SectionKEY) {
        const auto keyed = sections().byKey();
        if (!keyed.empty())
            state().SectionKEY = keyed.front().id;
    }
    RefreshMain();
}

void frmSections::RefreshMain() {
    // The name is copied again before the refill, so renaming the current section also reaches
    // MainState.
    for (const RefEntry& e : sections().byKey())
        if (e.id == state().SectionKEY)
            state().SectionNAME = e.name;
    // Rebuilds the main window's section list and switches it to SectionKEY.
    hooks().FillCombo();
}

} // namespace refbooks
