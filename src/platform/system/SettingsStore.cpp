#include "platform/system/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSettings>

#include <unistd.h>

namespace sys {

SettingsStore::SettingsStore(QString application) : m_application(std::move(application)) {}

// QSettings writes the file through a copy beside it, "<file>.XXXXXX" (six
// letters or digits), that takes the file's place when complete; a program
// killed meanwhile leaves the copy, a whole settings file, for good. While
// QSettings writes it holds "<file>.lock", and it takes over a lock whose
// holder died: a copy found while that lock is ours is one no writer will
// finish. A lock held by a live writer is not waited for: the copies go at
// a later write.
void SettingsStore::removeStaleCopies() const {
    const QString file = fileName();
    QLockFile lock(file + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return;
    const QFileInfo settings(file);
    const QRegularExpression copy(QStringLiteral("^") + QRegularExpression::escape(settings.fileName()) +
                                  QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QFileInfoList entries = settings.dir().entryInfoList(
        {settings.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (copy.match(entry.fileName()).hasMatch() && entry.ownerId() == ::getuid())
            QFile::remove(entry.filePath());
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
    removeStaleCopies();
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    s.setValue(key, value);
}

void SettingsStore::setValues(const QString& section, const QList<std::pair<QString, QString>>& values) {
    removeStaleCopies();
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    for (const auto& [key, value] : values)
        s.setValue(key, value);
}

void SettingsStore::remove(const QString& section, const QString& key) {
    removeStaleCopies();
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    s.remove(key);
}

QString SettingsStore::fileName() const {
    return QSettings(QStringLiteral("Velkora"), m_application).fileName();
}

} // namespace sys
