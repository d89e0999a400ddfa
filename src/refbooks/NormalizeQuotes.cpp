#include "refbooks/NormalizeQuotes.h"

#include <vector>

namespace refbooks {

QString NormalizeQuotes(const QString& text) {
    static constexpr QChar kQuote = u'"';
    static constexpr QChar kOpen = u'\u00AB';
    static constexpr QChar kClose = u'\u00BB';
    static constexpr QChar kApostrophe = u'\'';

    QString out = text;
    std::vector<qsizetype> quotes;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] == kQuote)
            quotes.push_back(i);
        else if (out[i].unicode() < 0x20)
            out[i] = u' ';
    }

    const size_t n = quotes.size();
    auto put = [&](size_t k, QChar mark) { out[quotes[k]] = mark; };
    // The second of three or four quotes opens a nested quotation when a
    // space (or the first quote itself) stands before it, else it closes one.
    auto secondMark = [&]() {
        const QChar before = out[quotes[1] - 1];
        return before == u' ' || before == kQuote ? kOpen : kClose;
    };
    switch (n) {
    case 0:
        break;
    case 1:
        put(0, kOpen);
        break;
    case 2:
        put(0, kOpen);
        put(1, kClose);
        break;
    case 3: {
        const QChar x = secondMark();
        put(0, kOpen);
        put(1, x);
        put(2, kClose);
        break;
    }
    case 4: {
        const QChar x = secondMark();
        put(0, kOpen);
        put(1, x);
        put(2, x == kOpen ? kClose : kOpen);
        put(3, kClose);
        break;
    }
    case 5:
    case 6:
        for (size_t k = 0; k < n; ++k)
            put(k, k < 3 ? kOpen : kClose);
        break;
    default:
        // Too many to pair up reliably: every one becomes an apostrophe, however many there are.
        for (size_t k = 0; k < n; ++k)
            put(k, kApostrophe);
        break;
    }
    return out;
}

} // namespace refbooks
