#include "comm/frmCheckUpdates.h"

#include "comm/UpdateFlow.h"
#include "core/FixedWindow.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace comm {

frmCheckUpdates::frmCheckUpdates(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCheckUpdates"));
    setWindowTitle(QStringLiteral("Check Updates"));
    // No control box: the user can only wait or answer the questions.
    core::FixedWindow::setFlags(this, core::FixedWindow::CloseButton::None);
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
    resize(360, sizeHint().height());
    core::FixedWindow::apply(this);
}

void frmCheckUpdates::reject() {
    if (m_finished)
        QDialog::reject();
}

void frmCheckUpdates::run(const Context& context, QWidget* parent) {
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
    const std::optional<QString> updater =
        UpdateFlow::run({check, context.connected, context.VersionTag, context.siteName, context.updateFolder,
                         context.updaterRuns},
                        progress);
    if (window) {
        window->m_finished = true;
        window->close();
    }
    if (updater && context.startUpdater)
        context.startUpdater(*updater);
}

} // namespace comm
