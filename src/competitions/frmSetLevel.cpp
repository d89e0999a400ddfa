/*
 * Gives the shared BookEditor its wording and switches for levels, together with a LevelBook keyed
 * by the club, not the section, so one list serves all sections. Adding, renaming and deleting are
 * then done by the base class.
 */
#include "competitions/frmSetLevel.h"

#include "competitions/LevelBook.h"
#include "core/MainState.h"

namespace competitions {
namespace {

BookSetup setup() {
    BookSetup s;
    s.windowName = QStringLiteral("frmSetLevel");
    s.caption = QStringLiteral("Уровень соревнований (для всех секций)");
    s.listFrame = QStringLiteral("Уровень");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Добавить уровень"),
                  QStringLiteral("Изменить уровень"), QStringLiteral("Удалить уровень")};
    s.card = true;
    s.cardFrame = QStringLiteral("Склонение (для завки на участие в соревнованиях)");
    s.cardLabel = QStringLiteral("участие в:");
    s.addPrompt = QStringLiteral("Новый уровень:");
    s.duplicate = QStringLiteral("Уровень с таким названием уже существует!");
    s.renameWords = QStringLiteral("Изменить название уровня ");
    s.inUseSubject = QStringLiteral("Уровень ");
    s.deleteWords = QStringLiteral("Удалить уровень ");
    s.levelQuestion = true;
    return s;
}

} // namespace

// setup() is a free function because it runs before the base object exists. The unique_ptr hands
// the book over to BookEditor, which owns it from then on.
frmSetLevel::frmSetLevel(const db::Database& database, const MainState& state, QWidget* parent)
    : BookEditor(setup(), std::make_unique<LevelBook>(database, state.ClubKey), parent) {}

void frmSetLevel::showModal(const db::Database& database, const MainState& state, QWidget* parent) {
    // exec() blocks until the window closes, so a stack object is enough.
    frmSetLevel w(database, state, parent);
    w.exec();
}

} // namespace competitions
