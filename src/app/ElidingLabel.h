#pragma once

#include <QLabel>

// A one-line label that, when its text is wider than the room it has, shows
// the text's beginning with "…" and the whole text as its tooltip, instead of
// cutting it off or widening the window. text() stays the whole text.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text = {}, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
