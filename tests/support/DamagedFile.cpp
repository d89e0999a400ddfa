/*
 * Damages one page of a SQLite file for a test, and drops file rights for one that runs as root. A
 * test gets a page number from rootPage or middleLeafPage, closes its own connections and passes
 * the number to damagePage. hashOf tells whether a file's bytes changed; it is empty when the file
 * cannot be opened.
 */
#include "support/DamagedFile.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QFile>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testenv {

int rootPage(const QString& path, const QString& table) {
    db::Database database(path, db::Database::Mode::ReadOnly);
    return static_cast<int>(
        database.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?"), {table})
            .toInt());
}

int middleLeafPage(const QString& path, const QString& table) {
    db::Database database(path, db::Database::Mode::ReadOnly);
    const QStringList leaves = database.column(
        QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' ORDER BY path"),
        {table});
    if (leaves.size() < 3)
        return 0;
    // Five leaves give index 2, three give index 1.
    return leaves.at(leaves.size() / 2).toInt();
}

void damagePage(const QString& path, int page) {
    int pageSize = 0;
    {
        // The inner block closes the database before the file is written.
        db::Database database(path, db::Database::Mode::ReadOnly);
        pageSize = static_cast<int>(database.scalar(QStringLiteral("PRAGMA page_size")).toInt());
    }
    QFile file(path);
    // Pages count from 1: page 3 of 4096 bytes starts at 8192. Page 0, the finders' "none", writes
    // nothing.
    if (page < 1 || !file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * pageSize))
        return;
    file.write(QByteArray(pageSize, '\x5A'));
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

namespace {

constexpr unsigned kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER, CAP_LINUX_IMMUTABLE};

bool capabilities(__user_cap_data_struct (&data)[2], bool write) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(write ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

WithoutAdminRights::WithoutAdminRights() {
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    // Capabilities lie in two 32-bit words, hence the division. Only the effective set is cleared;
    // the permitted set stays and lets the destructor raise them again.
    for (unsigned cap : kOverrides)
        data[cap / 32].effective &= ~(1u << (cap % 32));
    m_changed = capabilities(data, true);
}

WithoutAdminRights::~WithoutAdminRights() {
    if (!m_changed)
        return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    capabilities(data, true);
}

} // namespace testenv
