#pragma once

#include "core/OfficeJob.h"
#include "reports/ReportInput.h"

namespace reports {

// The personal cards in Word: after its own question, the card of the
// selected athlete or of every listed athlete, one card to a page.
class WordCard {
public:
    // "Сформировать карточки для всех или только для N ? (Да-Для всех, Нет-Для N)".
    static QString question(const QString& name);
    // Asks the question (Yes: all, No: the selected athlete, Cancel: nothing)
    // and writes the cards.
    static core::OfficeJob::Result run(const ReportInput& input);
};

} // namespace reports
