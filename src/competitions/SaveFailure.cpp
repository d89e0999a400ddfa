/*
 * Fills a fixed Russian message with an error's number, its description and the support address,
 * read anew on each call.
 */
#include "competitions/SaveFailure.h"

#include "core/WebLinks.h"

namespace competitions {

QString SaveFailure::text(const sys::NumberedError& error) {
    return QStringLiteral("Ошибка %1, %2. Обратитесь к разработчику: %3")
        .arg(error.number())
        .arg(error.description(), core::WebLinks::read().supportMail);
}

} // namespace competitions
