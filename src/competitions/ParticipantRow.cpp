/*
 * Converts a participation between named fields and a flat list of column texts. columns() and
 * headers() build their lists by position while fromColumns() reads through the Column enum, so
 * all of them must change together. A round trip keeps every field; the running number comes from
 * the caller and is lost on the way back.
 */
#include "competitions/ParticipantRow.h"

namespace competitions {

QStringList ParticipantRow::columns(int number) const {
    QStringList t;
    t.reserve(ColumnCount);
    // The order of appending is the column order: these six fill 0 to 5, the kinds 6 to 9, the key
    // 10, the scores 11 to 14, the notes 15 to 18 and the last three 19 to 21.
    t << QString::number(number) << name << ageGroup << ball << res << type;
    for (const QString& k : kinds)
        t << k;
    t << key;
    for (const QString& s : scores)
        t << s;
    for (const QString& n : notes)
        t << n;
    t << girlKey << subGroup << prog;
    return t;
}

ParticipantRow ParticipantRow::fromColumns(const QStringList& texts) {
    ParticipantRow r;
    // value() gives an empty string for an index past the end, so a short list is accepted.
    r.name = texts.value(Name);
    r.ageGroup = texts.value(AgeGroup);
    r.ball = texts.value(Ball);
    r.res = texts.value(Res);
    r.type = texts.value(Type);
    for (int i = 0; i < 4; ++i) {
        // For i = 2 the three lines read columns 8, 13 and 17.
        r.kinds[static_cast<size_t>(i)] = texts.value(Kind1 + i);
        r.scores[static_cast<size_t>(i)] = texts.value(Score1 + i);
        r.notes[static_cast<size_t>(i)] = texts.value(Note1 + i);
    }
    r.key = texts.value(Key);
    r.girlKey = texts.value(GirlKey);
    r.subGroup = texts.value(SubGroup);
    r.prog = texts.value(Prog);
    return r;
}

QStringList ParticipantRow::headers() {
    return {QStringLiteral("№"),        QStringLiteral("Спортсмен"), QStringLiteral("Группа"),
            QStringLiteral("Баллы"),    QStringLiteral("Место"),     QStringLiteral("Тип"),
            QStringLiteral("Вид 1"),    QStringLiteral("Вид 2"),     QStringLiteral("Вид 3"),
            QStringLiteral("Вид 4"),    QStringLiteral("Key"),       QStringLiteral("Балл В1"),
            QStringLiteral("Балл В2"),  QStringLiteral("Балл В3"),   QStringLiteral("Балл В4"),
            QStringLiteral("Балл З1"),  QStringLiteral("Балл З2"),   QStringLiteral("Балл З3"),
            QStringLiteral("Балл З4"),  QStringLiteral("GirlKey"),   QStringLiteral("Подгруппа"),
            QStringLiteral("Программа")};
}

} // namespace competitions
