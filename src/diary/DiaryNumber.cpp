#include "diary/DiaryNumber.h"

#include "platform/ui/InputFilter.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace diary {

std::optional<QChar> DiaryNumber::key(QChar typed, const QString& text, int position) {
    static const ui::InputFilter::Rule digits = ui::InputFilter::decimal(u'.');
    const std::optional<QChar> kept = digits(typed, text, position);
    if (!kept)
        return kept;
    // A number stored with a comma (an older file) has its separator already.
    if (*kept == u'.')
        return text.contains(u',') ? std::nullopt : kept;
    // A lone "." typed first is no number yet; digits must leave one the
    // charts draw.
    QString result = text;
    result.insert(position, *kept);
    if (!value(result))
        return std::nullopt;
    return kept;
}

std::optional<double> DiaryNumber::value(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // The first "." is the decimal comma; what is left must be a number with
    // one comma at most.
    if (const qsizetype point = t.indexOf(u'.'); point >= 0)
        t[point] = u',';
    if (t.contains(u'.') || t.count(u',') > 1)
        return std::nullopt;
    t.replace(u',', u'.');
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    // The charts hold single-precision numbers.
    if (!ok || !std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max())
        return std::nullopt;
    return v;
}

QString DiaryNumber::shown(double value) {
    // Single precision, as the charts hold their values.
    return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7).replace(u'.', u',');
}

} // namespace diary
