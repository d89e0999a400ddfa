#include "platform/system/HelperProgram.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/resource.h>

#if defined(__SANITIZE_ADDRESS__)
#define VELKORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKORA_SANITIZED 1
#endif
#endif

namespace sys {

QString HelperProgram::path(const QString& name) {
    const QString folder =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    return folder + u'/' + name;
}

void HelperProgram::limit(int cpuSeconds, Memory memory, qint64 bytes) {
    const rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
    const rlimit cpu{static_cast<rlim_t>(cpuSeconds), static_cast<rlim_t>(cpuSeconds)};
    setrlimit(RLIMIT_CPU, &cpu);
#ifndef VELKORA_SANITIZED
    const rlimit most{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    setrlimit(memory == Memory::Data ? RLIMIT_DATA : RLIMIT_AS, &most);
#else
    (void)memory;
    (void)bytes;
#endif
}

} // namespace sys
