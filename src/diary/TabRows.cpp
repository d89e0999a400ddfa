/*
 * Draws the tabs of a QTabWidget in several rows and switches its pages by mouse and keyboard. The
 * tab widget remains the owner of captions, enabled states and the current index; this class reads
 * them afresh whenever it measures, paints or handles input. All geometry comes from tabRect(),
 * which painting and hit testing share. A page change made elsewhere arrives through
 * currentChanged and causes a repaint.
 */
#include "diary/TabRows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace diary {
namespace {
constexpr int kTabHeightTwips = 520;
constexpr int kTwipsPerPixel = 15;
constexpr int kTextMargin = 6;
} // namespace

// At least one tab per row is enforced because m_perRow is used as a divisor throughout.
TabRows::TabRows(QTabWidget* tabs, int perRow, QWidget* parent)
    : QWidget(parent), m_tabs(tabs), m_perRow(std::max(1, perRow)) {
    setObjectName(QStringLiteral("TabRows"));
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Without this flag layouts would not ask heightForWidth(), and the rows could not grow when
    // captions wrap.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setFont(tabs->tabBar()->font());
    // The rows stand in for the page set's own bar.
    tabs->tabBar()->hide();
    connect(tabs, &QTabWidget::currentChanged, this, [this] { update(); });
}

int TabRows::rows() const {
    // Division rounded up: 7 tabs at 4 per row give (7 + 3) / 4 = 2 rows. An empty set still
    // counts as one row.
    return std::max(1, (m_tabs->count() + m_perRow - 1) / m_perRow);
}

int TabRows::tabHeight() const {
    return tabHeight(width());
}

int TabRows::tabHeight(int width) const {
    // At least two lines and the page set's design height; more where a
    // narrow window wraps a caption onto more lines.
    int lines = 2 * fontMetrics().height();
    // Rounded down, so no column is narrower than the width measured here.
    const int narrowest = width / m_perRow - 2 * kTextMargin;
    // The tallest wrapped caption sets the height of all tabs. The rectangle is far taller than
    // needed so that only its width limits the text.
    if (narrowest > 0)
        for (int i = 0; i < m_tabs->count(); ++i)
            lines = std::max(lines, fontMetrics()
                                        .boundingRect(QRect(0, 0, narrowest, 10000),
                                                      Qt::AlignCenter | Qt::TextWordWrap, m_tabs->tabText(i))
                                        .height());
    // The design height is 520 / 15 = 34 pixels after integer division.
    return std::max(kTabHeightTwips / kTwipsPerPixel, lines + 6);
}

int TabRows::heightForWidth(int width) const {
    return rows() * tabHeight(width);
}

QRect TabRows::tabRect(int index) const {
    if (index < 0 || index >= m_tabs->count())
        return {};
    const int row = index / m_perRow;
    const int column = index % m_perRow;
    // Both edges are computed from the full width, so rounding leaves no gaps: a width of 100 with
    // 3 columns gives edges 0, 33, 66 and 100.
    const int left = width() * column / m_perRow;
    const int right = width() * (column + 1) / m_perRow;
    return {left, row * tabHeight(), right - left, tabHeight()};
}

int TabRows::tabAt(const QPoint& at) const {
    for (int i = 0; i < m_tabs->count(); ++i)
        if (tabRect(i).contains(at))
            return i;
    return -1;
}

QSize TabRows::sizeHint() const {
    int widest = 0;
    for (int i = 0; i < m_tabs->count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(m_tabs->tabText(i)));
    // Half the widest caption is enough, as each tab has room for two lines.
    return {m_perRow * (widest / 2 + 2 * kTextMargin), rows() * tabHeight()};
}

QSize TabRows::minimumSizeHint() const {
    return {m_perRow * 40, rows() * tabHeight()};
}

void TabRows::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int current = m_tabs->currentIndex();
    for (int i = 0; i < m_tabs->count(); ++i) {
        QStyleOptionTab option;
        option.initFrom(this);
        option.rect = tabRect(i);
        option.shape = QTabBar::RoundedNorth;
        const int column = i % m_perRow;
        // The last tab also closes its row when that row is not full, so the style draws a proper
        // end there.
        const bool lastInRow = column == m_perRow - 1 || i == m_tabs->count() - 1;
        option.position = column == 0 ? (lastInRow ? QStyleOptionTab::OnlyOneTab : QStyleOptionTab::Beginning)
                                      : (lastInRow ? QStyleOptionTab::End : QStyleOptionTab::Middle);
        // initFrom() copies the focus state of the whole widget, which would otherwise show on
        // each tab; it is given back to the current one below.
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        if (i == current) {
            option.state |= QStyle::State_Selected;
            if (hasFocus())
                option.state |= QStyle::State_HasFocus;
        }
        if (!m_tabs->isTabEnabled(i))
            option.state &= ~QStyle::State_Enabled;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        // The caption, wrapped when its tab is narrower than it.
        const QRect text = option.rect.adjusted(kTextMargin, 2, -kTextMargin, -2);
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, m_tabs->tabText(i));
        if (i == current && hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = text;
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && m_tabs->isTabEnabled(index))
        m_tabs->setCurrentIndex(index);
}

void TabRows::keyPressEvent(QKeyEvent* event) {
    const int count = m_tabs->count();
    int index = m_tabs->currentIndex();
    switch (event->key()) {
    case Qt::Key_Left:
        index = std::max(0, index - 1);
        break;
    case Qt::Key_Right:
        index = std::min(count - 1, index + 1);
        break;
    case Qt::Key_Up:
        // In the first row there is nothing above, so the index stays.
        index = index >= m_perRow ? index - m_perRow : index;
        break;
    case Qt::Key_Down:
        // With 7 tabs at 4 per row, Down from index 3 aims at 7 and is held at 6, the last tab.
        index = std::min(count - 1, index + m_perRow);
        break;
    case Qt::Key_Home:
        index = 0;
        break;
    case Qt::Key_End:
        index = count - 1;
        break;
    default:
        // Unused keys go to the base class, so they can still reach the parent widget.
        return QWidget::keyPressEvent(event);
    }
    m_tabs->setCurrentIndex(index);
}

} // namespace diary
