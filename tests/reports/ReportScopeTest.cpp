/*
 * Checks how ReportScope turns an athlete list into callbacks and how it reads an id from an
 * item's text. The walk helper records both callbacks in vectors, so the tests compare what was
 * written and how far the bar moved as plain values.
 */
#include "reports/ReportScope.h"
#include "core/JobError.h"

#include <gtest/gtest.h>

using reports::ListItem;
using reports::ReportScope;

namespace {

struct Walk {
    std::vector<std::tuple<int, int, int>> written; // position, number, id
    std::vector<int> progress;
};

Walk walk(const ReportScope& scope) {
    Walk w;
    scope.walk(
        [&w](int position, int number, std::int32_t id) { w.written.emplace_back(position, number, id); },
        [&w](int position) { w.progress.push_back(position); });
    return w;
}

// Ids run from 101 to 107, so an id can't pass for a position or a number; with `selected` 0 no
// item is highlighted.
std::vector<ListItem> seven(int selected) {
    std::vector<ListItem> items;
    for (int i = 1; i <= 7; ++i)
        items.push_back({QString::number(100 + i), i == selected});
    return items;
}

} // namespace

// Every listed athlete in list order, numbered by position; or the selected
// one alone, numbered 1, after the items passed over have moved the bar.
TEST(ReportScope, WalksAllOrOnlyTheSelectedAthlete) {
    const Walk all = walk(ReportScope(seven(3), false));
    ASSERT_EQ(all.written.size(), 7u);
    EXPECT_EQ(all.written[4], std::make_tuple(5, 5, 105));
    EXPECT_EQ(all.progress, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // The selected item itself adds no step, so the bar stops at 4.
    const Walk fifth = walk(ReportScope(seven(5), true));
    EXPECT_EQ(fifth.written, (std::vector<std::tuple<int, int, int>>{{5, 1, 105}}));
    EXPECT_EQ(fifth.progress, (std::vector<int>{1, 2, 3, 4}));

    const Walk none = walk(ReportScope(seven(0), true));
    EXPECT_TRUE(none.written.empty());
    EXPECT_EQ(none.progress.size(), 7u);
}

TEST(ReportScope, TheListTextMustBeAWholeNumber) {
    EXPECT_EQ(ReportScope::athleteId(QStringLiteral("012")), 12);
    // The last text is all digits but too large for a 32-bit id, so it has to be refused like the
    // others.
    for (const char* bad : {"", "abc", "1.5", "99999999999"}) {
        try {
            ReportScope::athleteId(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const core::JobError& e) {
            EXPECT_EQ(e.number(), 13);
        }
    }
}
