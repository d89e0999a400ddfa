#include "platform/ui/InputFilter.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace ui {
namespace {

// Whether the line box would type the key's text: the test Qt's own line
// box makes (Ctrl and Ctrl+Shift give shortcuts; AltGr, which some systems
// report as Ctrl+Alt, types).
bool typesText(const QKeyEvent& key) {
    const QString text = key.text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    const QChar c = text.front();
    return c.isPrint() || c.category() == QChar::Other_Format || c.category() == QChar::Other_PrivateUse ||
           c.isHighSurrogate();
}

} // namespace

InputFilter::InputFilter(QLineEdit* box, Rule rule, Whole whole)
    : QObject(box), m_box(box), m_rule(std::move(rule)), m_whole(std::move(whole)) {
    box->installEventFilter(this);
}

InputFilter* InputFilter::install(QLineEdit* box, Rule rule, Whole whole) {
    return new InputFilter(box, std::move(rule), std::move(whole));
}

InputFilter::Rule InputFilter::decimal(QChar separator) {
    return [separator](QChar typed, const QString& text, int) -> std::optional<QChar> {
        if (typed == u'.' || typed == u',' || typed == u'/' || typed == u'?')
            typed = separator;
        if (typed >= u'0' && typed <= u'9')
            return typed;
        if (typed == separator && !text.contains(separator))
            return typed;
        return std::nullopt;
    };
}

void InputFilter::type(const QString& arriving) {
    QString text = m_box->text();
    int position = m_box->cursorPosition();
    if (m_box->hasSelectedText()) {
        position = m_box->selectionStart();
        text.remove(position, m_box->selectedText().size());
    }
    QString taken;
    for (const QChar c : arriving)
        if (const std::optional<QChar> kept = m_rule(c, text, position)) {
            text.insert(position, *kept);
            ++position;
            taken += *kept;
        }
    // Refused altogether: the box stays as it was, its selection too.
    if (!taken.isEmpty())
        m_box->insert(taken);
}

void InputFilter::arrive(const QString& arriving) {
    type(m_whole ? m_whole(arriving) : arriving);
}

bool InputFilter::contextMenu(const QPoint& globalPos) {
    QMenu* menu = m_box->createStandardContextMenu();
    if (!menu)
        return false;
    bool rerouted = false;
    for (QAction* action : menu->actions()) {
        // The menu's paste goes through the filter, not straight into the
        // box. Qt connects it in the string form, so it is undone in that form.
        if (QObject::disconnect(action, &QAction::triggered, m_box, &QLineEdit::paste) ||
            QObject::disconnect(action, SIGNAL(triggered()), m_box, SLOT(paste()))) {
            connect(action, &QAction::triggered, this,
                    [this] { arrive(QGuiApplication::clipboard()->text()); });
            rerouted = true;
        }
    }
    // A menu whose paste would pass the filter by is not shown at all.
    if (!rerouted) {
        delete menu;
        return true;
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
    return true;
}

bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box || m_box->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            arrive(QGuiApplication::clipboard()->text());
            return true;
        }
        if (!typesText(*key))
            return false;
        type(key->text());
        return true;
    }
    case QEvent::ContextMenu:
        if (m_box->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        return contextMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_box->deselect();
        arrive(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasText())
            return false;
        m_box->deselect();
        m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
        arrive(drop->mimeData()->text());
        drop->acceptProposedAction();
        // The box drew a drop cursor while the text was dragged over it.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_box, &leave);
        return true;
    }
    case QEvent::InputMethod: {
        const auto* input = static_cast<QInputMethodEvent*>(event);
        if (input->commitString().isEmpty())
            return false;
        type(input->commitString());
        return true;
    }
    default:
        return false;
    }
}

} // namespace ui
