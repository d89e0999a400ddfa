/*
 * Configures the shared BookEditor for performance kinds, with a VidBook keyed by the current
 * section. It is the plain variant: no card is requested, so a kind has just its name to edit
 * here.
 */
#include "competitions/frmSetVid.h"

#include "competitions/VidBook.h"
#include "core/MainState.h"

namespace competitions {
namespace {

BookSetup setup(const MainState& state) {
    BookSetup s;
    s.windowName = QStringLiteral("frmSetVid");
    s.caption = QStringLiteral("Виды выступлений (") + state.SectionNAME + u')';
    s.listFrame = QStringLiteral("Вид");
    // The order is fixed: exit, save, add, rename, delete. The save text keeps its second place
    // although saveShown is not set here, so the later texts do not shift.
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новый вид"),
                  QStringLiteral("Изменить вид"), QStringLiteral("Удалить вид")};
    s.addPrompt = QStringLiteral("Новый вид:");
    s.duplicate = QStringLiteral("Вид с таким названием уже существует!");
    s.renameWords = QStringLiteral("Изменить название вида ");
    s.inUseSubject = QStringLiteral("Вид ");
    s.deleteWords = QStringLiteral("Удалить вид ");
    return s;
}

} // namespace

frmSetVid::frmSetVid(const db::Database& database, const MainState& state, QWidget* parent)
    : BookEditor(setup(state), std::make_unique<VidBook>(database, state.SectionKEY), parent) {}

void frmSetVid::showModal(const db::Database& database, const MainState& state, QWidget* parent) {
    frmSetVid w(database, state, parent);
    w.exec();
}

} // namespace competitions
