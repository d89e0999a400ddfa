#pragma once

#include <QLabel>

namespace core {

// A one-line label for a text that holds a name: when the text is wider
// than the room the label has, it shows the text's beginning with "…" and
// the whole text as its tooltip, instead of cutting it off or widening the
// window. It asks for the room of its whole text up to the width a box of
// names takes (ComboWidth::kWidest), and needs no more than a few letters:
// a window of such labels fits the screen whatever the names' lengths.
// text() stays the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRect textArea() const;
};

} // namespace core
