#pragma once

#include "competitions/ParticipantRow.h"
#include "core/OfficeJob.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace competitions {

// One row of the export: a missing field leaves its cell empty.
struct FerrandolRow {
    std::optional<QString> name;
    std::optional<QString> year;
    std::optional<QString> coach;
    std::optional<QString> grade;
    QString subgroup;
};

struct FerrandolValues {
    QString city; // the club's city, in every row
    QString club; // the club's name, in every row
    std::vector<FerrandolRow> rows;
};

// The participants list for the Ferrandol program in Excel: a grey header row
// "ФИО", "Год", "Город", "Клуб", "Тренер", "Разряд", "Подгруппа" and a
// bordered row per participant of the list, in the list's order.
class FerrandolList {
public:
    static const QStringList& headers();
    // "Не заполнен список участников!"
    static QString emptyListMessage();

    // Reads the club's city and each entry's athlete by its key; an entry
    // whose athlete no longer exists (or that names none) is left out.
    static FerrandolValues load(const db::Database& database, const QString& clubName,
                                const std::vector<ParticipantRow>& list);
    static void write(office::Workbook& workbook, const FerrandolValues& values);

    // The job: an empty list only shows the message, with `emptyIcon`; no
    // wait box; the workbook handed over.
    static core::OfficeJob::Result run(const db::Database& database, const QString& clubName,
                                       const std::vector<ParticipantRow>& list, ui::Icon emptyIcon);
};

} // namespace competitions
