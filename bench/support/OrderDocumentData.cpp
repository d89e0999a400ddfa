/*
 * Builds the rows of an enrolment order from athletes already in the data file and saves them
 * under a fixed header. The athletes are read in ID order and cut into runs; each run opens with a
 * title row and is followed by one row per athlete. Both kinds of row go into one flat list, where
 * the content of the columns tells them apart.
 */
#include "support/OrderDocumentData.h"

#include "core/DateText.h"
#include "orders/editor/Declension.h"
#include "orders/editor/SavedOrders.h"

#include <vector>

namespace bench {

QString saveEnrolmentOrder(const db::Database& database, const QString& sectionKey, int athletes,
                           int paragraphs) {
    const std::vector<db::Record> rows = database.query(
        QStringLiteral("SELECT GIRL_NAME, GIRL_DOB, GIRL_GRADE, GIRL_KEY, GIRL_GROUP FROM GIRLS "
                       "WHERE GIRL_SECTION = ? ORDER BY ID LIMIT ?"),
        {sectionKey, athletes});
    std::vector<core::SavedOrderRow> list;
    // Both lower bounds of 1 matter: the inner one prevents a division by zero, the outer one a
    // modulo by zero when there are fewer athletes than paragraphs. 200 athletes in 4 paragraphs
    // give 50, with titles before rows 0, 50, 100 and 150.
    const int perParagraph = std::max(1, static_cast<int>(rows.size()) / std::max(1, paragraphs));
    int paragraph = 0;
    int number = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i % static_cast<size_t>(perParagraph) == 0) {
            core::SavedOrderRow title;
            // The group named in the title is that of the paragraph's first athlete; the others
            // are not compared with it.
            title.text =
                QStringLiteral("Зачислить в школу на отделение по художественной гимнастике с 01.09.2024 "
                               "в группу %1 следующих спортсменов:")
                    .arg(rows[i].at(4).toString());
            // Title rows carry "T." and the paragraph's number where athlete rows carry a plain
            // number.
            title.column(1) = QStringLiteral("T.%1").arg(++paragraph);
            title.column(2) = QStringLiteral("0");
            list.push_back(title);
            // Athletes are numbered from 1 again in each paragraph.
            number = 0;
        }
        const db::Record& r = rows[i];
        const QString birth = core::DateText::toDisplay(core::DateText::fromStored(r.at(1)));
        core::SavedOrderRow a;
        a.text = orders::Declension::decline(r.at(0).toString(), 0);
        a.column(1) = QString::number(++number);
        a.column(2) = r.at(3).toString();
        // The year is cut from the end of the displayed date, so it depends on that form ending in
        // four digits.
        a.column(3) = birth.right(4);
        a.column(4) = birth;
        a.column(7) = r.at(2).toString();
        list.push_back(a);
    }
    orders::SavedOrderHeader header;
    header.number = QStringLiteral("125");
    header.date = QDate(2024, 9, 1);
    header.kind = 0;
    header.kindName = QStringLiteral("Зачисление в школу");
    header.subject = QStringLiteral("О зачислении в школу");
    header.basis = QStringLiteral("Заявления родителей (законных представителей)");
    header.signPosition = QStringLiteral("Директор");
    header.signName = QStringLiteral("Петрова А.А.");
    return orders::SavedOrders(database).saveNew(header, list, sectionKey).key;
}

} // namespace bench
