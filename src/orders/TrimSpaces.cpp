/*
 * Moves two indexes inward past U+0020 only; a text of nothing but spaces comes out empty.
 */
#include "orders/TrimSpaces.h"

namespace orders {

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return begin == 0 && end == text.size() ? text : text.mid(begin, end - begin);
}

} // namespace orders
