/*
 * Marks, for each position of a paragraph, whether a line may end before that UTF-16 unit. Text of
 * plain letters, digits and spaces is answered by one simple rule; other text takes ICU's breaks,
 * or breaks after blanks where ICU gives no iterator, and a pass over neighbouring characters then
 * corrects them. The stricter answer starts from this one and drops breaks after a slash that has
 * a blank close before it.
 */
#include "platform/office/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace office {
namespace {

bool isBlank(char16_t c) {
    // The no-break space 0x00A0 is left out, so it never counts as a blank; 0x3000 is the
    // ideographic space.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\r' || c == 0x3000;
}

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isWordLetter(char16_t c) {
    return QChar(c).isLetterOrNumber() || c == u'_';
}

// Digits and the letters of the Latin and Cyrillic alphabets (no combining
// mark): between two of them Unicode's line breaking ends no line.
bool plainLetter(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           (c >= 0x00C0 && c <= 0x024F && c != 0x00D7 && c != 0x00F7) ||
           (c >= 0x0400 && c <= 0x04FF && (c < 0x0483 || c > 0x0489));
}

icu::BreakIterator* lineIterator() {
    // Kept per thread because setting a text changes the iterator. The lambda runs once a thread,
    // so after a failure that thread stays on the fallback.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createLineInstance(icu::Locale("ru", "RU"), status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return iterator.get();
}

} // namespace

std::vector<bool> LineBreaks::of(QStringView text) {
    const qsizetype n = text.size();
    std::vector<bool> found(static_cast<size_t>(std::max<qsizetype>(n, 1)), false);
    if (n < 2)
        return found;
    const char16_t* c = text.utf16();
    // Words of letters and digits between spaces, most of what a school
    // writes: a line may end after each run of spaces, and nowhere else.
    if (std::all_of(c, c + n, [](char16_t k) { return k == u' ' || plainLetter(k); })) {
        // In "a  b" only position 3 is marked: the second space gets no break before it.
        for (qsizetype p = 1; p < n; ++p)
            found[static_cast<size_t>(p)] = c[p - 1] == u' ' && c[p] != u' ';
        return found;
    }
    if (icu::BreakIterator* iterator = lineIterator()) {
        // Read in place: an alias of the text, no copy.
        icu::UnicodeString alias(false, c, static_cast<int32_t>(n));
        // The iterator refers to the alias, so both it and the text must live through the walk
        // below.
        iterator->setText(alias);
        for (int32_t p = iterator->first(); p != icu::BreakIterator::DONE; p = iterator->next())
            if (p > 0 && p < n)
                found[static_cast<size_t>(p)] = true;
    } else {
        for (qsizetype p = 1; p < n; ++p)
            found[static_cast<size_t>(p)] = isBlank(c[p - 1]) && !isBlank(c[p]);
    }
    // Where LibreOffice breaks otherwise.
    for (qsizetype p = 1; p < n; ++p) {
        const char16_t before = c[p - 1];
        const char16_t after = c[p];
        // A hyphen before a letter gains a break only at the start or after a blank: "a -b" gains
        // one at 3, "a-b" keeps what it had.
        if (before == u'-' && isDigit(after))
            found[static_cast<size_t>(p)] = true;
        else if (before == u'-' && QChar(after).isLetter() && (p == 1 || isBlank(c[p - 2])))
            found[static_cast<size_t>(p)] = true;
        else if (before == u'\\' && isWordLetter(after))
            found[static_cast<size_t>(p)] = true;
        else if (before == u' ' && (after == u'/' || after == u'('))
            found[static_cast<size_t>(p)] = true;
        if (after == u'\\' && (before == u':' || before == u'-' || isBlank(before)))
            found[static_cast<size_t>(p)] = false;
        if (after == 0x00A0 && (before == u'-' || before == 0x2013 || before == u'\t'))
            found[static_cast<size_t>(p)] = false;
    }
    return found;
}

std::vector<bool> LineBreaks::used(QStringView text) {
    std::vector<bool> found = of(text);
    for (qsizetype p = 1; p < text.size(); ++p) {
        if (!found[static_cast<size_t>(p)] || text[p - 1] != u'/')
            continue;
        // Looks from p - 2 back to p - 66. In "see a/b" a break at 6 is cleared by the blank at 3.
        for (qsizetype k = p - 1; k > 0 && p - k < kSlashReach;) {
            --k;
            if (isBlank(text[k].unicode())) {
                found[static_cast<size_t>(p)] = false;
                break;
            }
        }
    }
    return found;
}

} // namespace office
