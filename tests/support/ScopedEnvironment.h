#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace testenv {

// Sets environment variables for the life of a test and puts back what was
// there before (set or not) when it ends.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    // A null value unsets the variable.
    void set(const char* name, const QByteArray& value);
    // A desktop session without a D-Bus session bus: none named, none in
    // the user's runtime folder (a temporary one the caller keeps).
    void withoutSessionBus(const QString& emptyRuntimeFolder);

private:
    struct Saved {
        const char* name;
        QByteArray value;
        bool wasSet;
    };
    std::vector<Saved> m_saved;
};

} // namespace testenv
