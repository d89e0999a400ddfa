#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace core {

// Makes a grid scroll exactly three lines per wheel message, down when the
// wheel turns towards the user and up when it turns away, whatever the size
// of the step and whatever keys are held. One filter serves every grid.
class MouseWheelHook : public QObject {
    Q_OBJECT
public:
    static MouseWheelHook& instance();

    static void HookMouseWheel(QAbstractScrollArea* grid);
    static void UnhookMouseWheel(QAbstractScrollArea* grid);
    static bool isHooked(const QAbstractScrollArea* grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MouseWheelHook() = default;
};

} // namespace core
