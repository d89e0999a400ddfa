#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class QFile;

namespace office {

// The zip container of .docx and .xlsx files, on minizip: the same zip code
// that libxlsxwriter uses, so that only one zip library lives in the program
// (QuaZip bundles a minizip of its own whose functions carry the same names
// and take libxlsxwriter's calls over).
namespace zip {

using Entries = std::vector<std::pair<QString, QByteArray>>;
// Throws office::Error.
QByteArray pack(const Entries& entries);

// An archive made in memory part by part. A part may be written in pieces
// as it is made: a document's body of tens of megabytes is compressed a
// little at a time, never held whole. Throws office::Error.
class Builder {
public:
    Builder();
    ~Builder();
    Builder(const Builder&) = delete;
    Builder& operator=(const Builder&) = delete;

    // A part compressed, but a picture (.png), which is compressed already;
    // `large`: one that may hold more than 4 GB (zip64).
    void open(const QString& name, bool large = false);
    void write(const char* data, qsizetype size);
    void write(const QByteArray& data) { write(data.constData(), data.size()); }
    void close();
    void add(const QString& name, const QByteArray& data);
    // The archive; the builder is spent.
    QByteArray finish();

private:
    struct State;
    std::unique_ptr<State> m;
};
// Writes `data` to `path` through a temporary file that replaces `path` only
// when it is complete. Throws office::Error naming the file.
void writeFileAtomically(const QString& path, const QByteArray& data);

} // namespace zip

// Reads the parts of a zip file. The parts are found by name through an
// index made once, when the file is opened, so a lookup does not walk the
// archive's directory.
class ZipReader {
public:
    // More parts than any document or workbook has: an archive that claims
    // more is refused before its directory is read.
    static constexpr qint64 kMaxEntries = 20000;

    ZipReader();
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // False when the file is no zip (or one damaged beyond reading), when it
    // is no regular file (sys::InputFile: a FIFO, a folder), and when it
    // holds more than kMaxEntries parts (tooManyEntries()).
    bool open(const QString& path);
    // The last open() failed because the archive has more than kMaxEntries parts.
    bool tooManyEntries() const { return m_tooManyEntries; }
    bool contains(const QString& name) const;
    // The size the part claims it has unpacked; -1 when it is missing.
    qint64 unpackedSize(const QString& name) const;
    // Empty and false in `ok` when the part is missing, cannot be inflated
    // or fails its checksum (a truncated or tampered file).
    QByteArray read(const QString& name, bool* ok = nullptr) const;

    enum class Status { Read, Missing, Damaged, TooBig, Stopped };
    // Inflates the part piece by piece into `sink`, which returns false to
    // stop (Stopped). A part that claims or inflates to more than `maxBytes`
    // stops at once (TooBig): a zip of a few kilobytes can hold gigabytes.
    Status stream(const QString& name, qint64 maxBytes,
                  const std::function<bool(const char* data, qsizetype size)>& sink) const;
    QStringList names() const;

    // The file read, as minizip's file functions see it.
    struct Source;

private:
    struct Entry;
    void close();
    bool index();
    // Makes the part current; false when it is missing.
    bool locate(const QString& name) const;

    std::unique_ptr<Source> m_source;
    void* m_unzip = nullptr;
    bool m_tooManyEntries = false;
    std::vector<Entry> m_entries;                     // in the archive's order
    std::unordered_map<std::string, size_t> m_byName; // the name folded as minizip folds it -> entry
};

} // namespace office
