#pragma once

#include <QLineEdit>

namespace elements {

// The element editor's score box: what is typed, pasted or dropped passes
// through ScoreFilter (digits and one decimal comma).
class ScoreBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ScoreBox(QWidget* parent = nullptr);
};

} // namespace elements
