/*
 * Pins the exact status bar texts built from an athlete's data, a filter summary and optional
 * dates.
 */
#include "athletes/StatusSummary.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using athletes::StatusSummary;

TEST(StatusSummary, PanelTexts) {
    EXPECT_EQ(StatusSummary::athlete("Орлова Вера", QDate(2014, 5, 15), "", "Зал 1", "Петрова"),
              "Орлова Вера, 15.05.2014, , Зал 1, Петрова");
    EXPECT_EQ(StatusSummary::filterChoices("Группа: Все|Тренер: Все|База: Все|Разряд: Все|Год: Все"),
              (QStringList{"Группа: Все", "Тренер: Все", "База: Все", "Разряд: Все", "Год: Все"}));
    // Two parts in, five out: the lists not mentioned keep a bare caption, with no space after the
    // colon.
    EXPECT_EQ(StatusSummary::filterChoices("Группа: Младшая|Тренер: Все"),
              (QStringList{"Группа: Младшая", "Тренер: Все", "База:", "Разряд:", "Год:"}));
    // A missing date leaves the caption, trailing space included.
    EXPECT_EQ(StatusSummary::certificatePanel(std::nullopt), "Справка до: ");
    EXPECT_EQ(StatusSummary::insurancePanel(QDate(2024, 3, 15)), "Страховка до: 15.03.2024");
    EXPECT_EQ(StatusSummary::gradePanel(std::nullopt), "Разряд до: ");
}
