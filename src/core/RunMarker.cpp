/*
 * Tells a run by whether a file exists beside the data file; its content is never read back.
 */
#include "core/RunMarker.h"

#include <QFile>
#include <QFileInfo>

namespace core {

RunMarker::RunMarker(const QString& dataFile) : m_path(dataFile + QStringLiteral(".run")) {}

bool RunMarker::isSet() const {
    return QFileInfo::exists(m_path);
}

bool RunMarker::set() {
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The write may stop in a buffer; the flush shows whether the byte could be passed on.
    return file.write("1") == 1 && file.flush();
}

void RunMarker::clear() {
    QFile::remove(m_path);
}

} // namespace core
