/*
 * Deletes an athlete after two gates: a saved order that names the athlete refuses outright, and
 * otherwise the user must answer Yes. The order check and the dependent rows go by the key read
 * from the athlete's row, while that row itself goes by ID. A database error ends in a message and
 * the Failed outcome, and the list is refreshed only after a completed deletion.
 */
#include "athletes/AthleteDeletion.h"

#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/SavedOrderRow.h"
#include "platform/ui/Prompt.h"

#include <array>

namespace athletes {
namespace {

struct KeyedTable {
    const char* table;
    const char* keyField;
};

// Every table whose rows belong to one athlete by GIRL_KEY. Saved order lines
// are not here: an athlete they name is never deleted.
constexpr std::array<KeyedTable, 11> kAthleteRows = {{
    {"PAYMENTS", "PAYMENT_PARENT"},
    {"EVENTS", "EVENT_PARENT"},
    {"ORDERS", "ORDER_PARENT"},
    {"PREV", "PREV_GIRL_KEY"},
    {"DIARY_TXT", "DIARY_TXT_GIRL"},
    {"DIARY_FF", "DIARY_FF_GIRL"},
    {"DIARY_TR", "DIARY_TR_GIRL"},
    {"DIARY_PP", "DIARY_PP_GIRL"},
    {"DIARY_SYM", "DIARY_SYM_GIRL"},
    {"DIARY_EL", "DIARY_EL_GIRL"},
    {"VISITS", "VISIT_GIRL"},
}};

} // namespace

// SELECT 1 yields a non-null value when a row matches, so a null scalar means that no saved order
// names the key.
bool AthleteDeletion::namedInSavedOrders(const db::Database& database, const QString& girlKey) {
    return !database
                .scalar(
                    QStringLiteral("SELECT 1 FROM ORDERS_SAVEDS WHERE ORDER_SAVEDS_COL_H2 = ? AND %1 LIMIT 1")
                        .arg(QLatin1String(core::SavedOrderRow::kAthleteRowSql)),
                    {girlKey})
                .isNull();
}

// Does not look at saved orders itself, so namedInSavedOrders() has to come first. `girlKey` must
// be the key of row `id`: a mismatched pair would remove another athlete's rows.
void AthleteDeletion::deleteWithRows(const db::Database& database, std::int64_t id, const QString& girlKey) {
    db::Transaction tx(database);
    // SQL cannot bind table and field names as parameters, so they are put into the text from the
    // constant table; only the key is bound.
    for (const KeyedTable& t : kAthleteRows)
        database.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                          .arg(QLatin1String(t.table), QLatin1String(t.keyField)),
                      {girlKey});
    database.exec(QStringLiteral("DELETE FROM GIRLS WHERE ID = ?"), {id});
    // An error thrown by one of the deletes skips this line, so a partial set is not committed.
    tx.commit();
}

AthleteDeletion::Outcome AthleteDeletion::DelGirl(const db::Database& database, MainState& state,
                                                  MainHooks& hooks, std::optional<std::int64_t> selectedId,
                                                  const QString& listText) {
    if (!selectedId)
        return Outcome::NoAthlete;
    try {
        const auto row =
            database.queryOne(QStringLiteral("SELECT GIRL_KEY FROM GIRLS WHERE ID = ?"), {*selectedId});
        if (!row)
            return Outcome::NoAthlete;
        // The key goes into the shared state before the checks, so it stays there after Refused,
        // Declined or Failed as well.
        state.GirlKey = row->at(0).toString();
        if (namedInSavedOrders(database, state.GirlKey)) {
            ui::prompt().msgBox(QStringLiteral("Спортсмен '") + listText +
                                    QStringLiteral("' присутствует в сохраненных приказах, ") +
                                    QStringLiteral("удаление невозможно. При необходимости установите статус "
                                                   "'Не действующий'"),
                                ui::Buttons::Ok, ui::Icon::Information);
            return Outcome::Refused;
        }
        if (ui::prompt().msgBox(QStringLiteral("Удалить ") + listText + u'?', ui::Buttons::YesNo,
                                ui::Icon::Question) != ui::Answer::Yes)
            return Outcome::Declined;
        deleteWithRows(database, *selectedId, state.GirlKey);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1, %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
        return Outcome::Failed;
    }
    hooks.FillList();
    hooks.FormatFlexGrid5();
    hooks.CheckLV1();
    return Outcome::Deleted;
}

} // namespace athletes
