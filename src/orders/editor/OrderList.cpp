/*
 * Keeps the order's paragraph and athlete rows in one flat vector, where a row's paragraph is
 * known only from its position. The lookups scan for the nearest paragraph row or the next one,
 * and the editing methods build on them, then renumber what they changed. Positions held by a
 * caller go stale after an insertion or removal.
 */
#include "orders/editor/OrderList.h"

#include "orders/editor/OrderRows.h"
#include "platform/db/TextRules.h"

namespace orders {

int OrderList::athleteCount() const {
    int n = 0;
    for (const core::SavedOrderRow& r : m_rows)
        if (!r.isParagraph())
            ++n;
    return n;
}

std::optional<int> OrderList::paragraphOf(int row) const {
    if (row < 0 || row >= size())
        return std::nullopt;
    // Walks upwards, so a paragraph row finds itself at once.
    for (int i = row; i >= 0; --i)
        if (at(i).isParagraph())
            return i;
    return std::nullopt;
}

// For rows T.1, 1, 2, T.2 the call with 0 gives 3, and with 3 gives 4, the list's size. The
// argument itself isn't checked to be a paragraph row.
int OrderList::paragraphEnd(int paragraphRow) const {
    int i = paragraphRow + 1;
    while (i < size() && !at(i).isParagraph())
        ++i;
    return i;
}

std::optional<QString> OrderList::baseOf(int row) const {
    if (row < 0 || row >= size())
        return std::nullopt;
    if (!at(row).isParagraph())
        return at(row).column(18);
    // An end right after the row means no athletes; without this check the next line would read
    // another paragraph or run past the list.
    if (paragraphEnd(row) == row + 1)
        return std::nullopt;
    return at(row + 1).column(18);
}

bool OrderList::holds(const QString& athleteKey) const {
    for (const core::SavedOrderRow& r : m_rows)
        if (!r.isParagraph() && db::text::compareNoCase(r.column(2), athleteKey) == 0)
            return true;
    return false;
}

int OrderList::add(const core::SavedOrderRow& paragraph, const Rows& athletes) {
    int receiving = -1;
    // Searched from the end so that, of several paragraphs with equal text, the last one receives
    // the athletes.
    for (int i = size() - 1; i >= 0; --i)
        if (at(i).isParagraph() && db::text::compareNoCase(at(i).text, paragraph.text) == 0) {
            receiving = i;
            break;
        }
    if (receiving < 0) {
        m_rows.push_back(paragraph);
        receiving = size() - 1;
    }
    // Taken after a new paragraph may have been appended. The athletes go in below the receiving
    // row, so its position stays valid for the numbering and the return value.
    const int place = paragraphEnd(receiving);
    m_rows.insert(m_rows.begin() + place, athletes.begin(), athletes.end());
    numberAthletes(receiving);
    numberParagraphs();
    return receiving;
}

void OrderList::numberAthletes(int paragraphRow) {
    const int end = paragraphEnd(paragraphRow);
    for (int i = paragraphRow + 1, n = 1; i < end; ++i, ++n)
        row(i).column(1) = QString::number(n);
}

void OrderList::numberParagraphs() {
    int n = 0;
    for (core::SavedOrderRow& r : m_rows)
        if (r.isParagraph())
            r.column(1) = QStringLiteral("T.") + QString::number(++n);
}

OrderList::Removal OrderList::removalOf(int i) const {
    if (i < 0 || i >= size())
        return Removal::None;
    if (at(i).isParagraph())
        return Removal::Paragraph;
    const bool paragraphAbove = i > 0 && at(i - 1).isParagraph();
    // The end of the list counts as a paragraph boundary, so a last athlete directly under its
    // paragraph is the only one too.
    const bool paragraphBelow = i + 1 >= size() || at(i + 1).isParagraph();
    return paragraphAbove && paragraphBelow ? Removal::OnlyAthlete : Removal::Athlete;
}

void OrderList::removeParagraph(int i) {
    if (removalOf(i) != Removal::Paragraph)
        return;
    m_rows.erase(m_rows.begin() + i, m_rows.begin() + paragraphEnd(i));
    numberParagraphs();
}

// Doesn't refuse a paragraph's only athlete; removalOf() is what tells the caller of that case
// beforehand.
void OrderList::removeAthlete(int i) {
    if (i < 0 || i >= size() || at(i).isParagraph())
        return;
    // The removed number passes to the next athlete: taking 2 out of 1, 2, 3 leaves 1 and the
    // former 3 as 2.
    int number = at(i).column(1).toInt();
    m_rows.erase(m_rows.begin() + i);
    for (int k = i; k < size() && !at(k).isParagraph(); ++k)
        row(k).column(1) = QString::number(number++);
}

void OrderList::setNumber(const QString& typed) {
    for (core::SavedOrderRow& r : m_rows)
        if (r.isParagraph())
            r.column(3) = typed;
}

// The effective date sits in column 10 of a paragraph row but in column 13 of an athlete row,
// whose column 10 holds the to group.
void OrderList::setDates(const QDate& orderDate, const QDate& effectiveDate) {
    const QString order = OrderRows::dateText(orderDate);
    const QString effective = OrderRows::dateText(effectiveDate);
    for (core::SavedOrderRow& r : m_rows) {
        if (r.isParagraph()) {
            r.column(4) = order;
            r.column(10) = effective;
        } else {
            r.column(13) = effective;
        }
    }
}

bool OrderList::setEffectiveDate(int selectedRow, const QDate& effectiveDate) {
    // With an athlete selected, the date still goes to the whole paragraph, found by looking
    // upwards.
    const std::optional<int> p = paragraphOf(selectedRow);
    if (!p)
        return false;
    const QString effective = OrderRows::dateText(effectiveDate);
    row(*p).column(10) = effective;
    for (int i = *p + 1; i < paragraphEnd(*p); ++i)
        row(i).column(13) = effective;
    return true;
}

QString OrderList::duplicateMessage(const QString& listedName) {
    return listedName + QStringLiteral(" уже есть в приказе!");
}

QString OrderList::removeParagraphQuestion(const QString& paragraphText) {
    return QStringLiteral("Удалить из приказа таблицу \"") + paragraphText + QStringLiteral("\"?");
}

QString OrderList::onlyAthleteMessage() {
    return QStringLiteral("В группе должен остаться хотя бы один спортсмен. При необходимости удалите всю "
                          "группу (строка 'Т')");
}

QString OrderList::clearQuestion() {
    return QStringLiteral("Удалить из приказа всех спортсменов?");
}

} // namespace orders
