#pragma once

#include "comm/UpdateCheck.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace comm {

// "Check Updates": the window in which the update check runs while it is
// being opened. It has no button: every end closes it.
class frmCheckUpdates : public QDialog {
    Q_OBJECT
public:
    struct Context {
        QString VersionTag;
        QString siteName;
        QString updateFolder = UpdateCheck::updateFolder();
        bool updaterRuns = UpdateCheck::updaterRunsHere();
        UpdateLimits limits;
        UpdateLinks links;
        std::function<bool()> connected; // InternetConnected
        // Closes the program (its usual closing) and starts the verified updater.
        std::function<void(const QString& updater)> startUpdater;
    };

    explicit frmCheckUpdates(QWidget* parent = nullptr);
    // Shows the window, runs the check, closes it; then, after a verified
    // download, hands the updater to `startUpdater`.
    static void run(const Context& context, QWidget* parent = nullptr);

    // Escape and the window manager's close do nothing while the check runs.
    void reject() override;

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    bool m_finished = false;
};

} // namespace comm
