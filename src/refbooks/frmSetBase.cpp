/*
 * Fits the shared reference-book editor to training bases: setup() supplies the wording and size,
 * the constructor adds the club's BaseBook and its card, and showModal() hands the resulting list
 * text back to the caller.
 */
#include "refbooks/frmSetBase.h"

#include "core/MainState.h"
#include "refbooks/BaseBook.h"
#include "refbooks/BaseCard.h"

namespace refbooks {
namespace {

RefBookSetup setup() {
    RefBookSetup s;
    s.windowName = QStringLiteral("frmSetBase");
    s.caption = QStringLiteral("Тренировочные базы (для всех секций)");
    s.listFrame = QStringLiteral("База");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новая  база"),
                  QStringLiteral("Изменить название"), QStringLiteral("Удалить базу")};
    s.addPrompt = QStringLiteral("Название новой базы:");
    s.renameWords = QStringLiteral("Новое название базы ");
    s.duplicateMessage = QStringLiteral("База с таким названием уже существует!");
    s.addMode = true;
    s.twips = {5145, 5220};
    return s;
}

} // namespace

frmSetBase::frmSetBase(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent)
    : RefBookEditor(setup(), std::make_unique<BaseBook>(database, state.ClubKey), state, hooks, parent) {
    // The cast holds because the constructor itself passed a BaseBook to the base class.
    setCard(new BaseCard(static_cast<BaseBook&>(book()), this));
}

QString frmSetBase::showModal(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent) {
    frmSetBase w(database, state, hooks, parent);
    w.exec();
    // Read after exec() returns but before the window is destroyed, so it reflects the state at
    // closing.
    return w.cardListText();
}

} // namespace refbooks
