#include "platform/office/TextWidth.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

namespace office {
namespace {

// Fonts are measured this many times as large: the font engine sizes a font
// in whole dots, and at one dot a point a 9.5 pt font would measure as 10 pt.
constexpr double kScale = 20;

// A device of 72 dots per inch: one dot is one point.
const QImage& pointDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMetre = static_cast<int>(72 / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

bool breaksLine(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

const QFontMetricsF* TextWidth::metrics(const CharFormat& f) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QString key = f.name + QLatin1Char('/') + QString::number(f.halfPoints) +
                        QLatin1Char(f.bold ? 'b' : '-') + QLatin1Char(f.italic ? 'i' : '-');
    auto found = m_metrics.find(key);
    if (found == m_metrics.end()) {
        QFont font(f.name);
        font.setPointSizeF(f.size() * kScale);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        found = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font, &pointDevice()));
    }
    return found->get();
}

double TextWidth::of(const CharFormat& f, const QString& text) {
    if (text.isEmpty())
        return 0;
    const QFontMetricsF* m = metrics(f);
    if (!m)
        return text.size() * f.size() * (f.bold ? 0.6 : 0.55);
    // Not every font draws the non-breaking hyphen: the office program prints a hyphen.
    QString shown = text;
    shown.replace(QChar(0x2011), QLatin1Char('-'));
    return m->horizontalAdvance(shown) / kScale;
}

double TextWidth::lineHeight(const CharFormat& f) {
    const QFontMetricsF* m = metrics(f);
    return m ? m->height() / kScale : f.size() * 1.15;
}

std::vector<double> TextWidth::words(const CharFormat& font, const QString& text) {
    std::vector<double> widths;
    qsizetype start = 0;
    const auto word = [&](qsizetype end) {
        if (end > start)
            widths.push_back(of(font, text.mid(start, end - start)));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (breaksLine(c)) {
            word(i);
            start = i + 1;
        } else if (c == QLatin1Char('-') && i > start) {
            word(i + 1);
            start = i + 1;
        }
    }
    word(text.size());
    return widths;
}

double TextWidth::widestWord(const CharFormat& font, const QString& text, double within) {
    double widest = 0;
    for (const double width : words(font, text))
        if (width <= within)
            widest = std::max(widest, width);
    return widest;
}

} // namespace office
