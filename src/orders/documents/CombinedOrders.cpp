/*
 * Checks that ticked orders may share one document and supplies the wording of that document. The
 * section heading and the phrase in the subject come from the same table row, found by using the
 * order kind as the index. A kind outside the table brings no words and no error, so it simply
 * drops out of the subject.
 */
#include "orders/documents/CombinedOrders.h"

#include <algorithm>
#include <iterator>

namespace orders {
namespace {

// The heading also serves as the key by which subject() tells whether a phrase has been used.
struct KindWords {
    const char* heading;
    const char* firstPhrase; // while the subject is still empty
    const char* laterPhrase; // after another phrase
};

// Kinds 0 to 7; the confirmation kinds share the words of the awards. The
// first phrases of the two enrolments have always had two spaces.
const KindWords kWords[] = {
    {"Зачислить в школу:", "зачислении  в школу", "зачислении в школу"},
    {"Зачислить в группы:", "зачислении  в группы", "зачислении в группы"},
    {"Перевести:", "переводе", "переводе"},
    {"Отчислить из групп:", "отчислении", "отчислении"},
    {"Присвоить разряды:", "присвоении разрядов", "присвоении разрядов"},
    {"Присвоить разряды:", "присвоении разрядов", "присвоении разрядов"},
    {"Присвоить разряды:", "присвоении разрядов", "присвоении разрядов"},
    {"Присвоить разряды:", "присвоении разрядов", "присвоении разрядов"},
};

// Null for a kind outside the table, so callers must test the result before they use it.
const KindWords* wordsOf(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kWords)))
        return nullptr;
    return &kWords[kind];
}

QString tail(const QString& reason) {
    return reason + QStringLiteral("Для формирования объединенного приказа номера и даты ") +
           QStringLiteral("должны совпадать.");
}

} // namespace

// Fewer than two orders cannot differ. The texts are compared exactly: numbers "5", "5", "6" pass
// nothing, as the first "5" already differs from the last.
std::optional<QString> CombinedOrders::mismatch(const std::vector<Ticked>& ticked) {
    if (ticked.size() < 2)
        return std::nullopt;
    const Ticked& last = ticked.back();
    for (size_t i = 0; i + 1 < ticked.size(); ++i) {
        if (ticked[i].number != last.number)
            return tail(QStringLiteral("Не совпадают номера отмеченных приказов! "));
        if (ticked[i].date != last.date)
            return tail(QStringLiteral("Не совпадают даты отмеченных приказов! "));
    }
    return std::nullopt;
}

QString CombinedOrders::heading(int kind) {
    const KindWords* w = wordsOf(kind);
    return w ? QString::fromUtf8(w->heading) : QString();
}

// Kinds 4, 5, 0 give "О присвоении разрядов, зачислении в школу": 5 has the heading of 4 and is
// skipped, and 0 comes second, so it takes its later phrase with one space.
QString CombinedOrders::subject(const std::vector<int>& kinds) {
    QString phrases;
    std::vector<QString> headings;
    for (int kind : kinds) {
        const KindWords* w = wordsOf(kind);
        if (!w)
            continue;
        const QString h = QString::fromUtf8(w->heading);
        if (std::find(headings.begin(), headings.end(), h) != headings.end())
            continue;
        headings.push_back(h);
        phrases += phrases.isEmpty() ? QString::fromUtf8(w->firstPhrase)
                                     : QStringLiteral(", ") + QString::fromUtf8(w->laterPhrase);
    }
    return (phrases.startsWith(u'о') ? QStringLiteral("Об ") : QStringLiteral("О ")) + phrases;
}

QString CombinedOrders::basis() {
    return QStringLiteral("На основании служебных записок тренеров по видам спорта и требований на каждом из "
                          "этапов спортивной подготовки");
}

} // namespace orders
