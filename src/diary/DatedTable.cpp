/*
 * Describes the two diaries as constant data, so that code working on a DatedTable can serve
 * either without branching on the kind. Each function builds its description on the first call and
 * returns the same object from then on, so references to it stay valid until the program ends.
 */
#include "diary/DatedTable.h"

namespace diary {

const DatedTable& DatedTable::trainings() {
    // The values follow the order of the struct's members. textFields, textHeaders and cardLabels
    // run in parallel: index 2 is DIARY_TR_ERR_0, "Ошибки" and "Ошибки:". A text added or moved
    // must change in all three, and the index passed to DatedEntries::saveText moves with it. Six
    // texts put "Code" in column 8 and "ID" in column 9, of 10 columns.
    static const DatedTable t{Kind::Trainings,
                              QStringLiteral("DIARY_TR"),
                              QStringLiteral("DIARY_TR_ID"),
                              QStringLiteral("DIARY_TR_GIRL"),
                              QStringLiteral("DIARY_TR_DATE"),
                              {QStringLiteral("DIARY_TR_TARGET"), QStringLiteral("DIARY_TR_PLAN"),
                               QStringLiteral("DIARY_TR_ERR_0"), QStringLiteral("DIARY_TR_REASON_0"),
                               QStringLiteral("DIARY_TR_TODO_0"), QStringLiteral("DIARY_TR_ANALIZE")},
                              {QStringLiteral("Цель"), QStringLiteral("План"), QStringLiteral("Ошибки"),
                               QStringLiteral("Причины"), QStringLiteral("Способ устранения"),
                               QStringLiteral("Анализ тренировки")},
                              QStringLiteral("Тренировки"),
                              QStringLiteral("Тренировка "),
                              {QStringLiteral("Цель:"), QStringLiteral("План:"), QStringLiteral("Ошибки:"),
                               QStringLiteral("Причины:"), QStringLiteral("Способ устранения:"),
                               QStringLiteral("Анализ тренировки:")}};
    return t;
}

const DatedTable& DatedTable::apparatus() {
    // Five texts here, so "Code" is column 7, "ID" column 8 and the grid has 9 columns.
    static const DatedTable t{Kind::Apparatus,
                              QStringLiteral("DIARY_PP"),
                              QStringLiteral("DIARY_PP_ID"),
                              QStringLiteral("DIARY_PP_GIRL"),
                              QStringLiteral("DIARY_PP_DATE"),
                              {QStringLiteral("DIARY_PP_TARGET"), QStringLiteral("DIARY_PP_ERR"),
                               QStringLiteral("DIARY_PP_REASON"), QStringLiteral("DIARY_PP_TODO"),
                               QStringLiteral("DIARY_PP_NOTE")},
                              {QStringLiteral("Цель"), QStringLiteral("Ошибки"), QStringLiteral("Причины"),
                               QStringLiteral("Способ устранения"), QStringLiteral("Заметки")},
                              QStringLiteral("Предметная подготовка"),
                              QStringLiteral("Предметная подготовка "),
                              {QStringLiteral("Цель:"), QStringLiteral("Ошибки:"), QStringLiteral("Причины:"),
                               QStringLiteral("Способ устранения:"), QStringLiteral("Заметки:")}};
    return t;
}

} // namespace diary
