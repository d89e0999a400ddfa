/*
 * Keeps a line edit on a readable amount. The filter screens incoming characters, edited deals
 * with what a user's edit leaves, and m_accepted holds the text to go back to.
 */
#include "payments/AmountBox.h"

#include "payments/AmountInput.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/Prompt.h"

namespace payments {

AmountBox::AmountBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(16);
    // textChanged also fires for setText, so an amount set from code becomes the fallback too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (AmountInput::accepted(text))
            m_accepted = text;
    });
    connect(this, &QLineEdit::textEdited, this, &AmountBox::edited);
    // Typed, pasted and dropped characters alike.
    ui::InputFilter::install(this, [](QChar typed, const QString& text, int position) {
        return AmountInput::typed(typed, text, position, 0);
    });
}

void AmountBox::edited(const QString& text) {
    const std::optional<QString> amount = AmountInput::accepted(text);
    if (!amount) {
        setText(m_accepted);
        ui::prompt().msgBox(AmountInput::refusal(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // setText emits no textEdited, so this does not call edited again.
    if (*amount != text)
        setText(*amount);
}

} // namespace payments
