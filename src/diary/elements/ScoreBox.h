#pragma once

#include <QLineEdit>

namespace elements {

// The element editor's score box: what is typed or pasted passes through
// ScoreFilter (digits and one decimal comma).
class ScoreBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ScoreBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace elements
