#include "competitions/SaveFailure.h"

#include "platform/system/SettingsStore.h"

namespace competitions {

QString SaveFailure::developerMail() {
    return sys::SettingsStore().value(QStringLiteral("Links"), QStringLiteral("DeveloperMail"),
                                      QStringLiteral("support@velkora.example.org"));
}

QString SaveFailure::text(const sys::NumberedError& error) {
    return QStringLiteral("Ошибка %1, %2. Обратитесь к разработчику: %3")
        .arg(error.number())
        .arg(error.description(), developerMail());
}

} // namespace competitions
