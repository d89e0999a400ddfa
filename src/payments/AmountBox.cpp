#include "payments/AmountBox.h"

#include "payments/AmountInput.h"
#include "platform/ui/Prompt.h"

#include <QKeyEvent>

namespace payments {

AmountBox::AmountBox(const QString& name, QWidget* parent) : QLineEdit(parent) {
    setObjectName(name);
    setMaxLength(16);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (AmountInput::accepted(text))
            m_accepted = text;
    });
    connect(this, &QLineEdit::textEdited, this, &AmountBox::edited);
}

void AmountBox::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys that type a character pass the rule; shortcuts, Backspace and the
    // movement keys go on as usual.
    const bool typing = text.size() == 1 && text.front().isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typing) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
    const std::optional<QChar> c = AmountInput::typed(text.front(), this->text(), start, length);
    if (!c) {
        event->accept();
        return;
    }
    QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(*c), event->isAutoRepeat(),
                    static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&typed);
}

void AmountBox::edited(const QString& text) {
    const std::optional<QString> amount = AmountInput::accepted(text);
    if (!amount) {
        setText(m_accepted);
        ui::prompt().msgBox(AmountInput::refusal(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (*amount != text)
        setText(*amount);
}

} // namespace payments
