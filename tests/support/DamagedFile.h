#pragma once

#include <QByteArray>
#include <QString>

namespace testenv {

// Pages of a table, found with the engine's page statistics: its root, and a
// leaf from the middle of its rows (neither the first nor the last leaf, so
// that reading the table's first and last rows does not pass it; the table
// needs at least three leaves). 0 when there is none.
int rootPage(const QString& path, const QString& table);
int middleLeafPage(const QString& path, const QString& table);
// Overwrites one page of a closed data file with bytes no page starts with.
void damagePage(const QString& path, int page);
QByteArray hashOf(const QString& path);

// Takes away, while it lives, the rights that let an administrator write
// where file permissions forbid it, so that a read-only file or folder is
// read-only for a test that runs as root too. Only the calling thread loses
// them (they are per thread), and gets them back at the end.
class WithoutAdminRights {
public:
    WithoutAdminRights();
    ~WithoutAdminRights();
    WithoutAdminRights(const WithoutAdminRights&) = delete;
    WithoutAdminRights& operator=(const WithoutAdminRights&) = delete;

private:
    unsigned m_effective[2] = {0, 0};
    bool m_changed = false;
};

} // namespace testenv
