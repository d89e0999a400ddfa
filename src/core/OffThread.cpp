#include "core/OffThread.h"

#include "core/frmWait.h"
#include "platform/system/Stop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <exception>
#include <memory>

namespace core {

void OffThread::runWork(const std::function<void(const Progress&)>& work, Stop stop) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work([](qint64, qint64) {});
        return;
    }
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::exception_ptr failure;
    std::atomic<bool> over{false};
    QEventLoop loop;
    const sys::Stop::Request request = stop == Stop::ByUser ? sys::Stop::newRequest() : nullptr;
    // A QThread rather than a bare thread: the work may start a converter
    // (QProcess), which wants the thread's event dispatcher.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        const sys::Stop::Scope scope(request);
        try {
            work([&](qint64 d, qint64 t) {
                done = d;
                total = t;
            });
        } catch (...) {
            failure = std::current_exception();
        }
        over = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    }));

    std::unique_ptr<frmWait> wait;
    // The user's clicks and keys wait until the work is over, unless the
    // wait box can stop it: then they go to the box, which is modal.
    QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents;
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, [&] {
        wait = std::make_unique<frmWait>();
        wait->setWindowModality(Qt::ApplicationModal);
        if (request) {
            wait->setStop([request] { request->store(true); });
            flags = QEventLoop::AllEvents;
            loop.quit(); // taken up again with the user's input
        }
        wait->show();
    });
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (!wait)
            return;
        const qint64 t = total;
        wait->setMax(t > 0 ? 100 : 0);
        if (t > 0)
            wait->setValue(100.0 * static_cast<double>(done) / static_cast<double>(t));
    });
    show.start(kQuietMilliseconds);
    tick.start(50);
    worker->start();
    while (!over)
        loop.exec(flags);
    worker->wait();
    tick.stop();
    show.stop();
    if (wait)
        wait->hide();
    wait.reset();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace core
