/*
 * Turns whatever exception is being handled into a number and a description, and shows them in a
 * critical message box.
 */
#include "core/ErrorReport.h"

#include "platform/db/ErrorText.h"
#include "platform/office/OfficeError.h"
#include "platform/system/NumberedError.h"
#include "platform/ui/Prompt.h"

#include <exception>
#include <new>

namespace core {
namespace {

constexpr int kOutOfMemory = 7; // the engine's number for it, and the program's of old
constexpr int kInternalError = 51;

} // namespace

ErrorReport ErrorReport::ofCurrentException() {
    try {
        // Rethrows the exception in flight to sort it by type, so this must be called from inside
        // a catch block; with no exception active, the program terminates.
        throw;
    } catch (const sys::NumberedError& e) {
        return {e.number(), e.description()};
    } catch (const office::Error& e) {
        // Zero makes text() show the message alone, without the "Ошибка" prefix.
        return {0, e.message()};
    } catch (const std::bad_alloc&) {
        // Must stand before std::exception, its base class, which would otherwise catch it.
        return {kOutOfMemory, db::errorSentence(kOutOfMemory)};
    } catch (const std::exception& e) {
        return {kInternalError,
                QStringLiteral("Внутренняя ошибка программы: ") + QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {kInternalError, QStringLiteral("Внутренняя ошибка программы.")};
    }
}

QString ErrorReport::text() const {
    if (number == 0)
        return description;
    return QStringLiteral("Ошибка ") + QString::number(number) + u' ' + description;
}

void showCurrentError() {
    const ErrorReport report = ErrorReport::ofCurrentException();
    ui::prompt().msgBox(report.text(), ui::Buttons::Ok, ui::Icon::Critical);
}

} // namespace core
