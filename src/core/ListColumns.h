#pragma once

#include <QObject>
#include <QPointer>

#include <map>
#include <utility>
#include <vector>

class QAbstractItemView;
class QHeaderView;
class QModelIndex;

namespace core {

// The one rule for the columns of the program's lists and grids, whatever
// font the user reads them in:
// - a column of dates, numbers or scores (Value) is at least as wide as its
//   widest cell and its header: a date is never cut;
// - the name column (Name) comes next: it shows its names whole, up to three
//   fifths of the list (several name columns share that alike), and takes
//   the width the others leave;
// - a column of texts such as groups, coaches or notes (Text) is at least as
//   wide as its header and takes the room that is left, up to its widest text;
// - where the other columns leave the names too little room, the list
//   scrolls sideways instead, and its texts show whole up to half the list;
// - a Text or Name cell that still cannot show its whole text ends it with
//   "…" and shows the whole text as its tooltip.
// A plain list (a QListView: one column, no header) is a Name column as
// wide as the list: its rows are the list's width, and a longer name ends
// with "…" and shows whole in its tooltip, instead of the list scrolling
// sideways. No header is cut. The designed widths (the width each column
// has when the rule is installed) remain the widths of values and texts
// where they fit.
// The rule is applied again whenever the list changes its size, its font or
// its rows. Columns the rule is not told about keep the widths their window
// gives them.
class ListColumns : public QObject {
    Q_OBJECT
public:
    enum class Kind { Value, Text, Name };
    struct Column {
        int column = 0;
        Kind kind = Kind::Value;
        int minimum = 0; // pixels; a Name column's least width
    };

    static ListColumns* install(QAbstractItemView* view, const std::vector<Column>& columns);
    // The rule installed on `view`, or nullptr.
    static ListColumns* of(const QAbstractItemView* view);

    // Whether the rule places `column`.
    bool governs(int column) const;
    // Whether a cell of `column` may end its text with "…" (with the tooltip).
    bool elides(int column) const;
    // Places the columns now (the rule also does so by itself, one event
    // loop pass after a change).
    void fit();
    // The least width of the list's inside that shows every column up to
    // `column` (in the order the header shows them) whole, as the rule
    // places the columns there: what a window gives its list so that, say,
    // its dates are in view without scrolling sideways.
    int widthShowing(int column);

    // The horizontal header of a tree or table view.
    static QHeaderView* header(const QAbstractItemView* view);
    // The width a cell needs to show its text whole with its own font,
    // margins, icon and check box.
    static int cellWidth(const QAbstractItemView* view, const QModelIndex& index);
    // The width a column needs to show its header whole (with room for the
    // sort mark where the header shows one).
    static int headerWidth(const QAbstractItemView* view, int column);
    // The width a column needs to show its header and every cell whole.
    static int fullWidth(const QAbstractItemView* view, int column);
    // The whole text of a cell that its width cuts; empty when it shows whole.
    static QString cutText(const QAbstractItemView* view, const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListColumns(QAbstractItemView* view, const std::vector<Column>& columns);
    void fitLater();
    // The width of each column the rule places, for an inside `inside` wide.
    std::map<int, int> widths(int inside);

    QPointer<QAbstractItemView> m_view;
    std::vector<Column> m_columns;
    std::map<int, int> m_designed;                 // column -> designed width
    std::map<int, std::pair<int, int>> m_measured; // column -> header and widest text, until a change
    bool m_pending = false;
    bool m_fitting = false;
    int m_listWidth = -1; // a plain list's inside width its rows were laid out at
};

} // namespace core
