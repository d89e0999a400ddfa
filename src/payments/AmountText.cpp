/*
 * Converts between kopecks and the text of an amount. Since 0 is written as an empty text and an
 * empty text reads as 0, the two directions agree.
 */
#include "payments/AmountText.h"

#include "payments/Money.h"

namespace payments {
namespace {

// More digits than this would not fit the kopecks of a 64-bit number.
constexpr int kMaxWholeDigits = 13;

} // namespace

QString AmountText::of(qint64 kopecks) {
    return kopecks == 0 ? QString() : Money::format(kopecks);
}

QString AmountText::of(const std::optional<qint64>& kopecks) {
    return kopecks ? of(*kopecks) : QString();
}

std::optional<qint64> AmountText::parse(const QString& text) {
    QStringView s(text);
    bool negative = false;
    if (s.startsWith(u'-')) {
        negative = true;
        s = s.mid(1);
    }
    // Only the first point splits the text; a second one lands in the decimals and fails the
    // length limit or the digit test.
    const qsizetype point = s.indexOf(u'.');
    const QStringView whole = point < 0 ? s : s.left(point);
    const QStringView decimals = point < 0 ? QStringView() : s.mid(point + 1);
    if (whole.size() > kMaxWholeDigits || decimals.size() > 2)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : whole) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    qint64 kopecks = 0;
    // A missing decimal counts as 0, so 12.5 gives 50 kopecks and 1250 in total, not 1205.
    for (int i = 0; i < 2; ++i) {
        const QChar c = i < decimals.size() ? decimals[i] : QChar(u'0');
        if (c < u'0' || c > u'9')
            return std::nullopt;
        kopecks = kopecks * 10 + (c.unicode() - u'0');
    }
    // This also refuses a minus followed by just a point, although a point without a sign is 0.
    if (negative && whole.isEmpty() && decimals.isEmpty())
        return std::nullopt; // a minus alone
    const qint64 total = value * 100 + kopecks;
    return negative ? -total : total;
}

} // namespace payments
