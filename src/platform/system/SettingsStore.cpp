#include "platform/system/SettingsStore.h"

#include <QSettings>

namespace sys {

SettingsStore::SettingsStore(QString application) : m_application(std::move(application)) {}

QString SettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) const {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    const QVariant v = s.value(key);
    if (!v.isValid())
        return defaultValue;
    return v.toString();
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    s.setValue(key, value);
}

void SettingsStore::setValues(const QString& section, const QList<std::pair<QString, QString>>& values) {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    for (const auto& [key, value] : values)
        s.setValue(key, value);
}

void SettingsStore::remove(const QString& section, const QString& key) {
    QSettings s(QStringLiteral("Velkora"), m_application);
    s.beginGroup(section);
    s.remove(key);
}

QString SettingsStore::fileName() const {
    return QSettings(QStringLiteral("Velkora"), m_application).fileName();
}

} // namespace sys
