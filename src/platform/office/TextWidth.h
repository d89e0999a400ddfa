#pragma once

#include "platform/office/WordFormat.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>

#include <limits>
#include <memory>
#include <vector>

namespace office {

// How wide text comes out in a document, in points, measured with the font
// the document names (or the one the system stands in for it with, as the
// office program does). Without a GUI application the width is estimated
// from the font size. One measurer keeps the metrics of the fonts it has met.
class TextWidth {
public:
    // The widest piece of `text` that a line cannot break: the words between
    // blanks, tabs and line breaks, a hyphen inside a word staying with what
    // precedes it. A no-break space (U+00A0) and a non-breaking hyphen
    // (U+2011) hold their neighbours together. With `within`, the widest of
    // those no wider than that: the others break whatever the width.
    double widestWord(const CharFormat& font, const QString& text,
                      double within = std::numeric_limits<double>::infinity());
    // The width of each of those pieces, in the order the text holds them.
    std::vector<double> words(const CharFormat& font, const QString& text);
    double of(const CharFormat& font, const QString& text);
    // The height of one line of single-spaced text in `font`.
    double lineHeight(const CharFormat& font);

private:
    const QFontMetricsF* metrics(const CharFormat& font);
    QHash<QString, std::shared_ptr<QFontMetricsF>> m_metrics;
};

} // namespace office
