#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace app {

// Re-applies a column rule each time a list or grid changes its size, that
// is after every layout of the window that holds it, whether or not its page
// is the one shown; and at once when it is attached to a view already shown.
class ColumnFill : public QObject {
    Q_OBJECT
public:
    static void attach(QWidget* view, std::function<void()> rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColumnFill(QObject* parent, std::function<void()> rule) : QObject(parent), m_rule(std::move(rule)) {}
    std::function<void()> m_rule;
};

} // namespace app
