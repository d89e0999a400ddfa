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
    quint32 scanCode = 0; // the keyboard's own key, where the system tells it
};

void send(QWidget& to, const Event& e) {
    if (e.step == Step::FocusOut) {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(&to, &out);
        return;
    }
    const bool press = e.step == Step::Press || e.step == Step::RepeatPress;
    const bool repeat = e.step == Step::RepeatPress || e.step == Step::RepeatRelease;
    QKeyEvent key(press ? QEvent::KeyPress : QEvent::KeyRelease, e.key, Qt::NoModifier, e.scanCode, 0, 0,
                  QString(), repeat);
    QApplication::sendEvent(&to, &key);
}

// A widget acts on the release of Enter or Delete only when the key's press
// reached it; the release of any other key reaches it as it comes, whatever
// key code it carries.
TEST(KeyReleaseGate, LetsThroughOnlyTheReleaseOfAKeyPressedInTheWidget) {
    const int enter = Qt::Key_Return;
    const int del = Qt::Key_Delete;
    const QString e = QString::number(enter), d = QString::number(del);
    const int cyrillicL = 0x041B; // "Л" typed on a Russian layout
    const QString k = QString::number(Qt::Key_K);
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
        {"a letter released with the code of the Latin key beneath it",
         {{Step::Press, cyrillicL}, {Step::Release, Qt::Key_K}},
         {k}},
        {"a letter whose press went elsewhere", {{Step::Release, Qt::Key_K}}, {k}},
        {"Enter pressed on the keypad, released as the main Enter",
         {{Step::Press, Qt::Key_Enter}, {Step::Release, enter}},
         {e}},
        {"Enter whose press carried no code of its own, the same key of the keyboard",
         {{Step::Press, Qt::Key_unknown, 36}, {Step::Release, enter, 36}},
         {e}},
        {"Enter after another key of the keyboard",
         {{Step::Press, Qt::Key_Tab, 23}, {Step::Release, enter, 36}},
         {}},
        {"a letter typed before the message box's Enter",
         {{Step::Press, cyrillicL, 46}, {Step::Release, Qt::Key_K, 46}, {Step::Release, enter, 36}},
         {k}},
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
