#include "platform/ui/KeyReleaseGate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A widget that notes every key release it gets: the key's code, "~" before
// it for a release of auto-repeat.
class Releases : public QWidget {
public:
    QStringList seen;

protected:
    void keyReleaseEvent(QKeyEvent* event) override {
        seen << (event->isAutoRepeat() ? QStringLiteral("~") : QString()) + QString::number(event->key());
    }
};

enum class Step { Press, Release, RepeatPress, RepeatRelease, FocusOut };
struct Event {
    Step step;
    int key = 0;
};

void send(QWidget& to, const Event& e) {
    if (e.step == Step::FocusOut) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&to, &out);
        return;
    }
    const bool press = e.step == Step::Press || e.step == Step::RepeatPress;
    const bool repeat = e.step == Step::RepeatPress || e.step == Step::RepeatRelease;
    QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, e.key, Qt::NoModifier, QString(), repeat);
    QApplication::sendEvent(&to, &key);
}

// A widget acts on a key's release only when the key's press reached it.
TEST(KeyReleaseGate, LetsThroughOnlyTheReleaseOfAKeyPressedInTheWidget) {
    const int enter = Qt::Key_Return;
    const int del = Qt::Key_Delete;
    const QString e = QString::number(enter), d = QString::number(del);
    struct Case {
        const char* what;
        std::vector<Event> events;
        QStringList released;
    };
    const Case cases[] = {
        {"pressed and released here", {{Step::Press, enter}, {Step::Release, enter}}, {e}},
        {"pressed in a message box that closed on it", {{Step::Release, enter}}, {}},
        {"the focus went away between", {{Step::Press, enter}, {Step::FocusOut}, {Step::Release, enter}}, {}},
        {"another key was pressed", {{Step::Press, Qt::Key_Tab}, {Step::Release, enter}}, {}},
        {"one press is released once",
         {{Step::Press, enter}, {Step::Release, enter}, {Step::Release, enter}},
         {e}},
        {"held down, repeating",
         {{Step::Press, del}, {Step::RepeatRelease, del}, {Step::RepeatPress, del}, {Step::Release, del}},
         {"~" + d, d}},
        {"a repeat whose first press went elsewhere", {{Step::RepeatRelease, del}, {Step::Release, del}}, {}},
        {"two keys held together",
         {{Step::Press, enter}, {Step::Press, del}, {Step::Release, enter}, {Step::Release, del}},
         {e, d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Releases widget;
        ui::KeyReleaseGate::install(&widget);
        ui::KeyReleaseGate::install(&widget); // guarding again adds no second gate
        for (const Event& event : c.events)
            send(widget, event);
        EXPECT_EQ(widget.seen, c.released);
        EXPECT_EQ(widget.children().size(), 1);
    }
}

} // namespace
