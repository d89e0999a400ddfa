/*
 * Decides whether one character may enter a score box, and in what form.
 */
#include "competitions/ScoreKeyFilter.h"

namespace competitions {

std::optional<QChar> ScoreKeyFilter::apply(QChar typed, const QString& boxText) {
    if (typed == u'\b')
        return typed;
    // Replaced before the point test, so a comma typed into "9.5" is dropped as a second point.
    if (typed == u'?' || typed == u'/' || typed == u',')
        typed = u'.';
    if (typed >= u'0' && typed <= u'9')
        return typed;
    if (typed == u'.' && !boxText.contains(u'.'))
        return typed;
    return std::nullopt;
}

} // namespace competitions
