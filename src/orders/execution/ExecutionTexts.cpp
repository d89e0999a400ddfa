/*
 * Composes the Russian texts for executing and cancelling an order, and decides from the row count
 * and the number text whether a window must refuse. The functions keep no state and show nothing:
 * a refusal comes back as an optional text, and an empty optional lets the order go on. The two
 * count messages share athletesWord for their ending.
 */
#include "orders/execution/ExecutionTexts.h"

#include "core/DateText.h"
#include "orders/TrimSpaces.h"

namespace orders {

// The result is stored in the athlete's row and not just shown, so a change of this format makes
// new references differ from those already written.
QString ExecutionTexts::orderReference(const QString& number, const QDate& date) {
    return number + QStringLiteral(" от ") + core::DateText::toDisplay(date);
}

// Picks the ending from the last digit, with 10 to 20 kept apart: 1 and 21 give the first form,
// while 11 also ends in 1 but falls in that range and gives the second, as do 0 and 5.
QString ExecutionTexts::athletesWord(long long count) {
    const long long last = count % 10;
    if (last == 1 && (count < 10 || count > 20))
        return QStringLiteral(" спортсмена.");
    return QStringLiteral(" спортсменов.");
}

// No space is added before the word, because both forms of athletesWord begin with one and end
// with the full stop.
QString ExecutionTexts::executed(long long count) {
    return QStringLiteral("Обновление завершено. Обновлены данные ") + QString::number(count) +
           athletesWord(count);
}

QString ExecutionTexts::cancelled(long long count) {
    return QStringLiteral("Отмена приказа завершена. Восстановлены данные ") + QString::number(count) +
           athletesWord(count);
}

// The case where both are missing must be tested first, or the user would hear of the list alone
// and meet the second refusal on the next try. A number that is blank after trimSpaces counts as
// missing.
std::optional<QString> ExecutionTexts::editorRefusal(int listRows, const QString& typedNumber) {
    const bool noNumber = trimSpaces(typedNumber).isEmpty();
    if (listRows == 0 && noNumber)
        return QStringLiteral("Не заполнен список спортсменов и не указан номер приказа!");
    if (listRows == 0)
        return QStringLiteral("Не заполнен список спортсменов в приказ!");
    if (noNumber)
        return QStringLiteral("Не указан номер приказа. Если номер еще не присвоен, сохраните приказ, ") +
               QStringLiteral("и когда бдет известен номер приказа, откройте сохраненный приказ, ") +
               QStringLiteral("укажите номер и дату, после чего проведите приказ.");
    return std::nullopt;
}

// Relies on the order of tests in editorRefusal: with no rows its text is about the list, and with
// rows the number is the only thing left to refuse. Both functions must be given the same row
// count.
bool ExecutionTexts::editorRefusalIsWarning(int listRows) {
    return listRows == 0;
}

// The whole trimmed text must equal the mark; a number that merely contains it passes.
std::optional<QString> ExecutionTexts::registerRefusal(const QString& storedNumber) {
    if (trimSpaces(storedNumber) != QStringLiteral("б/н"))
        return std::nullopt;
    return QStringLiteral("Не указан номер приказа. Если номер еще не присвоен, сохраните приказ, ") +
           QStringLiteral("и когда бдут известны номер и дата приказа, откройте сохраненный приказ, ") +
           QStringLiteral("укажите номер и дату, после чего повторите операцию обновления базы.");
}

QString ExecutionTexts::noDate() {
    return QStringLiteral("Не указана дата приказа. Откройте сохраненный приказ, укажите дату, ") +
           QStringLiteral("после чего повторите операцию обновления базы.");
}

// The name is trimmed because a full stop follows it directly.
QString ExecutionTexts::noGrade(const QString& athleteText) {
    return QStringLiteral("Не указан присваиваемый разряд спортсмена ") + athleteText.trimmed() +
           QStringLiteral(". Данные спортсменов не обновлены.");
}

QString ExecutionTexts::confirmation(OrderWindow window) {
    return QStringLiteral("Данные спортсменов будут обновлены в соответствии Приказом. ") +
           (window == OrderWindow::Editor
                ? QStringLiteral("Дальнейшее редактирование приказа не допускается. Продолжить?")
                : QStringLiteral("Дальнейшее редактирование приказа не допускаются. Продолжить?"));
}

QString ExecutionTexts::noSettings(const QString& contact) {
    return QStringLiteral("Для данного типа приказа настройки обновления базы не определены. ") +
           QStringLiteral("Свяжитесь с разработчиком: ") + contact;
}

QString ExecutionTexts::cancelQuestion() {
    return QStringLiteral(
               "Внимание! В результате отмены приказа все данные спортсменов, измененные в результате "
               "проведения ") +
           QStringLiteral("приказа будут возвращены в исходное состояние. Отменить приказ?");
}

QString ExecutionTexts::executeTip() {
    return QStringLiteral("Провести приказ (изменить данные спортсменов в соответствии с приказом)");
}

QString ExecutionTexts::cancelTip() {
    return QStringLiteral("Отменить приказ (вернуть данные спортсменов в состояние до приказа)");
}

QString ExecutionTexts::initialTip() {
    return QStringLiteral("Провести приказ (изменить данные гимнасток в соответствии с приказом)");
}

} // namespace orders
