/*
 * Measures the texts of a laid-out widget tree and lists those that have less room than they need.
 * cutTexts gathers the root and its descendants, drops what is hidden, scrolled away or left out,
 * and then tests the widget's type. The first matching branch ends with the next widget, so the
 * order of the branches matters. Item views go to cutCells, which asks the column rule about
 * headers and cells. Sizes are read as they stand, so the layout must be done before the call.
 */
#include "support/CutTexts.h"

#include "core/ElidingComboBox.h"
#include "core/ElidingLabel.h"
#include "core/ElidingLineEdit.h"
#include "core/ListColumns.h"
#include "support/DrawnOnScreen.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace testenv {
namespace {

// An entry reads like: QLabel title "Name": 40 < 52, the room first and the need after it. The
// callers choose what the two numbers are: widths, heights, or a cursor position against 0.
QString describe(const QWidget* w, const QString& text, int have, int need) {
    return QStringLiteral("%1 %2 \"%3\": %4 < %5")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .arg(have)
        .arg(need);
}

// Lines are measured one by one because horizontalAdvance does not break at a line feed and would
// add them up. An empty text gives 0.
int widest(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

// What a window shows of a widget's width.
int visibleWidth(const QWidget* w) {
    return shownPart(w).width();
}

// Rows of a list that are looked at: more than any window shows at once.
constexpr int kRows = 200;

// The headers and cells of a list or grid that are narrower than their texts.
// A cell that may end its text with "…" (a name) is cut only when its tooltip
// does not show the whole text.
void cutCells(const QAbstractItemView* view, QStringList& cut) {
    const QHeaderView* header = core::ListColumns::header(view);
    const QAbstractItemModel* model = view->model();
    if (!header || !model)
        return;
    // The rule may be null. Its columns then count as neither values nor elided ones, so their
    // cells are held to the plain width test.
    const core::ListColumns* rule = core::ListColumns::of(view);
    const QString name =
        QStringLiteral("%1 %2").arg(QString::fromLatin1(view->metaObject()->className()), view->objectName());
    const QModelIndex root = view->rootIndex();
    for (int c = 0; c < header->count(); ++c) {
        // A hidden or zero-width column shows nothing on purpose; without this test its header and
        // cells would be reported as cut.
        if (header->isSectionHidden(c) || header->sectionSize(c) <= 0)
            continue;
        const int have = header->sectionSize(c);
        if (const int need = core::ListColumns::headerWidth(view, c); have < need)
            cut << QStringLiteral("%1 header \"%2\": %3 < %4")
                       .arg(name, model->headerData(c, Qt::Horizontal).toString())
                       .arg(have)
                       .arg(need);
        // Texts that wrap inside their cells are read in the cell's height;
        // values and one-line cells must fit the width.
        const auto* table = qobject_cast<const QTableView*>(view);
        // A value is a column the rule governs but does not end with "…". It must fit its width
        // even in a grid that wraps, so it does not take the way out below.
        const bool value = rule && rule->governs(c) && !rule->elides(c);
        if (!value && table && table->wordWrap() &&
            table->verticalHeader()->defaultSectionSize() >= 2 * view->fontMetrics().height())
            continue;
        // Rows are counted under the view's root index, not the model's, so a view opened on a
        // branch is measured by its own rows. Rows nested deeper in a tree are not visited.
        const int rows = std::min(model->rowCount(root), kRows);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c, root);
            const QString text = index.data().toString();
            if (text.isEmpty() || core::ListColumns::cellWidth(view, index) <= have)
                continue;
            if (rule && rule->elides(c) && core::ListColumns::cutText(view, index) == text)
                continue; // ends with "…" and shows whole in its tooltip
            cut << QStringLiteral("%1 row %2 column \"%3\" \"%4\": %5 < %6")
                       .arg(name)
                       .arg(r)
                       .arg(model->headerData(c, Qt::Horizontal).toString(), text)
                       .arg(have)
                       .arg(core::ListColumns::cellWidth(view, index));
        }
    }
}

} // namespace

QStringList cutTexts(const QWidget* root, const QList<const QWidget*>& leftOut) {
    QStringList cut;
    // findChildren returns descendants only, so the root is put in by hand.
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<const QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        // Scrolled out of sight is not cut; a label that ends its text with
        // "…" says so itself.
        if (!w->isVisibleTo(w->window()) || w->width() <= 0 || visibleWidth(w) <= 0 ||
            qobject_cast<const core::ElidingLabel*>(w))
            continue;
        // Leaving out a part leaves out its whole subtree. Null entries in the list are passed
        // over, so a caller may hand in a pointer that was not found.
        if (std::any_of(leftOut.begin(), leftOut.end(),
                        [w](const QWidget* part) { return part && (part == w || part->isAncestorOf(w)); }))
            continue;
        const QFontMetrics fm = w->fontMetrics();
        // An item view paints its cells from the model and no child widget holds their texts, so
        // they are measured through the model.
        if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
            cutCells(v, cut);
            continue;
        }
        if (const auto* l = qobject_cast<const QLabel*>(w)) {
            if (l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            // Markup must be laid out first, or its tags would be measured as text. The document's
            // own margin is set to 0 because the label's room does not include it. One pixel of
            // slack absorbs fractions: in a room of 100, an ideal width of 100.6 passes and 101.5
            // is reported as 100 < 101.
            if (l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text())) {
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setHtml(l->text());
                doc.setDocumentMargin(0);
                if (!l->wordWrap() && doc.idealWidth() > l->contentsRect().width() + 1)
                    cut << describe(w, l->text(), l->contentsRect().width(), int(doc.idealWidth()));
                continue;
            }
            // contentsRect leaves out the frame but not the label's margin, which lies on both
            // sides.
            const int have = l->contentsRect().width() - 2 * l->margin();
            if (l->wordWrap()) {
                // Wrapped text takes the width it is given, so what it can lack is height.
                const int need = l->heightForWidth(l->width());
                if (l->height() < need)
                    cut << describe(w, l->text(), l->height(), need) + QStringLiteral(" (height)");
            } else if (const int need = widest(fm, l->text()); have < need) {
                cut << describe(w, l->text(), have, need);
            }
            continue;
        }
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->text().isEmpty())
                continue;
            // A button whose text wraps says so by taking the height it needs.
            if (b->hasHeightForWidth()) {
                const int need = b->heightForWidth(b->width());
                if (b->height() < need)
                    cut << describe(w, b->text(), b->height(), need) + QStringLiteral(" (height)");
            } else if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
                // The size hint includes the indicator and its gap, which the width of the caption
                // alone would miss.
                const int need = b->sizeHint().width();
                if (b->width() < need)
                    cut << describe(w, b->text(), b->width(), need);
            } else if (const int need = fm.horizontalAdvance(QString(b->text()).remove(u'&')) + 4;
                       b->width() < need) {
                // The need here is the caption without its "&" marks, which name the shortcut key
                // and are not drawn, plus 4 pixels.
                cut << describe(w, b->text(), b->width(), need);
            }
            continue;
        }
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
            if (g->title().isEmpty())
                continue;
            // The style places the title, so the option is filled in and the style asked for the
            // label's rectangle.
            QStyleOptionGroupBox option;
            option.initFrom(g);
            option.text = g->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label =
                g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
            // The title ends where its rectangle ends or where the window stops showing the box,
            // whichever comes first. A label at x 10, 120 wide, in a box of which 100 shows, has
            // 90.
            const int have = std::min(label.x() + label.width(), visibleWidth(g)) - label.x();
            if (const int need = fm.horizontalAdvance(g->title()); have < need)
                cut << describe(w, g->title(), have, need);
            continue;
        }
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            if (c->currentText().isEmpty())
                continue;
            // A box the user types in shows the beginning of its text, or ends
            // it with "…" and shows it whole in its tooltip.
            if (const QLineEdit* e = c->lineEdit()) {
                // The "…" excuses the box only if the tooltip holds the whole text as a line of
                // its own; otherwise the tests below still apply.
                if (const auto* eliding = qobject_cast<const core::ElidingLineEdit*>(e);
                    eliding && eliding->textCut() && eliding->toolTip().split(u'\n').contains(e->text()))
                    continue;
                // A cursor away from 0 in a text wider than the field means the field may have
                // scrolled past the beginning. A focused box is left alone, since its cursor is
                // where the user types. The entry carries the cursor position and 0 in place of
                // widths.
                if (e->cursorPosition() != 0 && !e->hasFocus() &&
                    fm.horizontalAdvance(e->text()) > e->contentsRect().width() - 4)
                    cut << describe(w, e->text(), e->cursorPosition(), 0) +
                               QStringLiteral(" (shows its end)");
                continue;
            }
            // A box that ends its item with "…" shows it whole in its tooltip.
            if (const auto* e = qobject_cast<const core::ElidingComboBox*>(c);
                e && e->textCut() && e->toolTip().split(u'\n').contains(e->currentText()))
                continue;
            // The style knows how much the arrow and frame take, so the room is its edit field
            // rectangle and not the width of the box.
            QStyleOptionComboBox option;
            option.initFrom(c);
            option.editable = false;
            const QRect field =
                c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            if (const int need = fm.horizontalAdvance(c->currentText()); field.width() < need)
                cut << describe(w, c->currentText(), field.width(), need);
            continue;
        }
        if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            // The inner editor gives the room beside the step buttons. Without one the whole width
            // counts.
            const QWidget* edit = s->findChild<const QLineEdit*>();
            const int have = edit ? edit->contentsRect().width() - 4 : s->width();
            if (const int need = fm.horizontalAdvance(s->text().trimmed()); have < need)
                cut << describe(w, s->text(), have, need);
            continue;
        }
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // The editors inside list boxes and spin boxes were judged with their owners and would
            // be reported twice.
            const QWidget* owner = e->parentWidget();
            if (e->text().isEmpty() || qobject_cast<const QComboBox*>(owner) ||
                qobject_cast<const QAbstractSpinBox*>(owner))
                continue;
            // A box that ends its text with "…" shows it whole in its tooltip.
            if (const auto* eliding = qobject_cast<const core::ElidingLineEdit*>(e);
                eliding && eliding->textCut() && eliding->toolTip().split(u'\n').contains(e->text()))
                continue;
            // A read-only box cannot be scrolled by typing, so its whole text must fit between the
            // text margins. Other boxes, and a read-only one with the focus, need only show their
            // beginning.
            if (e->isReadOnly() && !e->hasFocus()) {
                const QMargins m = e->textMargins();
                const int have = e->contentsRect().width() - m.left() - m.right() - 4;
                if (const int need = fm.horizontalAdvance(e->text()); have < need)
                    cut << describe(w, e->text(), have, need);
            } else if (e->cursorPosition() != 0 &&
                       fm.horizontalAdvance(e->text()) > e->contentsRect().width() - 4) {
                cut << describe(w, e->text(), e->cursorPosition(), 0) + QStringLiteral(" (shows its end)");
            }
        }
    }
    return cut;
}

} // namespace testenv
