// A filtered line box takes the same characters whichever way they arrive:
// typed, pasted by keys or by its menu, dropped, or committed by an input
// method.
#include "platform/ui/InputFilter.h"
#include "support/DropText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Way = std::function<void(QLineEdit&, const QString&)>;

void typed(QLineEdit& box, const QString& text) {
    QTest::keyClicks(&box, text);
}

void pastedByKeys(QLineEdit& box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

// The box's own menu, its paste item chosen.
void pastedByMenu(QLineEdit& box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().contains(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
            paste = a;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
}

// Dropped behind the end of the text.
void dropped(QLineEdit& box, const QString& text) {
    EXPECT_TRUE(testenv::dropText(&box, text, QPoint(box.width() - 4, box.height() / 2)));
}

void committed(QLineEdit& box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&box, &event);
}

struct WayCase {
    const char* name;
    Way way;
    bool overSelection = true; // a drop goes where it is dropped, never over the selection
};

const WayCase kWays[] = {{"typed", typed},
                         {"pasted by keys", pastedByKeys},
                         {"pasted by the menu", pastedByMenu},
                         {"dropped", dropped, false},
                         {"committed", committed}};

TEST(InputFilter, EveryWayInTakesWhatTheKeysTake) {
    for (const WayCase& w : kWays) {
        SCOPED_TRACE(w.name);
        QLineEdit box;
        box.resize(200, 24);
        box.show();
        box.setFocus();
        ui::InputFilter::install(&box, ui::InputFilter::decimal(u'.'));
        box.setText(QStringLiteral("1"));
        box.end(false);
        w.way(box, QStringLiteral("2,5.x/3"));
        EXPECT_EQ(box.text(), "12.53") << "\",\" enters as \".\"; a second separator and letters do not";

        // A text refused whole changes nothing.
        box.selectAll();
        w.way(box, QStringLiteral("ab c"));
        EXPECT_EQ(box.text(), "12.53");
        if (!w.overSelection)
            continue;
        EXPECT_EQ(box.selectedText(), "12.53") << "the selection stays";
        // Otherwise it takes the selection's place; the box's own separator
        // went with it.
        w.way(box, QStringLiteral("9,5"));
        EXPECT_EQ(box.text(), "9.5");
    }
}

// A box that takes only a part of a text arriving whole (an address pasted
// whole gives its part before "@") still takes each of its characters by the
// key rule; a typed "@" is refused like any other refused key.
TEST(InputFilter, ATextArrivingWholeIsPreparedFirst) {
    QLineEdit box;
    ui::InputFilter::install(
        &box,
        [](QChar c, const QString&, int) { return c.isLetter() ? std::optional<QChar>(c) : std::nullopt; },
        [](const QString& text) { return text.section(u'@', 0, 0); });
    box.show();
    pastedByKeys(box, QStringLiteral("an na@example.org"));
    EXPECT_EQ(box.text(), "anna");
    typed(box, QStringLiteral("@b"));
    EXPECT_EQ(box.text(), "annab");
}

// Keys that type nothing work as usual, and the rule sees the text without
// the selection and where the character goes.
TEST(InputFilter, EditingKeysPassAndTheRuleSeesTheTextAroundTheCursor) {
    QLineEdit box;
    QStringList seen;
    ui::InputFilter::install(&box, [&seen](QChar c, const QString& text, int position) {
        seen << QStringLiteral("%1|%2|%3").arg(c).arg(text).arg(position);
        return std::optional<QChar>(c);
    });
    box.show();
    box.setText(QStringLiteral("abcd"));
    box.setSelection(1, 2);
    typed(box, QStringLiteral("x"));
    EXPECT_EQ(seen, QStringList{"x|ad|1"});
    EXPECT_EQ(box.text(), "axd");
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_Delete);
    EXPECT_EQ(box.text(), "d");
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "d") << "shortcuts are the box's own";
    box.setReadOnly(true);
    typed(box, QStringLiteral("z"));
    EXPECT_EQ(box.text(), "d");
    EXPECT_EQ(seen.size(), 1);
}

} // namespace
