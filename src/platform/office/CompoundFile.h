#pragma once

#include <QByteArray>

#include <memory>
#include <optional>

class QFile;

namespace office {

// An OLE compound file, the container of old Word documents and workbooks
// and of .docx and .xlsx files protected by a password, read through libgsf:
// its directory of streams and the first bytes of a stream, never more. A
// file that only begins like one (its signature, then anything) is told
// apart from one whose structure holds.
class CompoundFile {
public:
    // nullopt when the file's bytes are no compound file. The file stays
    // the caller's; it must stay open while the result is used.
    static std::optional<CompoundFile> open(QFile& file);

    ~CompoundFile();
    CompoundFile(CompoundFile&&) noexcept;
    CompoundFile& operator=(CompoundFile&&) noexcept;

    // A stream at the top of the file's directory, by its name.
    bool hasStream(const char* name) const;
    // The first `bytes` bytes of that stream; empty when it is missing or shorter.
    QByteArray head(const char* name, qint64 bytes) const;

private:
    struct Parts;
    explicit CompoundFile(std::unique_ptr<Parts> parts);
    std::unique_ptr<Parts> m_parts;
};

} // namespace office
