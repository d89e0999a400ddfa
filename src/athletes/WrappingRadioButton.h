#pragma once

#include <QRadioButton>

namespace athletes {

// A radio button whose caption wraps onto further lines when its column is
// narrower than the caption, instead of being cut or widening the window.
class WrappingRadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit WrappingRadioButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int indicatorSpace() const; // the round box and the gap after it
    QRect textRect(int width) const;
};

} // namespace athletes
