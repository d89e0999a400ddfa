/*
 * Trims typed names and turns a db::Error thrown by an action into a message box.
 */
#include "refbooks/RefBookText.h"

#include "platform/ui/Prompt.h"

namespace refbooks {

QString trimSpaces(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Text of spaces alone brings begin up to end, and the result is empty.
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString errorText(const db::Error& error) {
    // The message goes in last, so a "%1" inside it stays as written.
    return QStringLiteral("Ошибка %1, %2").arg(error.code()).arg(error.message());
}

void reportErrors(const std::function<void()>& action) {
    try {
        action();
    } catch (const db::Error& e) {
        ui::prompt().msgBox(errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
    }
}

} // namespace refbooks
