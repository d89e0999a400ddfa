/*
 * Asks through the shared prompt only while the card has unsaved edits; any answer other than Yes
 * clears the flag, so the same edits are not asked about again.
 */
#include "core/MainState.h"

#include "core/MainHooks.h"
#include "platform/ui/Prompt.h"

namespace core {

void AskSaveCard(MainState& state, MainHooks& hooks) {
    if (!state.CardChanged)
        return;
    const ui::Answer answer = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                  ui::Buttons::YesNo, ui::Icon::Question);
    if (answer == ui::Answer::Yes)
        hooks.SaveCard();
    else
        state.CardChanged = false;
}

} // namespace core
