#include "athletes/FilterLists.h"

#include "app/ExpiryHorizon.h"
#include "athletes/AthleteListQuery.h"

namespace athletes {

const QString FilterLists::kAll = QStringLiteral("Все");
const QString FilterLists::kUnfilled = QStringLiteral("[НЕ ЗАПОЛНЕНО]");
const QString FilterLists::kNoGrade = QStringLiteral("б/р");

namespace {
QStringList names(const db::Database& database, const QString& sql,
                  const std::vector<db::Value>& params = {}) {
    QStringList out;
    for (const db::Record& r : database.query(sql, params))
        out << r.at(0).toString();
    return out;
}
} // namespace

FilterLists FilterLists::load(const db::Database& database, const QString& sectionKey, const QDate& today) {
    FilterLists l;
    l.items[0] = QStringList{kAll} +
                 names(database,
                       QStringLiteral("SELECT GROUP_SET_NAME FROM GROUP_SET WHERE GROUP_SECTION = ? AND "
                                      "GROUP_SET_NAME <> '' ORDER BY GROUP_SET_NAME COLLATE RU"),
                       {sectionKey}) +
                 QStringList{kUnfilled};
    l.items[1] = QStringList{kAll} +
                 names(database,
                       QStringLiteral("SELECT COACH_SET_NAME FROM COACH_SET WHERE COACH_SECTION = ? AND "
                                      "COACH_SET_NAME <> '' ORDER BY COACH_SET_NAME COLLATE RU"),
                       {sectionKey}) +
                 QStringList{kUnfilled};
    l.items[2] =
        QStringList{kAll} +
        names(database, QStringLiteral("SELECT BASE_SET_NAME FROM BASE_SET WHERE BASE_SET_NAME <> '' "
                                       "ORDER BY BASE_SET_NAME COLLATE RU")) +
        QStringList{kUnfilled};
    l.items[3] = QStringList{kAll, kNoGrade} +
                 names(database, QStringLiteral("SELECT GRADE_SET_SHORTNAME FROM GRADE_SET WHERE "
                                                "GRADE_SET_SHORTNAME <> '' ORDER BY GRADE_SET_INDEX"));
    l.items[4] = QStringList{kAll};
    for (int y = today.year() - 2; y >= today.year() - 25; --y)
        l.items[4] << QString::number(y);
    l.items[5] = {kAll, QStringLiteral("Действующие"), QStringLiteral("Не действующие")};
    l.items[6] = {kAll, QStringLiteral("Справка есть (заполнено)"),
                  QStringLiteral("Справки нет (не заполнено)")};
    l.items[7] = {kAll, QStringLiteral("Страховка есть (заполнено)"),
                  QStringLiteral("Страховки нет (не заполнено)")};
    l.items[8] = QStringList{QStringLiteral("Не искать")} + AthleteListQuery::searchFieldCaptions();

    l.horizon = app::ExpiryHorizon::items(today);
    return l;
}

} // namespace athletes
