#pragma once

#include "core/CutTip.h"

#include <QComboBox>

namespace core {

// A drop-down list that keeps the width its form gives it: a shown item
// longer than the box ends with "…" and shows whole as the box's tooltip
// (above the tooltip its window gives it, if any); the open list shows every
// item whole. A box the user types in (makeEditable) does the same while it
// is not being typed in.
class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

    // Lets the user type any text. The text box is an ElidingLineEdit, and an
    // item picked from the list shows from its first letter even while the
    // box keeps the focus (a text box puts its cursor, and so its view, at
    // the end of a text it is given).
    void makeEditable();

    // True when the shown item (or typed text) is wider than the room the box gives it.
    bool textCut() const;
    // A few letters and "…": the box never makes its window wider for a
    // long item.
    QSize minimumSizeHint() const override;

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
