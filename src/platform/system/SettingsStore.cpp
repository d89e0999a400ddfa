#include "platform/system/SettingsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>

#include <optional>

#include <unistd.h>

namespace sys {

namespace {

// QSettings writes the file through a copy beside it, "<file>.XXXXXX" (six
// letters or digits), that takes the file's place when complete; a program
// killed meanwhile leaves the copy, a whole settings file, for good. The
// user may keep files of that form too ("Velkora.conf.backup"), so a copy is
// removed only when a write of this program can be shown to have left it:
// before QSettings writes, the write is marked in "<file>.write-mark" with
// the time and the names of that form already there; once it is over, the
// mark goes. A mark found at the next write is one of a write that never
// ended, and the copy it left is a file of that form not on its list, last
// changed while that write could have been writing it.
//
// QSettings holds "<file>.lock" while it writes and takes over a lock whose
// holder died. The mark is read and written under that lock, which is never
// held while QSettings writes: a copy found while the lock is ours is one no
// writer will finish. A lock held by a live writer is not waited for.

// Coarse file times (whole or even seconds), and the longest a write could
// go on: QLockFile takes a lock held for 30 seconds as abandoned.
constexpr qint64 kCoarseTimesMs = 2000;
constexpr qint64 kLongestWriteMs = 60000;
constexpr int kUnmarkWaitMs = 5000;
const char* const kMarkEnd = "end";

QString markPath(const QString& file) {
    return file + QStringLiteral(".write-mark");
}

// The names beside the file that QSettings' copies take, whatever they are.
QFileInfoList copyNamed(const QFileInfo& settings) {
    const QRegularExpression copy(QStringLiteral("^") + QRegularExpression::escape(settings.fileName()) +
                                  QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QFileInfoList named;
    const QFileInfoList entries =
        settings.dir().entryInfoList({settings.fileName() + QStringLiteral(".??????")},
                                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (copy.match(entry.fileName()).hasMatch())
            named << entry;
    return named;
}

struct Mark {
    QString token;
    qint64 time = 0;
    QStringList names;
};

// A mark is read only when whole: one cut short was left before its write began.
std::optional<Mark> readMark(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromUtf8(file.read(1 << 20)).split(u'\n');
    if (lines.size() < 4 || !lines.last().isEmpty() || lines.at(lines.size() - 2) != QLatin1String(kMarkEnd))
        return std::nullopt;
    bool ok = false;
    const qint64 time = lines.at(1).toLongLong(&ok);
    if (!ok || lines.at(0).isEmpty())
        return std::nullopt;
    return Mark{lines.at(0), time, lines.mid(2, lines.size() - 4)};
}

void removeWhatAWriteLeft(const QString& file) {
    const std::optional<Mark> mark = readMark(markPath(file));
    if (!mark)
        return;
    for (const QFileInfo& entry : copyNamed(QFileInfo(file))) {
        if (mark->names.contains(entry.fileName()) || entry.isSymLink() || !entry.isFile() ||
            entry.ownerId() != ::getuid())
            continue;
        const qint64 changed = entry.lastModified().toMSecsSinceEpoch();
        if (changed >= mark->time - kCoarseTimesMs && changed <= mark->time + kLongestWriteMs)
            QFile::remove(entry.filePath());
    }
}

} // namespace

SettingsStore::SettingsStore(QString application) : m_application(std::move(application)) {}

QString SettingsStore::markWrite() const {
    const QString file = fileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return {};
    removeWhatAWriteLeft(file);
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QStringList lines{token, QString::number(QDateTime::currentMSecsSinceEpoch())};
    for (const QFileInfo& entry : copyNamed(QFileInfo(file)))
        lines << entry.fileName();
    lines << QLatin1String(kMarkEnd) << QString();
    QFile mark(markPath(file));
    const QByteArray bytes = lines.join(u'\n').toUtf8();
    if (!mark.open(QIODevice::WriteOnly | QIODevice::Truncate) || mark.write(bytes) != bytes.size() ||
        !mark.flush()) {
        mark.remove();
        return {};
    }
    return token;
}

void SettingsStore::unmarkWrite(const QString& token) const {
    if (token.isEmpty())
        return;
    const QString file = fileName();
    // Under the lock, so that no other write takes the mark of one that is
    // over for one left unfinished; a lock not had within moments is done
    // without, as the mark must go.
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.tryLock(kUnmarkWaitMs);
    const std::optional<Mark> mark = readMark(markPath(file));
    if (mark && mark->token == token)
        QFile::remove(markPath(file));
}

void SettingsStore::write(const QString& section, const std::function<void(QSettings&)>& change) {
    const QString mark = markWrite();
    {
        QSettings s(QStringLiteral("Velkora"), m_application);
        s.beginGroup(section);
        change(s);
    } // written here
    unmarkWrite(mark);
}

QString SettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) const {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    write(section, [&](QSettings& s) { s.setValue(key, value); });
}

void SettingsStore::setValues(const QString& section, const QList<std::pair<QString, QString>>& values) {
    write(section, [&](QSettings& s) {
        for (const auto& [key, value] : values)
            s.setValue(key, value);
    });
}

void SettingsStore::remove(const QString& section, const QString& key) {
    write(section, [&](QSettings& s) { s.remove(key); });
}

QString SettingsStore::fileName() const {
    return QSettings(QStringLiteral("Velkora"), m_application).fileName();
}

} // namespace sys
