/*
 * Passes each loss of focus on as focusLeft, after QPlainTextEdit has handled it.
 */
#include "diary/DiaryTextBox.h"

#include <QFocusEvent>

namespace diary {

void DiaryTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    emit focusLeft(event->reason());
}

} // namespace diary
