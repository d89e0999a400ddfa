#include "core/ListColumns.h"
#include "core/VisibleRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using core::ListColumns;
using Kind = ListColumns::Kind;

const QString kLongName = QStringLiteral("Абрамова-Константинопольская Александра Вячеславовна");

// A list of athletes as the windows keep them: the name, the birth date, the
// group and a hidden key, the date column designed narrower than a date.
class ListColumnsTest : public ::testing::Test {
protected:
    ListColumnsTest() {
        list.setRootIsDecorated(false);
        list.setHeaderLabels({"Спортсмен", "Д/Р", "Группа", "KEY"});
        list.header()->setStretchLastSection(false);
        list.setColumnWidth(1, 30);
        list.setColumnWidth(2, 120);
        list.setColumnHidden(3, true);
        for (const QString& name : {kLongName, QStringLiteral("Ёлкина Вера")})
            new QTreeWidgetItem(&list, {name, "28.11.2012", "Группа спортивного совершенствования", "1"});
        ListColumns::install(&list, {{0, Kind::Name, 100}, {1, Kind::Value}, {2, Kind::Text}});
    }
    void show(int width) {
        list.resize(width, 200);
        list.show();
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    int used() const {
        int sum = 0;
        for (int c = 0; c < 3; ++c)
            sum += list.columnWidth(c);
        return sum;
    }
    QTreeWidget list;
};

// The date is whole at any width; the name takes the room and, where it
// still does not fit, ends with "…" and shows whole in its tooltip.
TEST_F(ListColumnsTest, DatesStayWholeAndNamesTakeTheRoom) {
    for (int width : {260, 420, 900}) {
        SCOPED_TRACE(width);
        show(width);
        const QModelIndex date = list.model()->index(0, 1);
        EXPECT_GE(list.columnWidth(1), ListColumns::cellWidth(&list, date)) << "the date is whole";
        EXPECT_GE(list.columnWidth(1), ListColumns::headerWidth(&list, 1));
        EXPECT_GE(list.columnWidth(2), ListColumns::headerWidth(&list, 2)) << "no header is cut";
        EXPECT_GE(list.columnWidth(0), 100) << "the name's least width";
        if (width >= 420) {
            EXPECT_EQ(used(), list.viewport()->width())
                << "the name takes what is left, no sideways scrolling";
        }
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
    }
    // Wide enough, every text is whole and nothing is cut.
    EXPECT_TRUE(ListColumns::cutText(&list, list.model()->index(0, 0)).isEmpty());
    EXPECT_GE(list.columnWidth(2), ListColumns::fullWidth(&list, 2));

    show(420);
    const QModelIndex name = list.model()->index(0, 0);
    ASSERT_EQ(ListColumns::cutText(&list, name), kLongName) << "cut at 420";
    EXPECT_TRUE(ListColumns::cutText(&list, list.model()->index(1, 0)).isEmpty()) << "a short name is whole";
    const QRect cell = list.visualRect(name);
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), kLongName);
    QToolTip::hideText();
}

// Rows added later, a larger font and a narrower list all place the columns
// again; a hidden column stays hidden and a column the window keeps at no
// width stays so.
TEST_F(ListColumnsTest, FollowsRowsFontAndSize) {
    show(600);
    new QTreeWidgetItem(&list, {"Ким Ли", "1.1.2015", "", "3"});
    auto* wider = new QTreeWidgetItem(&list, {"Ли Мин", "31.12.2016 (перевод)", "", "4"});
    QApplication::processEvents();
    EXPECT_GE(list.columnWidth(1), ListColumns::cellWidth(&list, list.indexFromItem(wider, 1)));
    QFont big = list.font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    list.setFont(big);
    QApplication::processEvents();
    EXPECT_GE(list.columnWidth(1), ListColumns::cellWidth(&list, list.indexFromItem(wider, 1)));
    EXPECT_TRUE(list.isColumnHidden(3));
    list.setColumnWidth(2, 0);
    list.resize(500, 200);
    QApplication::processEvents();
    EXPECT_EQ(list.columnWidth(2), 0);
}

// The width a window gives its list so that the columns up to one of them
// are in view: given that inside, the rule places that column whole within
// it, whichever column is asked for and in whatever order they are shown.
TEST_F(ListColumnsTest, TheWidthShowingAColumnShowsItWhole) {
    list.header()->moveSection(2, 0); // the group shown first
    for (int column : {2, 0, 1}) {
        SCOPED_TRACE(column);
        const int inside = ListColumns::of(&list)->widthShowing(column);
        show(inside + list.width() - list.viewport()->width());
        ASSERT_EQ(list.viewport()->width(), inside);
        const int right = list.header()->sectionViewportPosition(column) + list.columnWidth(column);
        EXPECT_LE(right, inside);
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
    }
}

// A section's list of thousands is measured at both ends, not read whole:
// the numbers of its last rows, its widest, stay whole.
TEST(ListColumnsLong, TheLastRowsOfALongListStayWhole) {
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.setHeaderLabels({"Спортсмен", "№"});
    list.header()->setStretchLastSection(false);
    QList<QTreeWidgetItem*> rows;
    for (int i = 1; i <= 20000; ++i)
        rows << new QTreeWidgetItem(QStringList{QStringLiteral("Ким Ли"), QString::number(i)});
    list.addTopLevelItems(rows);
    list.setColumnWidth(1, 10); // designed narrower than any number
    ListColumns::install(&list, {{0, Kind::Name, 0}, {1, Kind::Value}});
    list.resize(300, 200);
    list.show();
    QApplication::processEvents();
    EXPECT_GE(list.columnWidth(1), ListColumns::cellWidth(&list, list.indexFromItem(rows.last(), 1)));
}

// A list of up to a thousand rows is measured whole: its widest value, in
// the middle of the list, stays whole.
TEST(ListColumnsLong, EveryRowOfAListOfAThousandIsMeasured) {
    for (int count : {401, 700, 1000}) {
        SCOPED_TRACE(count);
        QTreeWidget list;
        list.setRootIsDecorated(false);
        list.setHeaderLabels({"Спортсмен", "Дата"});
        list.header()->setStretchLastSection(false);
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < count; ++i)
            rows << new QTreeWidgetItem(QStringList{QStringLiteral("Ким Ли"), QStringLiteral("1.1.2024")});
        rows[count / 2]->setText(1, QStringLiteral("28.12.2024 – 31.12.2024"));
        list.addTopLevelItems(rows);
        list.setColumnWidth(1, 10);
        ListColumns::install(&list, {{0, Kind::Name, 0}, {1, Kind::Value}});
        list.resize(400, 200);
        list.show();
        QApplication::processEvents();
        EXPECT_GE(list.columnWidth(1), ListColumns::cellWidth(&list, list.indexFromItem(rows[count / 2], 1)));
    }
}

// Columns hidden before the header stopped stretching its last one leave no
// room behind: the list does not scroll sideways over them.
TEST(ListColumnsHidden, HiddenColumnsTakeNoRoom) {
    QTreeWidget list;
    QStringList headers{"Таблицы\\Спортсмены", "№"};
    for (int c = 2; c < 19; ++c)
        headers << QStringLiteral("Скрытая %1").arg(c);
    list.setHeaderLabels(headers);
    for (int c = 2; c < 19; ++c)
        list.setColumnHidden(c, true);
    list.header()->setStretchLastSection(false);
    new QTreeWidgetItem(&list, {kLongName, "1"});
    ListColumns::install(&list, {{0, Kind::Name, 100}, {1, Kind::Value}});
    list.resize(400, 200);
    list.show();
    QApplication::processEvents();
    EXPECT_EQ(list.header()->length(), list.columnWidth(0) + list.columnWidth(1));
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

// Columns of one kind share the room alike where their headers allow, as
// the diary's text columns do.
TEST(ListColumnsGrid, NameColumnsShareTheRoomAlike) {
    QTableWidget grid(3, 4);
    grid.setHorizontalHeaderLabels({"Дата", "Цель", "План", "Способ устранения"});
    grid.setItem(0, 0, new QTableWidgetItem("01.12.2025"));
    ListColumns::install(&grid, {{0, Kind::Value}, {1, Kind::Name}, {2, Kind::Name}, {3, Kind::Name}});
    grid.resize(700, 300);
    grid.show();
    QApplication::processEvents();
    EXPECT_GE(grid.columnWidth(0), ListColumns::cellWidth(&grid, grid.model()->index(0, 0)));
    EXPECT_GE(grid.columnWidth(3), ListColumns::headerWidth(&grid, 3));
    EXPECT_EQ(grid.columnWidth(1), grid.columnWidth(2));
    EXPECT_LE(std::abs(grid.columnWidth(2) - grid.columnWidth(3)), 1) << "alike when the header fits";
}

// A list keeps room for its header and a few rows however small its window.
TEST(VisibleRowsTest, ListsKeepAFewRows) {
    QTreeWidget list;
    list.setHeaderLabels({"Спортсмен"});
    core::VisibleRows::keep(&list, 4);
    const int rows4 = list.minimumHeight();
    EXPECT_GE(rows4, list.header()->sizeHint().height() + 4 * list.fontMetrics().height());
    QFont big = list.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    list.setFont(big);
    EXPECT_GT(list.minimumHeight(), rows4) << "kept when the font grows";
}

} // namespace
