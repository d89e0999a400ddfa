/*
 * Hands each character the input filter offers, with the box's text, to ScoreFilter, and centres
 * the score.
 */
#include "diary/elements/ScoreBox.h"

#include "diary/elements/ScoreFilter.h"
#include "platform/ui/InputFilter.h"

namespace elements {

ScoreBox::ScoreBox(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignCenter);
    ui::InputFilter::install(
        this, [](QChar typed, const QString& text, int) { return ScoreFilter::accept(typed, text); });
}

} // namespace elements
