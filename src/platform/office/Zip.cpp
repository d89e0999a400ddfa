#include "platform/office/Zip.h"

#include "platform/office/OfficeError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace office {
namespace zip {

QByteArray pack(const Entries& entries) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdCreate))
        throw Error(QStringLiteral("Не удалось собрать файл документа (ошибка архива %1).").arg(archive.getZipError()));
    for (const auto& [name, data] : entries) {
        QuaZipFile part(&archive);
        QuaZipNewInfo info(name);
        info.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        // Pictures are compressed already; the XML parts shrink tenfold.
        const bool stored = name.endsWith(QLatin1String(".png"));
        if (!part.open(QIODevice::WriteOnly, info, nullptr, 0, stored ? 0 : Z_DEFLATED, stored ? 0 : 5) ||
            part.write(data) != data.size()) {
            throw Error(QStringLiteral("Не удалось собрать файл документа (часть %1).").arg(name));
        }
        part.close();
        if (part.getZipError() != UNZ_OK)
            throw Error(QStringLiteral("Не удалось собрать файл документа (часть %1).").arg(name));
    }
    archive.close();
    if (archive.getZipError() != UNZ_OK)
        throw Error(QStringLiteral("Не удалось собрать файл документа (ошибка архива %1).").arg(archive.getZipError()));
    return out;
}

void writeFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    const QString failure = QStringLiteral("Не удалось записать файл «%1»: %2.");
    if (!file.open(QIODevice::WriteOnly))
        throw Error(failure.arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.write(data) != data.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(failure.arg(QFileInfo(path).fileName(), reason));
    }
    if (!file.commit())
        throw Error(failure.arg(QFileInfo(path).fileName(), file.errorString()));
}

} // namespace zip

ZipReader::ZipReader() = default;
ZipReader::~ZipReader() = default;

bool ZipReader::open(const QString& path) {
    m_zip = std::make_unique<QuaZip>(path);
    if (!m_zip->open(QuaZip::mdUnzip)) {
        m_zip.reset();
        return false;
    }
    return true;
}

bool ZipReader::contains(const QString& name) const {
    return m_zip && m_zip->setCurrentFile(name, QuaZip::csInsensitive);
}

QByteArray ZipReader::read(const QString& name, bool* ok) const {
    if (ok)
        *ok = false;
    if (!m_zip || !m_zip->setCurrentFile(name, QuaZip::csInsensitive))
        return {};
    QuaZipFile part(m_zip.get());
    if (!part.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = part.readAll();
    part.close();
    // A truncated or tampered part fails its CRC check here.
    if (part.getZipError() != UNZ_OK)
        return {};
    if (ok)
        *ok = true;
    return data;
}

QStringList ZipReader::names() const { return m_zip ? m_zip->getFileNameList() : QStringList(); }

} // namespace office
