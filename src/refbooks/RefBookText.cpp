#include "refbooks/RefBookText.h"

namespace refbooks {

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString errorText(const db::Error& error) {
    return QStringLiteral("Ошибка %1, %2").arg(error.code()).arg(error.message());
}

} // namespace refbooks
