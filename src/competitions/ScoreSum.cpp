/*
 * Adds scores without floating point: parse() turns a text into whole units of 10^-9, total() adds
 * these as integers and format() turns the sum back into text. A blank score is skipped, while one
 * that cannot be parsed cancels the whole total.
 */
#include "competitions/ScoreSum.h"

namespace competitions {
namespace {
// kUnit must stay 10 to the power of kScale, as parse() and format() use both for the same split.
constexpr int kScale = 9;
constexpr long long kUnit = 1'000'000'000LL;
} // namespace

std::optional<long long> ScoreSum::parse(const QString& text) {
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    long long whole = 0;
    long long fraction = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    // isDigit() also accepts digits of other scripts; the comparison with 9 leaves only 0 to 9.
    for (; i < s.size() && s[i].isDigit() && s[i] <= u'9'; ++i, ++wholeDigits)
        whole = whole * 10 + (s[i].unicode() - u'0');
    if (i < s.size() && (s[i] == u'.' || s[i] == u',')) {
        ++i;
        for (; i < s.size() && s[i].isDigit() && s[i] <= u'9'; ++i, ++fractionDigits)
            if (fractionDigits < kScale)
                fraction = fraction * 10 + (s[i].unicode() - u'0');
            else
                return std::nullopt;
    }
    // Refuses leftover characters and a lone sign or separator; ".5" and "5." both pass.
    if (i != s.size() || wholeDigits + fractionDigits == 0 || wholeDigits > kScale)
        return std::nullopt;
    // Pads the fraction to nine digits: "8.75" gives 75, then 750000000, and the value 8750000000.
    for (int d = fractionDigits; d < kScale; ++d)
        fraction *= 10;
    const long long value = whole * kUnit + fraction;
    return negative ? -value : value;
}

QString ScoreSum::format(long long nanos) {
    const bool negative = nanos < 0;
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    const unsigned long long v =
        negative ? 0ULL - static_cast<unsigned long long>(nanos) : static_cast<unsigned long long>(nanos);
    QString out = QString::number(v / kUnit);
    unsigned long long fraction = v % kUnit;
    if (fraction != 0) {
        // The leading zeros matter: .05 is held as 50000000, padded to "050000000" and trimmed to
        // "05".
        QString digits = QStringLiteral("%1").arg(fraction, kScale, 10, QLatin1Char('0'));
        while (digits.endsWith(u'0'))
            digits.chop(1);
        out += u'.' + digits;
    }
    if (negative && out != QLatin1String("0"))
        out.prepend(u'-');
    return out;
}

std::optional<QString> ScoreSum::total(const std::array<QString, 4>& scores) {
    long long sum = 0;
    for (const QString& s : scores) {
        if (s.trimmed().isEmpty())
            continue;
        const auto v = parse(s);
        if (!v)
            return std::nullopt;
        // Each value is below 10^18 in size, so four of them fit in a long long.
        sum += *v;
    }
    return format(sum);
}

} // namespace competitions
