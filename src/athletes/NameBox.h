#pragma once

#include <QLineEdit>

namespace athletes {

// The card's name box Text1(0). Its row takes the frame's whole width, so a
// full name shows whole; a name that still does not fit shows its beginning
// and "…" while the box is not being typed in, and the whole name as its
// tooltip. Typing shows the text as it is.
class NameBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NameBox(QWidget* parent = nullptr);

    // True when the text is wider than the room the box gives it.
    bool textCut() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRect textRoom() const;
    void updateTip();
};

} // namespace athletes
