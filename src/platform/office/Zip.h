#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QuaZip;

namespace office {

// The zip container of .docx and .xlsx files, on QuaZip.
namespace zip {

using Entries = std::vector<std::pair<QString, QByteArray>>;
// Throws office::Error.
QByteArray pack(const Entries& entries);
// Writes `data` to `path` through a temporary file that replaces `path` only
// when it is complete. Throws office::Error naming the file.
void writeFileAtomically(const QString& path, const QByteArray& data);

} // namespace zip

// Reads the parts of a zip file. Every failure throws office::Error with the
// message given to open() for a file that is no readable zip.
class ZipReader {
public:
    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the file is no zip (or a damaged one).
    bool open(const QString& path);
    bool contains(const QString& name) const;
    // Empty and false in `ok` when the part is missing or cannot be inflated.
    QByteArray read(const QString& name, bool* ok = nullptr) const;
    QStringList names() const;

private:
    std::unique_ptr<QuaZip> m_zip;
};

} // namespace office
