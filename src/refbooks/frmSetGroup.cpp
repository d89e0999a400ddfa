/*
 * Sets up the shared RefBookEditor for the groups of the current section. The section enters
 * twice: its name goes into the caption and its key into GroupBook. GroupCard then works on the
 * same book as the base, and showModal() runs the dialog and hands back the list text.
 */
#include "refbooks/frmSetGroup.h"

#include "core/MainState.h"
#include "refbooks/GroupBook.h"
#include "refbooks/GroupCard.h"

namespace refbooks {
namespace {

RefBookSetup setup(const MainState& state) {
    RefBookSetup s;
    s.windowName = QStringLiteral("frmSetGroup");
    s.caption = QStringLiteral("Группы (") + state.SectionNAME + QStringLiteral(")");
    s.listFrame = QStringLiteral("Сокращенное название");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новая группа"),
                  QStringLiteral("Изменить название группы"), QStringLiteral("Удалить группу")};
    s.addPrompt = QStringLiteral("Сокращенное название новой группы:");
    s.renameWords = QStringLiteral("Новое название группы ");
    s.duplicateMessage = QStringLiteral("Группа с таким названием уже существует!");
    s.addMode = true;
    s.renameDropsCardEdits = true;
    s.twips = {5715, 6210};
    return s;
}

} // namespace

frmSetGroup::frmSetGroup(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent)
    : RefBookEditor(setup(state), std::make_unique<GroupBook>(database, state.SectionKEY), state, hooks,
                    parent) {
    // The card is made in the body because book() needs the finished base. The cast relies on the
    // GroupBook passed to that base above.
    setCard(new GroupCard(static_cast<GroupBook&>(book()), this));
}

QString frmSetGroup::showModal(db::Database& database, MainState& state, MainHooks& hooks, QWidget* parent) {
    frmSetGroup w(database, state, hooks, parent);
    w.exec();
    // Taken after exec() has returned and while w still exists, since the dialog object supplies
    // it.
    return w.cardListText();
}

} // namespace refbooks
