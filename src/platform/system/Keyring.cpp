#include "platform/system/Keyring.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <functional>

namespace sys {
namespace {

Keyring* installed = nullptr;

const QString kService = QStringLiteral("Velkora");

// Runs a job to its end or to the time limit, letting through all but the
// user's input meanwhile (the keyring may ask the user to unlock it in a
// window of its own). `done` sees the job when it finished in time; a job
// that did not deletes itself whenever it ends.
bool finish(QKeychain::Job* job, int timeoutMs, const std::function<void(QKeychain::Job&)>& done) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&](QKeychain::Job* j) {
        finished = true;
        done(*j);
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    job->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished; // the connection ends with the loop
}

} // namespace

Keyring& Keyring::current() {
    static DesktopKeyring desktop;
    return installed ? *installed : desktop;
}

void Keyring::install(Keyring* keyring) {
    installed = keyring;
}

bool DesktopKeyring::sessionBus() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

bool DesktopKeyring::available() {
    return !m_failed && sessionBus();
}

bool DesktopKeyring::store(const QString& key, const QString& secret) {
    if (!available())
        return false;
    auto* job = new QKeychain::WritePasswordJob(kService);
    job->setKey(key);
    job->setTextData(secret);
    bool stored = false;
    const bool finished =
        finish(job, m_timeoutMs, [&](QKeychain::Job& j) { stored = j.error() == QKeychain::NoError; });
    m_failed = !finished || !stored;
    return stored;
}

std::optional<QString> DesktopKeyring::read(const QString& key) {
    if (!available())
        return std::nullopt;
    auto* job = new QKeychain::ReadPasswordJob(kService);
    job->setKey(key);
    std::optional<QString> secret;
    QKeychain::Error error = QKeychain::OtherError;
    const bool finished = finish(job, m_timeoutMs, [&](QKeychain::Job& j) {
        error = j.error();
        if (error == QKeychain::NoError)
            secret = static_cast<QKeychain::ReadPasswordJob&>(j).textData();
    });
    // An entry that is not there says nothing against the keyring.
    m_failed = !finished || (error != QKeychain::NoError && error != QKeychain::EntryNotFound);
    return secret;
}

bool MemoryKeyring::store(const QString& key, const QString& secret) {
    if (!open)
        return false;
    entries.insert(key, secret);
    return true;
}

std::optional<QString> MemoryKeyring::read(const QString& key) {
    if (!open || !entries.contains(key))
        return std::nullopt;
    return entries.value(key);
}

} // namespace sys
