/*
 * Builds the Russian texts shown for a name that is still in use: one shared opening, chosen by
 * the two flags, to which each message adds its own ending.
 */
#include "refbooks/Uses.h"

namespace refbooks {

QString Uses::beginning() const {
    if (athletes && orders)
        return QStringLiteral(
            "Данное значение используется в сведениях о спортсменах и в сохраненных приказах, ");
    if (athletes)
        return QStringLiteral("Данное значение используется в сведениях о спортсменах, ");
    if (orders)
        return QStringLiteral("Данное значение используется в сохраненных приказах, ");
    // With neither flag set, the callers' endings stand alone.
    return {};
}

QString Uses::renameQuestion() const {
    return beginning() + QStringLiteral("все значения будут переименованы. Продолжить?");
}

QString Uses::deleteRefusal() const {
    return beginning() + QStringLiteral(" удаление не возможно!");
}

} // namespace refbooks
