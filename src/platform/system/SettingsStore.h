#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

class QSettings;

namespace sys {

// The per-user settings store: one text value per application, section and
// key, kept by QSettings (organisation "Velkora"). The main window and the
// lists keep theirs under application "Velkora", section "Settings"; the
// mail account under the executable's name, section "mail".
class SettingsStore {
public:
    explicit SettingsStore(QString application = QStringLiteral("Velkora"));
    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Several keys in one write of the store (each write is a file written
    // and synced to the disk).
    void setValues(const QString& section, const QList<std::pair<QString, QString>>& values);
    void remove(const QString& section, const QString& key);
    // The file the values are kept in, to name it to the user.
    QString fileName() const;

private:
    void write(const QString& section, const std::function<void(QSettings&)>& change);

    QString m_application;
};

} // namespace sys
