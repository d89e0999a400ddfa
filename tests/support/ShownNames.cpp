#include "support/ShownNames.h"

#include "support/DrawnOnScreen.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testenv {
namespace {

// Enough of a name to know it by, and less than the narrowest box shows.
constexpr int kKnownBy = 8;
// A text that ends where a name goes on is taken for that name cut when it
// is this long: a shorter one may be a word of the window's own that a name
// begins with ("Зачисление").
constexpr int kSureOf = 16;

// How many characters of `name` the text `shown` gives before it differs,
// spaces left out: a name that wraps loses its space at the line's end.
qsizetype alike(const QString& shown, const QString& name) {
    qsizetype s = 0;
    qsizetype n = 0;
    qsizetype matched = 0;
    while (s < shown.size() && n < name.size()) {
        if (shown[s].isSpace()) {
            ++s;
            continue;
        }
        if (name[n].isSpace()) {
            ++n;
            continue;
        }
        if (shown[s] != name[n])
            break;
        ++s;
        ++n;
        matched = s;
    }
    // Whole: every letter of the name is there.
    if (n == name.size() || (s == shown.size() && name.mid(n).trimmed().isEmpty()))
        return name.size();
    return s == shown.size() ? shown.size() : matched;
}

QString nameOf(const QWidget* w) {
    if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        area && area->viewport() == w)
        return nameOf(area) + QStringLiteral(" (inside)");
    const QString type = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        return type + u' ' + w->objectName();
    // A list's or text box's inside is known by its owner.
    if (const QWidget* owner = w->parentWidget(); owner && !owner->objectName().isEmpty())
        return type + QStringLiteral(" of ") + owner->objectName();
    return type;
}

// A document the user types and scrolls through: its lines are not names
// shown in a box.
bool typedDocument(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<const QPlainTextEdit*>(p) || qobject_cast<const QTextEdit*>(p))
            return true;
    return false;
}

// The runs of one line joined: a box draws a line in runs of one font.
QList<DrawnText> lines(const QList<DrawnText>& runs) {
    QList<DrawnText> joined;
    for (const DrawnText& run : runs) {
        if (!joined.isEmpty() && std::abs(run.left - joined.back().right) < 1 &&
            std::abs(run.baseline - joined.back().baseline) < 1) {
            joined.back().text += run.text;
            joined.back().right = run.right;
        } else {
            joined << run;
        }
    }
    return joined;
}

// A name a line shows: where it begins, the line and those it wraps onto,
// their text from the name on, and how much of the name they give.
struct Shown {
    const QString* name = nullptr;
    qsizetype at = 0;
    QList<qsizetype> block;
    QString rest;
    qsizetype same = 0;
};

QList<Shown> shownIn(const QList<DrawnText>& drawn, qsizetype i, const QStringList& names) {
    QList<Shown> found;
    const QString& text = drawn[i].text;
    for (const QString& name : names) {
        const qsizetype at = text.indexOf(name.left(kKnownBy));
        // A name begins a word: "Константинопольская" within a double
        // surname is not the coach of that name.
        if (at < 0 || (at > 0 && (text[at - 1].isLetterOrNumber() || text[at - 1] == u'-')))
            continue;
        Shown s{&name, at, {i}, text.mid(at), 0};
        s.same = alike(s.rest, name);
        // A name that does not end with its line goes on on the next lines
        // of its box.
        while (s.same == s.rest.size() && s.same < name.size() && s.block.back() + 1 < drawn.size()) {
            const DrawnText& next = drawn[s.block.back() + 1];
            if (next.visible != drawn[i].visible || next.baseline <= drawn[s.block.back()].baseline)
                break;
            s.block << s.block.back() + 1;
            s.rest += next.text;
            s.same = alike(s.rest, name);
        }
        found << s;
    }
    return found;
}

} // namespace

QString tooltipAt(QWidget* w, QPoint at) {
    // A tooltip stays up a moment after it is hidden: one of the test's own
    // stands in its place, so that a widget that shows none is seen to.
    const QString none = QStringLiteral("(no tooltip)");
    QToolTip::showText(w->mapToGlobal(at), none, w);
    QHelpEvent rest(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown == none ? QString() : shown;
}

QStringList cutNames(QWidget* root, const QStringList& names, const QList<const QWidget*>& leftOut) {
    QStringList found;
    QList<QWidget*> widgets{root};
    widgets << root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if ((w != root && w->isWindow()) || !w->isVisibleTo(w->window()) || typedDocument(w))
            continue;
        if (std::any_of(leftOut.begin(), leftOut.end(),
                        [w](const QWidget* part) { return part && (part == w || part->isAncestorOf(w)); }))
            continue;
        // The user is typing there: the box shows where the cursor is.
        if (const auto* edit = qobject_cast<const QLineEdit*>(w); edit && edit->hasFocus())
            continue;
        const QRect shown = shownPart(w);
        if (shown.isEmpty())
            continue;
        // A list that scrolls shows the rest of a row, or a row, there.
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        const bool scrolls = area && area->viewport() == w;
        const bool sideways = scrolls && area->horizontalScrollBar()->maximum() > 0;
        const bool upDown = scrolls && area->verticalScrollBar()->maximum() > 0;
        const QRectF across(sideways ? -1e9 : shown.left(), upDown ? -1e9 : shown.top(),
                            sideways ? 2e9 : shown.width(), upDown ? 2e9 : shown.height());
        const QList<DrawnText> drawn = lines(drawnTexts(w, false));
        QList<bool> continued(drawn.size(), false);
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const DrawnText& line = drawn[i];
            if (continued[i] || line.visible.isEmpty() || line.right <= shown.left() ||
                line.left >= shown.right())
                continue; // the end of a line above, or scrolled out of sight
            const QList<Shown> here = shownIn(drawn, i, names);
            for (const Shown& s : here) {
                // A name within another one ("художественной гимнастике" in
                // a competition's name) is that one's.
                if (std::any_of(here.begin(), here.end(),
                                [&s](const Shown& o) { return o.at < s.at && o.at + o.same > s.at; }))
                    continue;
                const QString& name = *s.name;
                const QString where =
                    QStringLiteral("%1 \"%2\"").arg(nameOf(w), line.text.left(90) + QStringLiteral("[…]"));
                for (qsizetype b : s.block) {
                    continued[b] = b != i;
                    const DrawnText& part = drawn[b];
                    const QRectF room = across.intersected(part.visible);
                    if (part.left < room.left() - 1)
                        found << where + QStringLiteral(": begins %1 px before its box")
                                             .arg(room.left() - part.left);
                    if (part.right > room.right() + 1)
                        found << where + QStringLiteral(": runs %1 px past its box (%2 to %3 of %4)")
                                             .arg(part.right - room.right())
                                             .arg(room.left())
                                             .arg(room.right())
                                             .arg(w->width());
                    // A line below its box (a cell lower than its lines) is not seen.
                    if (part.baseline > room.bottom() + 1) {
                        found << where + QStringLiteral(": a line of it lies below its box");
                        break;
                    }
                }
                if (s.same == name.size())
                    continue;
                // Where the text goes on otherwise than the name, it is
                // another text that begins alike (a declined or shortened
                // name, a word of the window's own).
                if (s.same == s.rest.size()) {
                    if (s.same >= kSureOf)
                        found << where + QStringLiteral(": the name is cut without \"…\"");
                    continue;
                }
                // Some of Qt's own parts (a chart's labels) end a text with
                // three dots.
                const QString after = s.rest.mid(s.same).trimmed();
                if (!after.startsWith(u'…') && !after.startsWith(QStringLiteral("...")))
                    continue;
                const DrawnText& last = drawn[s.block.back()];
                const QRectF room = QRectF(shown).intersected(last.visible);
                const double left = std::max(last.left, room.left());
                const double right = std::min(last.right, room.right());
                const QPoint middle(static_cast<int>((left + right) / 2),
                                    std::clamp(static_cast<int>(last.baseline) - 4,
                                               static_cast<int>(room.top()),
                                               static_cast<int>(room.bottom()) - 1));
                // What shows may begin more names than one ("Зачислен…").
                const QString tip = tooltipAt(w, middle);
                const QString begun = s.rest.left(s.same).remove(u' ');
                if (std::none_of(names.begin(), names.end(), [&](const QString& n) {
                        return QString(n).remove(u' ').startsWith(begun) && tip.contains(n);
                    }))
                    found << where +
                                 QStringLiteral(": ends with \"…\" but its tooltip, \"%1…\", is not \"%2…\"")
                                     .arg(tip.left(50), name.left(50));
            }
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace testenv
