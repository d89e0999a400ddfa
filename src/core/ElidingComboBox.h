#pragma once

#include <QComboBox>

namespace core {

// A drop-down list that keeps the width its form gives it: a shown item
// longer than the box ends with "…" and shows whole as the box's tooltip;
// the open list shows every item whole. A box the user types in shows its
// text as it is.
class ElidingComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

    // True when the shown item is wider than the room the box gives it.
    bool textCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRoom() const;
    void updateTip();
};

} // namespace core
