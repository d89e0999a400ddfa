// The readers of documents and workbooks open a path, as the program gives
// them what the user chose: each input is written to one file, in memory
// where the system has /dev/shm, and read from there.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace fuzzing {

// The folder of one run, removed when the run ends.
struct RunFolder {
    QString path;
    RunFolder() {
        const QString base =
            QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        path = QStringLiteral("%1/velkora-fuzz-%2").arg(base).arg(::getpid());
        QDir().mkpath(path);
    }
    ~RunFolder() { QDir(path).removeRecursively(); }
};

inline QString inputOnDisk(const std::uint8_t* data, std::size_t size, const char* name) {
    static const RunFolder folder;
    const QString path = folder.path + QLatin1Char('/') + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

} // namespace fuzzing
