#include "diary/DiaryNumber.h"

#include <QLocale>

namespace diary {

std::optional<QString> DiaryNumber::typed(const QString& text) {
    QString out = text;
    int separators = 0;
    for (QChar& c : out) {
        if (c == u'?' || c == u'/' || c == u',')
            c = u'.';
        if (c == u'.')
            ++separators;
        else if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    if (separators > 1)
        return std::nullopt;
    return out;
}

std::optional<double> DiaryNumber::value(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = c.toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

QString DiaryNumber::shown(double value) {
    // Single precision, as the charts hold their values.
    return QString::number(static_cast<double>(static_cast<float>(value)), 'g', 7).replace(u'.', u',');
}

} // namespace diary
