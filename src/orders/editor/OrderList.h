#pragma once

#include "core/SavedOrderRow.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace orders {

// The body of the order being composed: paragraph rows ("T.1", "T.2", ...),
// each followed by its athlete rows numbered 1, 2, ... Rows have no keys;
// they are addressed by position. Texts compare without regard to case.
class OrderList {
public:
    using Rows = std::vector<core::SavedOrderRow>;

    const Rows& rows() const { return m_rows; }
    const core::SavedOrderRow& at(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    void assign(Rows rows) { m_rows = std::move(rows); }
    void clear() { m_rows.clear(); }

    int athleteCount() const;
    // The paragraph row a row belongs to: the nearest paragraph row at or
    // above it; none above the first paragraph or outside the list.
    std::optional<int> paragraphOf(int row) const;
    // One past the last row of the paragraph that starts at `paragraphRow`.
    int paragraphEnd(int paragraphRow) const;
    // The training base a row's athletes were added with (column 18): an
    // athlete row's own, a paragraph row's first athlete's; none for a
    // paragraph without athletes or a row outside the list.
    std::optional<QString> baseOf(int row) const;
    // An athlete row holds this key (paragraph rows are not looked at).
    bool holds(const QString& athleteKey) const;

    // Puts athlete rows under the last paragraph whose text equals the new
    // paragraph's, after its last row, or under the new paragraph appended at
    // the end (also when there are no athletes). Numbers the receiving
    // paragraph's athletes and every paragraph. Returns the position of the
    // receiving paragraph row.
    int add(const core::SavedOrderRow& paragraph, const Rows& athletes);

    enum class Removal {
        None,        // no such row
        Paragraph,   // a paragraph row: asked first, then removed with its athletes
        OnlyAthlete, // the only athlete of its paragraph: refused
        Athlete,     // an athlete row: removed at once
    };
    Removal removalOf(int row) const;
    // Removes a paragraph row and its athlete rows and numbers the paragraphs
    // that are left.
    void removeParagraph(int row);
    // Removes an athlete row; the athletes after it in its paragraph move up
    // one number.
    void removeAthlete(int row);

    // The number box typed: every paragraph row takes the text as it stands.
    void setNumber(const QString& typed);
    // The order date changed: every paragraph takes the order date and the
    // effective date, and so does every athlete row's effective date.
    void setDates(const QDate& orderDate, const QDate& effectiveDate);
    // The effective date changed with `selectedRow` selected: its paragraph
    // and that paragraph's athlete rows take the date. False when the row
    // belongs to no paragraph.
    bool setEffectiveDate(int selectedRow, const QDate& effectiveDate);

    static QString duplicateMessage(const QString& listedName);
    static QString removeParagraphQuestion(const QString& paragraphText);
    static QString onlyAthleteMessage();
    static QString clearQuestion();

private:
    void numberParagraphs();
    void numberAthletes(int paragraphRow);
    core::SavedOrderRow& row(int i) { return m_rows.at(static_cast<size_t>(i)); }

    Rows m_rows;
};

} // namespace orders
