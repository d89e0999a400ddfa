/*
 * Changes environment variables for the lifetime of an object, saving each earlier state before
 * the change and restoring it on destruction.
 */
#include "support/ScopedEnvironment.h"

#include <QString>
#include <QtGlobal>

namespace testenv {

ScopedEnvironment::~ScopedEnvironment() {
    // Newest first, so a variable set twice ends at its first saved value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->wasSet)
            qputenv(it->name, it->value);
        else
            qunsetenv(it->name);
    }
}

void ScopedEnvironment::set(const char* name, const QByteArray& value) {
    m_saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    // A null value unsets the variable; an empty, non-null one sets it empty.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void ScopedEnvironment::withoutSessionBus(const QString& emptyRuntimeFolder) {
    set("DBUS_SESSION_BUS_ADDRESS", QByteArray());
    set("XDG_RUNTIME_DIR", emptyRuntimeFolder.toUtf8());
}

} // namespace testenv
