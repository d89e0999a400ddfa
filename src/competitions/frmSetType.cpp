/*
 * Configures the shared BookEditor for performance types and pairs it with a TypeBook keyed by the
 * current section. The section's name goes into the caption and its key into the book, both read
 * from the same MainState when the window is constructed.
 */
#include "competitions/frmSetType.h"

#include "competitions/TypeBook.h"
#include "core/MainState.h"

namespace competitions {
namespace {

BookSetup setup(const MainState& state) {
    BookSetup s;
    s.windowName = QStringLiteral("frmSetType");
    // A section named "A" gives "Типы выступлений (A)"; an empty name leaves bare brackets.
    s.caption = QStringLiteral("Типы выступлений (") + state.SectionNAME + u')';
    s.listFrame = QStringLiteral("Тип");
    s.tooltips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"), QStringLiteral("Новый тип"),
                  QStringLiteral("Изменить тип"), QStringLiteral("Удалить тип")};
    s.saveShown = true;
    // Both flags are needed here: card asks for the full-name card and cardShown makes it visible.
    s.card = true;
    s.cardShown = true;
    s.cardFrame = QStringLiteral("Полное название (для Заявки на участие в соревнованиях)");
    s.addPrompt = QStringLiteral("Новый тип:");
    s.duplicate = QStringLiteral("Тип с таким названием уже существует!");
    s.renameWords = QStringLiteral("Изменить название типа ");
    s.inUseSubject = QStringLiteral("Тип ");
    s.deleteWords = QStringLiteral("Удалить тип ");
    return s;
}

} // namespace

frmSetType::frmSetType(const db::Database& database, const MainState& state, QWidget* parent)
    : BookEditor(setup(state), std::make_unique<TypeBook>(database, state.SectionKEY), parent) {}

void frmSetType::showModal(const db::Database& database, const MainState& state, QWidget* parent) {
    frmSetType w(database, state, parent);
    w.exec();
}

} // namespace competitions
