#pragma once

#include <QValidator>

namespace diary {

// What the score, height and weight boxes take, typed or pasted: digits and
// one decimal separator, "?", "/" and "," entering as "." (DiaryNumber::typed).
class DecimalValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

} // namespace diary
