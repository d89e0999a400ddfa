#pragma once

#include <QPlainTextEdit>

namespace diary {

// A multi-line text box of the diary that tells when it loses the focus, and
// why, so that its page can react to being left.
class DiaryTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

signals:
    void focusLeft(Qt::FocusReason reason);

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

} // namespace diary
