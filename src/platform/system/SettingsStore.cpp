#include "platform/system/SettingsStore.h"

#include <QSettings>

namespace sys {

// QSettings writes the file through QSaveFile and removes nothing beside it,
// and neither does this store. Where the file system gives unnamed files (on
// Linux, ext4, XFS, Btrfs, tmpfs: all QSaveFile needs is O_TMPFILE and
// /proc), the new text is written into a file with no name, which goes with
// a program killed mid-write; it gets a name ("<file>.XXXXXX") only in the
// instant between being linked into the folder and being renamed over the
// file. Elsewhere (some network folders) the copy has that name for the
// whole write, and a program killed meanwhile leaves it. Its six letters are
// chosen at random inside Qt, so nothing can show that a file of that form is
// such a copy rather than one the user saved ("Velkora.conf.backup" is of that
// form), whenever either was made. So a leftover copy stays: it costs a few
// hundred bytes that are never read, while removing a user's file loses it.

SettingsStore::SettingsStore(QString application) : m_application(std::move(application)) {}

void SettingsStore::write(const QString& section, const std::function<void(QSettings&)>& change) {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    change(s);
} // written here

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
