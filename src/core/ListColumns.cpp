#include "core/ListColumns.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListView>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <limits>

namespace core {
namespace {

// A cell's width costs some 4 microseconds (the delegate lays its text out),
// so a column of 1,000 rows is measured in about 4 ms: up to that, every row
// is measured. A longer list (a section's thousands of athletes) is measured
// at both ends, where its widest numbers stand.
constexpr int kWholeRows = 1000;
constexpr int kEndRows = 200;

// A plain list makes each row as wide as the widest of them and scrolls
// sideways for it. Asked for no more width than the list shows, each row is
// the list's width, and its text ends with "…" where it is longer.
class ListRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = wholeSize(option, index);
        if (const auto* list = qobject_cast<const QListView*>(option.widget))
            size.setWidth(std::min(size.width(), list->viewport()->width() - 2 * list->spacing()));
        return size;
    }
    QSize wholeSize(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        return QStyledItemDelegate::sizeHint(option, index);
    }
};

} // namespace

ListColumns::ListColumns(QAbstractItemView* view, const std::vector<Column>& columns)
    : QObject(view), m_view(view), m_columns(columns) {
    setObjectName(QStringLiteral("ListColumns"));
    QHeaderView* h = header(view);
    for (const Column& c : m_columns)
        m_designed[c.column] = h && c.column < h->count() ? h->sectionSize(c.column) : 0;
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    if (QAbstractItemModel* model = view->model()) {
        const auto later = [this] {
            m_measured.clear();
            fitLater();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, later);
        connect(model, &QAbstractItemModel::rowsRemoved, this, later);
        connect(model, &QAbstractItemModel::dataChanged, this, later);
        connect(model, &QAbstractItemModel::headerDataChanged, this, later);
        connect(model, &QAbstractItemModel::modelReset, this, later);
        connect(model, &QAbstractItemModel::layoutChanged, this, later);
    }
    if (h)
        connect(h, &QHeaderView::sectionCountChanged, this, [this] {
            m_measured.clear();
            fitLater();
        });
}

ListColumns* ListColumns::install(QAbstractItemView* view, const std::vector<Column>& columns) {
    if (ListColumns* old = of(view))
        delete old;
    if (auto* list = qobject_cast<QListView*>(view);
        list && !dynamic_cast<ListRowDelegate*>(list->itemDelegate()))
        list->setItemDelegate(new ListRowDelegate(list));
    // A header that hid its last section while stretching it, and stopped
    // stretching afterwards, goes on counting the hidden width, and its
    // list scrolls sideways over nothing: hiding the sections again mends it.
    if (QHeaderView* h = header(view); h && !h->stretchLastSection() && h->hiddenSectionCount() > 0)
        for (int c = 0; c < h->count(); ++c)
            if (h->isSectionHidden(c)) {
                h->showSection(c);
                h->hideSection(c);
            }
    auto* rule = new ListColumns(view, columns);
    rule->fit();
    return rule;
}

ListColumns* ListColumns::of(const QAbstractItemView* view) {
    return view ? view->findChild<ListColumns*>(QStringLiteral("ListColumns"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

bool ListColumns::governs(int column) const {
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [column](const Column& c) { return c.column == column; });
}

bool ListColumns::elides(int column) const {
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [column](const Column& c) { return c.column == column && c.kind != Kind::Value; });
}

QHeaderView* ListColumns::header(const QAbstractItemView* view) {
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

int ListColumns::cellWidth(const QAbstractItemView* view, const QModelIndex& index) {
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    if (!delegate || !index.isValid())
        return 0;
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
    option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
    const auto* rows = dynamic_cast<const ListRowDelegate*>(delegate);
    int width = rows ? rows->wholeSize(option, index).width() : delegate->sizeHint(option, index).width();
    if (const auto* tree = qobject_cast<const QTreeView*>(view); tree && index.column() == 0) {
        int depth = tree->rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid() && p != tree->rootIndex(); p = p.parent())
            ++depth;
        width += depth * tree->indentation();
    }
    if (const auto* table = qobject_cast<const QTableView*>(view); table && table->showGrid())
        width += 1;
    return width;
}

int ListColumns::headerWidth(const QAbstractItemView* view, int column) {
    const QHeaderView* h = header(view);
    const QAbstractItemModel* model = view->model();
    if (!h || h->isHidden() || !model || column >= h->count())
        return 0;
    // As the header measures a section for itself: bold where it can
    // highlight one, with room for the sort mark where it shows one.
    QStyleOptionHeader option;
    option.initFrom(h);
    option.section = column;
    option.orientation = Qt::Horizontal;
    const QVariant fontData = model->headerData(column, Qt::Horizontal, Qt::FontRole);
    QFont font = fontData.canConvert<QFont>() ? qvariant_cast<QFont>(fontData) : h->font();
    if (h->highlightSections())
        font.setBold(true);
    option.fontMetrics = QFontMetrics(font);
    option.text = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant icon = model->headerData(column, Qt::Horizontal, Qt::DecorationRole);
    option.icon = qvariant_cast<QIcon>(icon);
    if (h->isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), h).width();
}

int ListColumns::fullWidth(const QAbstractItemView* view, int column) {
    int width = headerWidth(view, column);
    const QAbstractItemModel* model = view->model();
    if (!model)
        return width;
    const QModelIndex root = view->rootIndex();
    const int rows = model->rowCount(root);
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto measure = [&](int from, int to) {
        for (int r = from; r < to; ++r) {
            if ((tree && tree->isRowHidden(r, root)) || (table && table->isRowHidden(r)))
                continue;
            width = std::max(width, cellWidth(view, model->index(r, column, root)));
        }
    };
    if (rows <= kWholeRows) {
        measure(0, rows);
    } else {
        measure(0, kEndRows);
        measure(rows - kEndRows, rows);
    }
    return width;
}

QString ListColumns::cutText(const QAbstractItemView* view, const QModelIndex& index) {
    if (!index.isValid())
        return {};
    const int have = view->visualRect(index).width();
    if (have <= 0 || cellWidth(view, index) <= have)
        return {};
    return index.data(Qt::DisplayRole).toString();
}

void ListColumns::fitLater() {
    if (m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_pending)
            fit();
    });
}

void ListColumns::fit() {
    m_pending = false;
    QAbstractItemView* view = m_view;
    // A plain list lays its rows out again at the width it now shows.
    if (auto* list = qobject_cast<QListView*>(view)) {
        if (list->viewport()->width() != m_listWidth) {
            m_listWidth = list->viewport()->width();
            list->doItemsLayout();
        }
        return;
    }
    QHeaderView* h = view ? header(view) : nullptr;
    if (!h || !view->model())
        return;
    // Placing the columns can show or hide a scroll bar, which resizes the
    // list's inside once more: that change is placed after this one.
    if (m_fitting) {
        fitLater();
        return;
    }
    m_fitting = true;
    for (const auto& [column, width] : widths(view->viewport()->width()))
        if (h->sectionSize(column) != width)
            h->resizeSection(column, width);
    m_fitting = false;
}

int ListColumns::widthShowing(int column) {
    QHeaderView* h = m_view ? header(m_view) : nullptr;
    if (!h || !m_view->model() || column >= h->count())
        return 0;
    // More room can widen the columns (the names' share, the texts' half of
    // the list): the room is grown to what the columns take in it until
    // they fit.
    const int last = h->visualIndex(column);
    int inside = 0;
    for (int step = 0; step < 8; ++step) {
        const std::map<int, int> placed = widths(inside);
        int need = 0;
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && h->visualIndex(c) <= last) {
                const auto it = placed.find(c);
                need += it != placed.end() ? it->second : h->sectionSize(c);
            }
        if (need <= inside)
            break;
        inside = need;
    }
    return inside;
}

std::map<int, int> ListColumns::widths(int inside) {
    QAbstractItemView* view = m_view;
    const QHeaderView* h = header(view);
    int fixed = 0;
    for (int c = 0; c < h->count(); ++c)
        if (!h->isSectionHidden(c) && !governs(c))
            fixed += h->sectionSize(c);
    // Each column has its least width, the width it wants (its designed
    // width where that is more than it needs) and the width that shows all
    // of its texts.
    struct Plan {
        int column;
        Kind kind;
        int width; // the least, then grown
        int wanted;
        int whole;
    };
    std::vector<Plan> plans;
    for (const Column& c : m_columns) {
        // A column its window keeps at no width is hidden by design.
        if (c.column >= h->count() || h->isSectionHidden(c.column) || h->sectionSize(c.column) == 0)
            continue;
        // Measured once after each change of rows or font: resizing only places.
        auto measured = m_measured.find(c.column);
        if (measured == m_measured.end())
            measured =
                m_measured
                    .emplace(c.column, std::make_pair(headerWidth(view, c.column), fullWidth(view, c.column)))
                    .first;
        const auto [head, texts] = measured->second;
        const int designed = m_designed[c.column];
        Plan p{c.column, c.kind, 0, 0, 0};
        switch (c.kind) {
        case Kind::Value:
            p.width = texts;
            p.wanted = p.whole = std::max(designed, texts);
            break;
        case Kind::Text:
            p.width = head;
            p.wanted = std::max(designed, head);
            p.whole = std::max(p.wanted, texts);
            break;
        case Kind::Name:
            p.width = p.wanted = std::max(c.minimum, head);
            p.whole = std::max(p.width, texts);
            break;
        }
        // The header keeps no section narrower than its least section size.
        p.width = std::max(p.width, h->minimumSectionSize());
        p.wanted = std::max(p.wanted, p.width);
        p.whole = std::max(p.whole, p.width);
        plans.push_back(p);
    }
    // The names come first: each is to show whole, up to its share of three
    // fifths of the list. Where the other columns leave no room for that,
    // the list scrolls sideways: the names take that width, the values
    // their own, and the texts their whole widths (at least their designed
    // ones, at most half the list).
    const int room = inside - fixed;
    const auto names =
        std::count_if(plans.begin(), plans.end(), [](const Plan& p) { return p.kind == Kind::Name; });
    const int share = names > 0 ? static_cast<int>(room * 3 / 5 / names) : 0;
    int first = 0;
    for (Plan& p : plans) {
        if (p.kind == Kind::Name)
            p.width = std::clamp(share, p.width, p.whole);
        first += p.width;
    }
    int spare = room - first;
    if (spare < 0) {
        for (Plan& p : plans)
            if (p.kind == Kind::Text)
                p.width = std::clamp(p.whole, p.wanted, std::max(p.wanted, room / 2));
        spare = 0;
    }
    // Room goes to the narrowest column of a kind first, a pixel at a time,
    // so columns of one kind come out alike where their texts allow.
    const auto fill = [&plans, &spare](Kind kind, const std::function<int(const Plan&)>& target) {
        while (spare > 0) {
            Plan* narrowest = nullptr;
            for (Plan& p : plans)
                if (p.kind == kind && p.width < target(p) && (!narrowest || p.width < narrowest->width))
                    narrowest = &p;
            if (!narrowest)
                return;
            ++narrowest->width;
            --spare;
        }
    };
    // The names first, up to their whole texts; then values and texts take
    // their designed widths, then texts their whole widths; what still
    // remains widens the name columns.
    fill(Kind::Name, [](const Plan& p) { return p.whole; });
    fill(Kind::Value, [](const Plan& p) { return p.wanted; });
    fill(Kind::Text, [](const Plan& p) { return p.wanted; });
    fill(Kind::Text, [](const Plan& p) { return p.whole; });
    fill(Kind::Name, [](const Plan&) { return std::numeric_limits<int>::max(); });
    std::map<int, int> placed;
    for (const Plan& p : plans)
        placed[p.column] = p.width;
    return placed;
}

bool ListColumns::eventFilter(QObject* watched, QEvent* event) {
    QAbstractItemView* view = m_view;
    if (!view)
        return false;
    if (watched == view->viewport()) {
        if (event->type() == QEvent::Resize)
            fit();
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QModelIndex index = view->indexAt(help->pos());
            if (index.isValid() && elides(index.column())) {
                const QString whole = cutText(view, index);
                if (!whole.isEmpty()) {
                    QToolTip::showText(help->globalPos(), whole, view->viewport(), view->visualRect(index));
                    return true;
                }
            }
        }
    } else if (watched == view) {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            m_measured.clear();
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
            event->type() == QEvent::Show)
            fitLater();
    }
    return false;
}

} // namespace core
