/*
 * Exports the participants list to an Excel sheet in two stages: load collects plain values from
 * the database, then write lays them out without touching the database. run joins the two inside
 * an Excel job whose precondition turns an empty list away. The column order is fixed in both
 * headers() and the cell array in write, so a change to one needs the same change in the other.
 */
#include "competitions/documents/FerrandolList.h"

#include "competitions/documents/AthleteLookup.h"
#include "platform/office/Workbook.h"

namespace competitions {

const QStringList& FerrandolList::headers() {
    static const QStringList h = {QStringLiteral("ФИО"),      QStringLiteral("Год"),
                                  QStringLiteral("Город"),    QStringLiteral("Клуб"),
                                  QStringLiteral("Тренер"),   QStringLiteral("Разряд"),
                                  QStringLiteral("Подгруппа")};
    return h;
}

QString FerrandolList::emptyListMessage() {
    return QStringLiteral("Не заполнен список участников!");
}

FerrandolValues FerrandolList::load(const db::Database& database, const QString& clubName,
                                    const std::vector<ParticipantRow>& list) {
    FerrandolValues v;
    v.club = clubName;
    // The city is taken from the club row with the lowest ID, while the club's name comes from the
    // caller.
    v.city = database.scalar(QStringLiteral("SELECT CLUB_CITY FROM CLUB ORDER BY ID LIMIT 1")).toString();
    AthleteLookup athletes(database);
    for (const ParticipantRow& entry : list) {
        // An athlete deleted since the entry was made has nothing to export.
        const auto a = athletes.find(entry.girlKey);
        if (!a)
            continue;
        // Positional, in the member order of FerrandolRow. The subgroup comes from the list entry,
        // the other four from the athlete's record.
        v.rows.push_back({a->name, a->year, a->coach, a->grade, entry.subGroup});
    }
    return v;
}

void FerrandolList::write(office::Workbook& workbook, const FerrandolValues& values) {
    office::Worksheet& sheet = workbook.sheet();
    // Sheet columns count from 1 and the header list from 0.
    for (int c = 1; c <= 7; ++c)
        sheet.setText(1, c, headers()[c - 1]);
    sheet.range(1, 1, 1, 7)
        .setBorders(office::AllEdges)
        .setHorizontalAlignment(office::HorizontalAlign::Center)
        .setFill(office::themeBackground1(-0.149998474074526));

    int row = 2;
    for (const FerrandolRow& r : values.rows) {
        // Same order as headers(): for c = 3 the loop takes cells[2], the city. City and club are
        // plain strings, so they are written even when empty, while a missing optional leaves its
        // cell untouched.
        const std::optional<QString> cells[] = {r.name,  r.year,  values.city, values.club,
                                                r.coach, r.grade, r.subgroup};
        for (int c = 1; c <= 7; ++c)
            if (const auto& text = cells[c - 1])
                sheet.setText(row, c, *text);
        ++row;
    }
    // Here row is one past the last filled row: three athletes leave it at 5, so the range is rows
    // 2 to 4. With no athletes it is still 2, and the range would run backwards from 2 to 1.
    if (row > 2) {
        sheet.range(2, 1, row - 1, 7).setBorders(office::AllEdges);
        sheet.range(2, 2, row - 1, 7).setHorizontalAlignment(office::HorizontalAlign::Center);
    }
    sheet.autoFitColumns(1, 7);
    sheet.printOnA4({.firstRow = 1, .lastRow = 1, .firstColumn = 1, .lastColumn = 1});
}

core::OfficeJob::Result FerrandolList::run(const db::Database& database, const QString& clubName,
                                           const std::vector<ParticipantRow>& list, ui::Icon emptyIcon) {
    core::OfficeJob::Spec spec;
    spec.kind = core::OfficeJob::Kind::Excel;
    spec.documentName = QStringLiteral("Участники");
    spec.waitBox = false;
    // The list is captured by reference, so it must stay alive until the job has finished.
    spec.precondition = [&list, emptyIcon] {
        if (!list.empty())
            return true;
        ui::prompt().msgBox(emptyListMessage(), ui::Buttons::Ok, emptyIcon);
        return false;
    };
    return core::OfficeJob(std::move(spec)).runExcel([&](office::Workbook& workbook, core::OfficeJob&) {
        // The city and the athletes are read within one transaction, which is committed before the
        // sheet is written so that it does not stay open during the Excel work.
        db::Transaction reading(database);
        const FerrandolValues values = load(database, clubName, list);
        reading.commit();
        write(workbook, values);
    });
}

} // namespace competitions
