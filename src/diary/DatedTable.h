#pragma once

#include <QString>
#include <QStringList>

namespace diary {

// One of the two dated diaries, as its table, grid and documents name it:
// the trainings (DIARY_TR) and the apparatus preparation (DIARY_PP). The
// texts are the entry's editable fields in grid order (grid columns 2 on).
struct DatedTable {
    enum class Kind { Trainings, Apparatus };
    Kind kind;
    QString table;
    QString idField;
    QString girlField;
    QString dateField;
    QStringList textFields;
    QStringList textHeaders; // "Цель", "План", ...
    QString title;           // the page, the Excel title row: "Тренировки"
    QString cardTitle;       // the Word card's title before the date
    QStringList cardLabels;  // "Цель:", ...

    int textCount() const { return static_cast<int>(textFields.size()); }
    // Grid columns: 0 "№", 1 "Дата", the texts, then "Code" and "ID".
    int codeColumn() const { return 2 + textCount(); }
    int idColumn() const { return 3 + textCount(); }
    int columnCount() const { return 4 + textCount(); }

    static const DatedTable& trainings();
    static const DatedTable& apparatus();
};

} // namespace diary
