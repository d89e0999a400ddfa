#include "athletes/OrderOffer.h"
#include "core/MainState.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using athletes::OrderOffer;

TEST(OrderOffer, QuestionsAndPresets) {
    const OrderOffer::Lists now{2, 3, 5};

    auto o = OrderOffer::groupPicked(now, 1, "Младшая", "Старшая");
    EXPECT_EQ(o.question, "Сформировать приказ о переводе из группы Младшая в группу Старшая?");
    EXPECT_EQ(o.OrderInd, 2);
    EXPECT_EQ(o.OldGroup, "1");
    EXPECT_EQ(o.NewGroup, 2);
    EXPECT_EQ(o.NewCoach, 3);
    EXPECT_EQ(o.OldCoach, 3);
    EXPECT_EQ(o.NewGrade, 5);

    o = OrderOffer::groupPicked(now, 0, "", "Старшая");
    EXPECT_EQ(o.question, "Сформировать приказ о зачислении в группу Старшая?");
    EXPECT_EQ(o.OrderInd, 0);
    EXPECT_EQ(o.OldGroup, "0");

    o = OrderOffer::coachPicked(now, 1, "Петрова А.А.", "Сидорова Б.Б.");
    EXPECT_EQ(o.question, "Сформировать приказ о переводе от тренера Петрова А.А. к тренеру Сидорова Б.Б.?");
    EXPECT_EQ(o.OrderInd, 2);
    EXPECT_EQ(o.OldCoach, 1);
    EXPECT_EQ(o.NewCoach, 3);
    EXPECT_EQ(o.OldGroup, "2");

    o = OrderOffer::coachPicked(now, 0, "", "Сидорова Б.Б.");
    EXPECT_EQ(o.question, "Сформировать приказ о зачислении к тренеру Сидорова Б.Б.?");
    EXPECT_EQ(o.OrderInd, 0);

    o = OrderOffer::gradePicked(now, "КМС");
    EXPECT_EQ(o.question, "Сформировать приказ о присвоении разряда КМС?");
    EXPECT_EQ(o.OrderInd, 4);
    EXPECT_EQ(o.OldGroup, "2");

    EXPECT_EQ(OrderOffer::ticked(now, true).question, "Сформировать приказ о зачислении?");
    EXPECT_EQ(OrderOffer::ticked(now, true).OrderInd, 0);
    EXPECT_EQ(OrderOffer::ticked(now, false).question, "Сформировать приказ об отчислении?");
    EXPECT_EQ(OrderOffer::ticked(now, false).OrderInd, 3);

    MainState state;
    OrderOffer::coachPicked(now, 1, "a", "b").handOver(state);
    EXPECT_EQ(state.OrderInd, 2);
    EXPECT_EQ(state.NewGroup, 2);
    EXPECT_EQ(state.OldGroup, "2");
    EXPECT_EQ(state.NewCoach, 3);
    EXPECT_EQ(state.OldCoach, 1);
    EXPECT_EQ(state.NewGrade, 5);
}
