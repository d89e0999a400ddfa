/*
 * Sets up the shared RefBookEditor for the coaches of the current section. setup() supplies the
 * texts and switches, CoachBook is built with the section's key, and CoachCard works on the very
 * book handed to the base. showModal() ties these together in one blocking call.
 */
#include "refbooks/frmSetCoach.h"

#include "core/MainState.h"
#include "refbooks/CoachBook.h"
#include "refbooks/CoachCard.h"

namespace refbooks {
namespace {

RefBookSetup setup(const MainState& state) {
    RefBookSetup s;
    s.windowName = QStringLiteral("frmSetCoach");
    s.caption = QStringLiteral("Тренеры (") + state.SectionNAME + QStringLiteral(")");
    s.listFrame = QStringLiteral("Тренер");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новый тренер"),
                  QStringLiteral("Изменить имя тренера"), QStringLiteral("Удалить тренера")};
    s.addPrompt = QStringLiteral("Имя нового тренера:");
    s.renameWords = QStringLiteral("Новое имя тренера ");
    s.duplicateMessage = QStringLiteral("Тренер с таким именем уже существует!");
    s.addMode = true;
    s.renameDropsCardEdits = true;
    s.twips = {6885, 3900};
    return s;
}

} // namespace

frmSetCoach::frmSetCoach(db::Database& database, MainState& state, MainHooks& hooks, CoachMail* mail,
                         QWidget* parent)
    : RefBookEditor(setup(state), std::make_unique<CoachBook>(database, state.SectionKEY), state, hooks,
                    parent) {
    // The static_cast holds only because the constructor above passes a CoachBook to the base; a
    // change of book type must change both places. m_noMail can be used here, since members are
    // built before the body runs.
    setCard(new CoachCard(static_cast<CoachBook&>(book()), state, mail ? *mail : m_noMail, this));
}

QString frmSetCoach::showModal(db::Database& database, MainState& state, MainHooks& hooks, CoachMail* mail,
                               QWidget* parent) {
    frmSetCoach w(database, state, hooks, mail, parent);
    w.exec();
    // Read before w goes out of scope, as the text comes from the dialog object itself.
    return w.cardListText();
}

} // namespace refbooks
