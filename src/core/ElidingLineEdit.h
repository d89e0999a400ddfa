#pragma once

#include "core/CutTip.h"

#include <QLineEdit>

namespace core {

// A text box that keeps the width its form gives it: a text longer than
// the box shows its beginning and "…" while the box is not being typed in,
// and the whole text as its tooltip (above the tooltip its window gives it,
// if any). Typing shows the text as it is.
class ElidingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr);

    // True when the text is wider than the room the box gives it.
    bool textCut() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRoom() const;
    void updateTip();

    CutTip m_tip;
};

} // namespace core
