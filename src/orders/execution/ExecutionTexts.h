#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace orders {

// The window an execution or a cancel is started from. The two windows do
// the same work; they differ in their checks, in one word of the question
// and in the order of their final steps.
enum class OrderWindow { Editor, Register };

// The words of executing and cancelling an order, as the user reads them.
class ExecutionTexts {
public:
    // "15 от 01.09.2024": what an executed order writes into the athlete's
    // order fields.
    static QString orderReference(const QString& number, const QDate& date);

    // " спортсмена." when the count ends in 1 and is below 10 or above 20,
    // else " спортсменов.".
    static QString athletesWord(long long count);
    // "Обновление завершено. Обновлены данные N спортсмен(а/ов)."
    static QString executed(long long count);
    // "Отмена приказа завершена. Восстановлены данные N спортсмен(а/ов)."
    static QString cancelled(long long count);

    // The editor's refusals before an execution: its order list counts every
    // row, paragraphs included. Nothing when the order may go on.
    static std::optional<QString> editorRefusal(int listRows, const QString& typedNumber);
    // Whether the editor's refusal is a warning (the two about the list) or
    // a notice (the missing number).
    static bool editorRefusalIsWarning(int listRows);
    // The register's refusal of an order saved without a number ("б/н").
    static std::optional<QString> registerRefusal(const QString& storedNumber);
    // An order whose date cannot be read.
    static QString noDate();
    // An athlete row of a grade order without a grade from 0 to 7.
    static QString noGrade(const QString& athleteText);

    static QString confirmation(OrderWindow window);
    // The refusal of a kind that changes no athlete; `contact` is where the
    // user turns to (core::WebLinks::supportMail).
    static QString noSettings(const QString& contact);

    static QString cancelQuestion();

    // The toggle's tips: the order is not executed, is executed, and the tip
    // it shows before the program first sets it.
    static QString executeTip();
    static QString cancelTip();
    static QString initialTip();
};

} // namespace orders
