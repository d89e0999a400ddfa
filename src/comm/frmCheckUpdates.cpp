/*
 * Runs the update check in a small application-modal window and, after a verified download, closes
 * the program and starts the updater. The check runs on the window's own thread: its ticks let
 * events through, so a press of the button reaches stop() in the middle of UpdateFlow::run, which
 * sees it through the `stopped` callback. Two flags steer the window: m_stopped asks the check to
 * end, and m_finished lets the window really close.
 */
#include "comm/frmCheckUpdates.h"

#include "comm/UpdateFlow.h"
#include "core/FixedWindow.h"
#include "platform/system/Shell.h"
#include "platform/ui/Prompt.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace comm {

frmCheckUpdates::frmCheckUpdates(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCheckUpdates"));
    setWindowTitle(QStringLiteral("Check Updates"));
    core::FixedWindow::setFlags(this);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Проверка обновлений..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignHCenter);
    layout->addWidget(Label1);
    Frame1 = new QGroupBox(QStringLiteral("Прогресс"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    frameLayout->addWidget(ProgressBar1);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdStop = new QPushButton(QStringLiteral("Остановить"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    // A button in a dialog is auto-default unless told otherwise, and Enter would then stop the
    // check.
    cmdStop->setAutoDefault(false);
    buttons->addWidget(cmdStop);
    layout->addLayout(buttons);
    connect(cmdStop, &QPushButton::clicked, this, &frmCheckUpdates::stop);
    resize(360, sizeHint().height());
    core::FixedWindow::apply(this);
}

// Only leaves a mark: nothing is interrupted here, the check reads the flag at its next tick. The
// disabled button shows that the press was taken.
void frmCheckUpdates::stop() {
    m_stopped = true;
    cmdStop->setEnabled(false);
}

// QDialog::closeEvent calls reject() too, so the final close() passes through both overrides, and
// both must see m_finished set.
void frmCheckUpdates::reject() {
    if (m_finished)
        QDialog::reject();
    else
        stop();
}

void frmCheckUpdates::closeEvent(QCloseEvent* event) {
    if (m_finished) {
        QDialog::closeEvent(event);
        return;
    }
    // The check itself closes the window once the transfer has ended.
    event->ignore();
    stop();
}

void frmCheckUpdates::run(const Context& context, QWidget* parent) {
    // The window deletes itself on close and may vanish while events are processed. The callbacks
    // hold copies of this QPointer, which turns null then, and test it before use.
    QPointer<frmCheckUpdates> window = new frmCheckUpdates(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->ProgressBar1->setMinimum(0);
    window->ProgressBar1->setValue(0);
    // Shown without waiting, yet the program takes no other input meanwhile.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QCoreApplication::processEvents();

    const UpdateCheck check(context.links, context.limits);
    UpdateFlow::Progress progress;
    progress.show = [window](int value, int maximum) {
        if (!window)
            return;
        window->ProgressBar1->setMaximum(maximum);
        window->ProgressBar1->setValue(value);
    };
    progress.letEventsThrough = [] { QCoreApplication::processEvents(); };
    // A window that is gone counts as a stop, so the check ends without a message.
    progress.stopped = [window] { return !window || window->stopped(); };
    const std::optional<UpdateCheck::Updater> updater =
        UpdateFlow::run({check, context.connected, context.VersionTag, context.siteName, context.updateFolder,
                         context.updaterRuns},
                        progress);
    if (window) {
        // Set before close(): otherwise closeEvent would ignore the event, take it for a stop and
        // leave the window open.
        window->m_finished = true;
        window->close();
    }
    if (!updater)
        return;
    if (context.closeProgram)
        context.closeProgram();
    // The file lay on the disk while the program closed: what is started is
    // what the maker signed, or nothing.
    if (!check.stillSigned(*updater)) {
        QFile::remove(updater->path);
        ui::prompt().msgBox(UpdateFlow::failureText(UpdateCheck::Failure::NotSigned, context.siteName),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (context.startUpdater)
        context.startUpdater(updater->path);
    else
        sys::OpenWithShell(updater->path);
}

} // namespace comm
