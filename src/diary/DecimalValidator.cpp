/*
 * Hands the text to DiaryNumber::typed and either refuses the edit or replaces it with the
 * returned form.
 */
#include "diary/DecimalValidator.h"

#include "diary/DiaryNumber.h"

namespace diary {

QValidator::State DecimalValidator::validate(QString& input, int& position) const {
    Q_UNUSED(position);
    const auto typed = DiaryNumber::typed(input);
    if (!typed)
        return Invalid;
    input = *typed;
    return Acceptable;
}

} // namespace diary
