#pragma once

#include "comm/UpdateCheck.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace comm {

// "Check Updates": the window in which the update check runs while it is
// being opened. Every end closes it. Its one button, like Escape and the
// close box, stops the check: a transfer under way ends at once and leaves
// nothing behind, so a server that barely answers cannot hold the program.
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
        // The main window's usual closing (its questions, the settings saved),
        // before the verified updater is started.
        std::function<void()> closeProgram;
        // Starts the updater; the desktop's opener unless a test records it.
        std::function<void(const QString& updater)> startUpdater;
    };

    explicit frmCheckUpdates(QWidget* parent = nullptr);
    // Shows the window, runs the check, closes it; then, after a verified
    // download, closes the program, checks the updater's signature once more
    // and hands it to `startUpdater`.
    static void run(const Context& context, QWidget* parent = nullptr);

    // Escape and the window's close box stop the check like the button.
    void reject() override;
    bool stopped() const { return m_stopped; }

    QLabel* Label1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdStop = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void stop();

    bool m_finished = false;
    bool m_stopped = false;
};

} // namespace comm
