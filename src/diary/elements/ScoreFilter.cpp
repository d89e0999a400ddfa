#include "diary/elements/ScoreFilter.h"

namespace elements {

std::optional<QChar> ScoreFilter::accept(QChar typed, const QString& boxText) {
    QChar c = typed;
    if (c == u'.' || c == u'/' || c == u'?')
        c = u',';
    if (c.unicode() == kBackspace)
        return c;
    if (c == u',')
        return boxText.contains(u',') ? std::nullopt : std::optional<QChar>(c);
    if (c >= u'0' && c <= u'9')
        return c;
    return std::nullopt;
}

QString ScoreFilter::acceptText(const QString& pasted, const QString& boxText) {
    QString box = boxText;
    QString taken;
    for (QChar c : pasted)
        if (const auto kept = accept(c, box); kept && kept->unicode() != kBackspace) {
            taken += *kept;
            box += *kept;
        }
    return taken;
}

} // namespace elements
