#include "reports/AthleteBlocks.h"

#include "platform/office/Workbook.h"

#include <gtest/gtest.h>

using reports::AthleteBlock;
using reports::AthleteBlocks;

// Row numbers are whole ints: a block whose header row lies below row 32,767
// is written and folded like the first one (a 16-bit counter overflowed there).
TEST(AthleteBlocks, BlocksFarDownTheSheetAreFoldedLikeTheFirst) {
    office::Workbook book;
    office::Worksheet& sheet = book.sheet();
    AthleteBlocks blocks(sheet, {{QStringLiteral("№"), QStringLiteral("Месяц")}, {}, {}});
    blocks.writeTitle();
    AthleteBlock big{1, QStringLiteral("Иванова Анна"), {}};
    big.rows.assign(33000, {QStringLiteral("Май")});
    blocks.add(big);
    EXPECT_EQ(blocks.nextRow(), 33004);
    blocks.add({2, QStringLiteral("Борисова Вера"), {{QStringLiteral("Июнь")}}});
    EXPECT_EQ(blocks.nextRow(), 33007);

    EXPECT_EQ(sheet.text(33004, 2), QStringLiteral("Борисова Вера"));
    EXPECT_EQ(sheet.number(33004, 1), 2);
    EXPECT_EQ(sheet.text(33005, 2), QStringLiteral("Месяц"));
    EXPECT_EQ(sheet.number(33006, 1), 1);
    EXPECT_EQ(sheet.number(33003, 1), 33000);
    for (int row : {3, 33003, 33005, 33006}) {
        EXPECT_EQ(sheet.outlineLevel(row), 1) << row;
        EXPECT_TRUE(sheet.rowHidden(row)) << row;
    }
    EXPECT_EQ(sheet.outlineLevel(33004), 0);
    EXPECT_TRUE(sheet.rowCollapsed(33004));
    EXPECT_TRUE(sheet.rowCollapsed(33007));
}
