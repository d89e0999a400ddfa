/*
 * Sets up the shared RefBookEditor for the grades, which belong to no section: neither the caption
 * nor GradeBook takes anything from the current one.
 */
#include "refbooks/frmSetGrade.h"

#include "refbooks/GradeBook.h"
#include "refbooks/GradeCard.h"

namespace refbooks {
namespace {

RefBookSetup setup() {
    RefBookSetup s;
    s.windowName = QStringLiteral("frmSetGrade");
    s.caption = QStringLiteral("Разряды (для всех секций)");
    s.listFrame = QStringLiteral("Сокращенное название");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QString(),
                  QStringLiteral("Изменить название"), QString()};
    // addMode, addPrompt and renameDropsCardEdits are not set here, so they keep the defaults of
    // RefBookSetup.
    s.renameWords = QStringLiteral("Новое название разряда ");
    s.duplicateMessage = QStringLiteral("Разряд с таким названием уже существует!");
    s.twips = {5505, 4545};
    return s;
}

} // namespace

frmSetGrade::frmSetGrade(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent)
    : RefBookEditor(setup(), std::make_unique<GradeBook>(database), state, hooks, parent) {
    // The cast relies on the GradeBook passed to the base just above; both must change together.
    setCard(new GradeCard(static_cast<GradeBook&>(book()), this));
}

void frmSetGrade::showModal(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent) {
    frmSetGrade w(database, state, hooks, parent);
    w.exec();
}

} // namespace refbooks
