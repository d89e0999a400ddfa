/*
 * Passes Backspace straight through and puts other characters to one decimal rule, built on first
 * use and then shared.
 */
#include "diary/elements/ScoreFilter.h"

#include "platform/ui/InputFilter.h"

namespace elements {

std::optional<QChar> ScoreFilter::accept(QChar typed, const QString& boxText) {
    if (typed == u'\b')
        return typed;
    static const ui::InputFilter::Rule rule = ui::InputFilter::decimal(u',');
    return rule(typed, boxText, static_cast<int>(boxText.size()));
}

} // namespace elements
