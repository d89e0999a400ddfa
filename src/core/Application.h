#pragma once

#include <QApplication>

namespace core {

// The program's application object. Every event of every window (a key, a
// click, a timer, and with them every slot that runs inside one) is
// delivered through notify(), so this is the one place where a failure that
// escapes a handler is caught: it is shown as "Ошибка N …" and the program
// goes on. What the handler had half-written is undone on the way out by
// its db::Transaction. Handlers that can fail still catch their own errors
// where they can say more, or where Qt's frames between them and this place
// keep state of their own (a menu's, a button's).
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool m_reporting = false;
};

} // namespace core
