/*
 * Compares, sorts and matches text for the data layer and for sorting in memory. The two orders
 * are templates over a cursor that yields code points, so UTF-16 and UTF-8 input pass through the
 * same rules and give the same result. russianOrder() ranks characters by primaryWeight(), and
 * russianKey() packs those same weights into bytes; a change to the weights must reach both. LIKE
 * matching stands apart and shares only foldCase().
 */
#include "platform/db/TextRules.h"

#include <QChar>

#include <cstdint>

namespace db::text {
namespace {

constexpr char32_t kCapitalYo = 0x0401;
constexpr char32_t kSmallYo = 0x0451;
constexpr char32_t kCapitalIe = 0x0415;

// Maps one code point to one code point, with a short path for ASCII: 'b', 98, becomes 66.
inline char32_t foldCase(char32_t cp) {
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
    return QChar::toUpper(cp);
}

inline bool isUpperCase(char32_t cp) {
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z';
    return QChar::isUpper(cp);
}

// The weight that decides the order before accents and case are looked at.
inline std::uint32_t primaryWeight(char32_t cp) {
    char32_t f = foldCase(cp);
    // Folding has already turned ё into Ё, so one test covers both letters.
    if (f == kCapitalYo)
        f = kCapitalIe;
    std::uint32_t group;
    if (f >= '0' && f <= '9')
        group = 1;
    else if (f < 0x80)
        group = (f >= 'A' && f <= 'Z') ? 2 : 0;
    else if (f >= 0x0400 && f <= 0x04FF)
        group = 3;
    else if (QChar::isLetter(f))
        group = f < 0x0400 ? 2 : 4;
    else if (QChar::isDigit(f))
        group = 1;
    else
        group = 0;
    // The group sits above the 21 bits a code point can take, so it decides first: 'b' gives
    // 0x02000042 and 'б' gives 0x03000411, which puts Latin before Cyrillic.
    return (group << 24) | static_cast<std::uint32_t>(f);
}

// Walks a string one code point at a time, from UTF-16 or from UTF-8.
struct Utf16Cursor {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    // Call only when atEnd() is false. A surrogate without its partner is returned as it stands.
    char32_t next() {
        const QChar c = s[i++];
        if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
            return QChar::surrogateToUcs4(c, s[i++]);
        return c.unicode();
    }
};

struct Utf8Cursor {
    const unsigned char* p;
    const unsigned char* end;
    bool atEnd() const { return p >= end; }
    char32_t next() {
        const unsigned char c = *p++;
        if (c < 0x80)
            return c;
        // The lead byte tells how many bytes follow, and the mask keeps its payload bits. For Ё,
        // bytes D0 81: extra is 1, D0 & 1F is 0x10, and 0x10 << 6 | 0x01 is 0x401.
        int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : 0;
        char32_t cp = c & (0x3F >> extra);
        // Stops at the end of the input or at a byte that does not continue the sequence, so a
        // cut-off character never reads past the end.
        while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
            cp = (cp << 6) | (*p++ & 0x3F);
        return cp;
    }
};

template <typename Cursor> int russianOrder(Cursor a, Cursor b) {
    // Level 1 decides; levels 2 (Е before Ё) and 3 (lower case first) and the
    // plain code points only break ties, remembered at their first difference.
    int accent = 0, letterCase = 0, plain = 0;
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t ca = a.next();
        const char32_t cb = b.next();
        if (ca == cb)
            continue;
        const std::uint32_t pa = primaryWeight(ca), pb = primaryWeight(cb);
        if (pa != pb)
            return pa < pb ? -1 : 1;
        const bool yoA = ca == kCapitalYo || ca == kSmallYo;
        const bool yoB = cb == kCapitalYo || cb == kSmallYo;
        if (!accent && yoA != yoB)
            accent = yoA ? 1 : -1;
        const bool upA = isUpperCase(ca), upB = isUpperCase(cb);
        if (!letterCase && upA != upB)
            letterCase = upA ? 1 : -1;
        // Makes the result 0 only for equal sequences of code points.
        if (!plain)
            plain = ca < cb ? -1 : 1;
    }
    // Length comes before the tie-breakers: "Ёж" stands before "Ежи", although Ё alone would put
    // it after.
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    if (accent)
        return accent;
    if (letterCase)
        return letterCase;
    return plain;
}

// Ё is a letter of its own here and, by its code 0x0401, comes before А, 0x0410. Unlike in
// russianOrder(), texts that differ only in case give 0.
template <typename Cursor> int noCaseOrder(Cursor a, Cursor b) {
    while (!a.atEnd() && !b.atEnd()) {
        const char32_t fa = foldCase(a.next()), fb = foldCase(b.next());
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (!a.atEnd())
        return 1;
    if (!b.atEnd())
        return -1;
    return 0;
}

bool likeFrom(QStringView p, qsizetype pi, QStringView v, qsizetype vi, QChar escape) {
    while (pi < p.size()) {
        const QChar pc = p[pi];
        // Tested before the wildcards, so that an escaped % or _ is compared as a plain character.
        // An escape at the very end of the pattern stands for itself.
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            if (vi >= v.size() || foldCase(p[pi + 1].unicode()) != foldCase(v[vi].unicode()))
                return false;
            pi += 2;
            ++vi;
            continue;
        }
        if (pc == u'%') {
            // A run of % means the same as one; skipping it saves a level of recursion for each.
            while (pi < p.size() && p[pi] == u'%')
                ++pi;
            if (pi == p.size())
                return true;
            // Tries the rest of the pattern at each remaining position. For "А%в" against "абв"
            // the rest "в" fails at "б" and matches at the last letter.
            for (qsizetype k = vi; k <= v.size(); ++k)
                if (likeFrom(p, pi, v, k, escape))
                    return true;
            return false;
        }
        if (vi >= v.size())
            return false;
        if (pc != u'_' && foldCase(pc.unicode()) != foldCase(v[vi].unicode()))
            return false;
        ++pi;
        ++vi;
    }
    return vi == v.size();
}

} // namespace

// Whole-string mapping may change the length ("ß" becomes "SS"), which foldCase() cannot do.
QString upper(QStringView s) {
    return s.toString().toUpper();
}
QString lower(QStringView s) {
    return s.toString().toLower();
}

int compareNoCase(QStringView a, QStringView b) {
    return noCaseOrder(Utf16Cursor{a}, Utf16Cursor{b});
}
int compareRussian(QStringView a, QStringView b) {
    return russianOrder(Utf16Cursor{a}, Utf16Cursor{b});
}

QByteArray russianKey(QStringView s) {
    // The first level of russianOrder, three bytes per character (the group
    // below 8, the folded code point below 2^21), highest first: a name that
    // is the beginning of another comes first.
    QByteArray key(s.size() * 3, Qt::Uninitialized);
    char* out = key.data();
    for (Utf16Cursor c{s}; !c.atEnd();) {
        const char32_t cp = c.next();
        std::uint32_t w = 0;
        if (cp >= 0x0410 && cp <= 0x044F) { // the Russian letters but Ё: most of every name
            // Gives what primaryWeight() would, without its tests: "б" becomes 0x0411 and w is
            // 0x600411, stored as 60 04 11.
            w = (3u << 21) | (cp >= 0x0430 ? cp - 0x20 : cp);
        } else {
            const std::uint32_t p = primaryWeight(cp);
            w = ((p >> 24) << 21) | (p & 0x1FFFFF);
        }
        *out++ = static_cast<char>(w >> 16);
        *out++ = static_cast<char>(w >> 8);
        *out++ = static_cast<char>(w);
    }
    // A surrogate pair is two units but one character, which leaves unused bytes at the end.
    key.truncate(out - key.data());
    return key;
}

int compareRussianUtf8(const char* a, int na, const char* b, int nb) {
    // Lengths are in bytes. The bytes must be unsigned, or those from 0x80 up would pass for ASCII
    // in the cursor.
    auto ua = reinterpret_cast<const unsigned char*>(a);
    auto ub = reinterpret_cast<const unsigned char*>(b);
    return russianOrder(Utf8Cursor{ua, ua + na}, Utf8Cursor{ub, ub + nb});
}

int compareNoCaseUtf8(const char* a, int na, const char* b, int nb) {
    auto ua = reinterpret_cast<const unsigned char*>(a);
    auto ub = reinterpret_cast<const unsigned char*>(b);
    return noCaseOrder(Utf8Cursor{ua, ua + na}, Utf8Cursor{ub, ub + nb});
}

bool like(QStringView pattern, QStringView value, QChar escape) {
    return likeFrom(pattern, 0, value, 0, escape);
}

} // namespace db::text
