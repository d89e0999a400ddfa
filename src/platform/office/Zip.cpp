/*
 * Writes and reads zip archives with minizip, which does its input and output through tables of
 * callbacks defined here. The writing side deflates parts into a QByteArray behind a QBuffer; its
 * calls go open, write, close for a part, then finish once. The reading side opens a file, builds
 * an index of part names, and then reaches a part by moving minizip to its recorded place. That
 * current place is state shared by the reading methods, const ones too, so reads on one reader
 * cannot overlap. Failed writing throws Error, while failed reading is told by return values.
 */
#include "platform/office/Zip.h"

#include "platform/office/OfficeError.h"
#include "platform/system/InputFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>

#include <unzip.h>
#include <zip.h>

namespace office {

namespace {

// minizip's file functions over a QIODevice that the caller has opened.
voidpf deviceOpen(voidpf, const void* device, int) {
    // minizip passes on what it was given as a path, here a pointer to the stream object, and
    // hands the result back as `stream` in the later calls.
    return const_cast<void*>(device);
}

uLong deviceRead(voidpf, voidpf stream, void* buffer, uLong size) {
    const qint64 got =
        static_cast<QIODevice*>(stream)->read(static_cast<char*>(buffer), static_cast<qint64>(size));
    // QIODevice reports failure as -1, which would turn into a huge count in the unsigned uLong; 0
    // reaches minizip as a short read instead.
    return got < 0 ? 0 : static_cast<uLong>(got);
}

uLong deviceWrite(voidpf, voidpf stream, const void* buffer, uLong size) {
    const qint64 put =
        static_cast<QIODevice*>(stream)->write(static_cast<const char*>(buffer), static_cast<qint64>(size));
    return put < 0 ? 0 : static_cast<uLong>(put);
}

ZPOS64_T deviceTell(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<QIODevice*>(stream)->pos());
}

// Writing needs this too: when a part is closed, minizip goes back to its header to fill in the
// checksum and sizes, then returns to the end.
long deviceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* device = static_cast<QIODevice*>(stream);
    qint64 target = static_cast<qint64>(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        target += device->pos();
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        target += device->size();
    return device->seek(target) ? 0 : -1;
}

// The stream belongs to the caller, so closing the archive leaves it open.
int deviceClose(voidpf, voidpf) {
    return 0;
}
// Reports no error of its own: failures reach minizip through short counts and the -1 of a seek.
int deviceError(voidpf, voidpf) {
    return 0;
}

zlib_filefunc64_def deviceFunctions() {
    zlib_filefunc64_def f{};
    f.zopen64_file = deviceOpen;
    f.zread_file = deviceRead;
    f.zwrite_file = deviceWrite;
    f.ztell64_file = deviceTell;
    f.zseek64_file = deviceSeek;
    f.zclose_file = deviceClose;
    f.zerror_file = deviceError;
    return f;
}

} // namespace

namespace zip {

// What minizip works on between calls. `buffer` points at `out`, so `out` has to be declared
// first: it is then built before the buffer and destroyed after it.
struct Builder::State {
    QByteArray out;
    QBuffer buffer{&out};
    zipFile archive = nullptr;
    zip_fileinfo info{};
    QString part; // the one open
    qint64 written = 0; // of it
    bool large = false; // written with zip64
};

namespace {

[[noreturn]] void partFailed(const QString& name) {
    throw Error(QStringLiteral("Не удалось собрать файл документа (часть %1).").arg(name));
}

} // namespace

// The buffer is opened before minizip gets it, because deviceOpen opens nothing. The time is taken
// once, so the parts of one archive all carry the same stamp.
Builder::Builder() : m(std::make_unique<State>()) {
    m->buffer.open(QIODevice::ReadWrite);
    zlib_filefunc64_def functions = deviceFunctions();
    m->archive = zipOpen2_64(&m->buffer, APPEND_STATUS_CREATE, nullptr, &functions);
    if (!m->archive)
        throw Error(QStringLiteral("Не удалось собрать файл документа."));
    const QDateTime now = QDateTime::currentDateTime();
    m->info.tmz_date.tm_year = static_cast<uInt>(now.date().year());
    // minizip counts months from 0 and QDate from 1: January goes in as 0, December as 11.
    m->info.tmz_date.tm_mon = static_cast<uInt>(now.date().month() - 1);
    m->info.tmz_date.tm_mday = static_cast<uInt>(now.date().day());
    m->info.tmz_date.tm_hour = static_cast<uInt>(now.time().hour());
    m->info.tmz_date.tm_min = static_cast<uInt>(now.time().minute());
    m->info.tmz_date.tm_sec = static_cast<uInt>(now.time().second());
}

// Does its work when finish() was never reached, for example after a part failed. zipClose still
// writes into the buffer, which is alive here because `m` is destroyed only after this body. The
// result is ignored, since the archive is being dropped.
Builder::~Builder() {
    if (m && m->archive)
        zipClose(m->archive, nullptr);
}

void Builder::open(const QString& name, bool large) {
    // Pictures are compressed already; the XML parts shrink tenfold.
    const bool stored = name.endsWith(QLatin1String(".png"));
    const QByteArray utf8 = name.toUtf8();
    m->part = name;
    m->written = 0;
    m->large = large;
    if (zipOpenNewFileInZip64(m->archive, utf8.constData(), &m->info, nullptr, 0, nullptr, 0, nullptr,
                              stored ? 0 : Z_DEFLATED, stored ? 0 : 5, large ? 1 : 0) != ZIP_OK)
        partFailed(name);
}

void Builder::write(const char* data, qsizetype size) {
    // Counted before anything is passed on, so the piece that crosses the limit is refused whole.
    // Without zip64 a part of exactly 4,294,967,295 bytes still passes; one byte more throws.
    m->written += size;
    // A part opened without zip64 that grows past what its header can say
    // is refused, not written damaged.
    if (!m->large && m->written > 0xFFFFFFFFLL)
        partFailed(m->part);
    // minizip takes at most 4 GB a call.
    constexpr qsizetype kMost = qsizetype{1} << 30;
    // A piece of 2.5 GB goes out in three calls of 1, 1 and 0.5 GB; an empty one makes no call.
    for (qsizetype done = 0; done < size; done += kMost)
        if (zipWriteInFileInZip(m->archive, data + done, static_cast<unsigned>(std::min(kMost, size - done))) !=
            ZIP_OK)
            partFailed(m->part);
}

void Builder::close() {
    if (zipCloseFileInZip(m->archive) != ZIP_OK)
        partFailed(m->part);
    m->part.clear();
}

void Builder::add(const QString& name, const QByteArray& data) {
    // Zip64 is chosen from 2 GB up, well below the 4 GB at which write() refuses a plain part, so
    // add() cannot run into that refusal.
    open(name, data.size() > 0x7FFFFFFF);
    write(data);
    close();
}

// zipClose writes the archive's directory, without which the bytes are no readable zip, so `out`
// is taken only afterwards. The handle is cleared before the result is checked: otherwise the
// destructor would close it a second time after the throw.
QByteArray Builder::finish() {
    const int closed = zipClose(m->archive, nullptr);
    m->archive = nullptr;
    if (closed != ZIP_OK)
        throw Error(QStringLiteral("Не удалось собрать файл документа."));
    return std::move(m->out);
}

// Parts keep the order of `entries`, and names are not compared, so a name given twice is written
// twice. An Error from a part passes to the caller, and the builder's destructor releases the
// archive.
QByteArray pack(const Entries& entries) {
    Builder archive;
    for (const auto& [name, data] : entries)
        archive.add(name, data);
    return archive.finish();
}

void writeFileAtomically(const QString& path, const QByteArray& data) {
    QSaveFile file(path);
    // Both places are filled by one arg() call below, so a file name that itself contains "%2" is
    // not taken for a place to fill.
    const QString failure = QStringLiteral("Не удалось записать файл «%1»: %2.");
    if (!file.open(QIODevice::WriteOnly))
        throw Error(failure.arg(QFileInfo(path).fileName(), file.errorString()));
    if (file.write(data) != data.size()) {
        // Taken before cancelWriting(), so that the message tells why the write failed.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw Error(failure.arg(QFileInfo(path).fileName(), reason));
    }
    if (!file.commit())
        throw Error(failure.arg(QFileInfo(path).fileName(), file.errorString()));
}

} // namespace zip

// Where a part's header lies, as minizip keeps it.
struct ZipReader::Entry {
    // Spelled as in the archive, for names(); lookups use the folded key in m_byName.
    QString name;
    unz64_file_pos position{};
};

// The file the parts are read from, through a window of its own. minizip
// reads a part's header a field at a time and skips what it does not know
// with a seek; a QFile drops its buffer at every seek and reads again, so a
// header's extra field of 64 KB made of empty records cost 16,000 system
// calls, each time the part was looked at. Here a seek only moves a number.
struct ZipReader::Source {
    static constexpr qint64 kWindow = 64 * 1024;

    QFile file;
    qint64 size = 0;
    // Where minizip believes it is. The QFile's own position differs from it after a seek or a
    // read from the window.
    qint64 position = 0;
    qint64 windowStart = 0;
    QByteArray window; // the file's bytes from windowStart

    // Serves what the window holds, then refills it or reads directly, until `wanted` is met or
    // the file ends. With a full window from 70,000 and position 100,000, a read of 40,000 copies
    // 35,536 bytes, refills from 135,536 and copies the other 4,464. A position past the end gives
    // 0.
    qint64 read(char* out, qint64 wanted) {
        qint64 done = 0;
        while (wanted > 0 && position < size) {
            const qint64 within = position - windowStart;
            if (within >= 0 && within < window.size()) {
                const qint64 take = std::min(wanted, window.size() - within);
                std::memcpy(out + done, window.constData() + within, static_cast<size_t>(take));
                done += take;
                wanted -= take;
                position += take;
                continue;
            }
            // Needed before each real read, since sourceSeek() moves only `position`.
            if (!file.seek(position))
                break;
            if (wanted >= kWindow) { // an inflated part's input: straight from the file
                const qint64 got = file.read(out + done, wanted);
                if (got <= 0)
                    break;
                done += got;
                wanted -= got;
                position += got;
                continue;
            }
            window.resize(kWindow);
            const qint64 got = file.read(window.data(), kWindow);
            // Cut to what was really read, so the test above never serves bytes the file did not
            // give; a failed read leaves the window empty.
            window.resize(std::max<qint64>(got, 0));
            windowStart = position;
            if (got <= 0)
                break;
        }
        return done;
    }
};

namespace {

uLong sourceRead(voidpf, voidpf stream, void* buffer, uLong size) {
    return static_cast<uLong>(
        static_cast<ZipReader::Source*>(stream)->read(static_cast<char*>(buffer), static_cast<qint64>(size)));
}

uLong sourceWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T sourceTell(voidpf, voidpf stream) {
    return static_cast<ZPOS64_T>(static_cast<ZipReader::Source*>(stream)->position);
}

long sourceSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* source = static_cast<ZipReader::Source*>(stream);
    // Refuses offsets that would turn negative as qint64, and by halving the limit leaves room for
    // the file size added below. Landing past the end is allowed; read() then returns nothing.
    if (offset > static_cast<ZPOS64_T>(std::numeric_limits<qint64>::max() / 2))
        return -1;
    qint64 target = static_cast<qint64>(offset);
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        target += source->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        target += source->size;
    if (target < 0)
        return -1;
    source->position = target;
    return 0;
}

// Open, close and error are kept from the device table, as they never look into the stream. The
// four replaced here do: the stream is now a Source, and the device versions would cast it to a
// QIODevice.
zlib_filefunc64_def sourceFunctions() {
    zlib_filefunc64_def f = deviceFunctions();
    f.zread_file = sourceRead;
    f.zwrite_file = sourceWrite;
    f.ztell64_file = sourceTell;
    f.zseek64_file = sourceSeek;
    return f;
}

// Part names compare as minizip's own lookup compared them: ASCII letters
// without regard to case (part names of a package are case-insensitive).
std::string folded(const QByteArray& name) {
    std::string out(name.constData(), static_cast<size_t>(name.size()));
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Defined here and not in the header because Source and Entry are complete types only in this
// file.
ZipReader::ZipReader() = default;

ZipReader::~ZipReader() {
    close();
}

// minizip holds a bare pointer to the Source, so the archive is closed before the Source goes. May
// be called repeatedly.
void ZipReader::close() {
    if (m_unzip)
        unzClose(static_cast<unzFile>(m_unzip));
    m_unzip = nullptr;
    m_source.reset();
    m_entries.clear();
    m_byName.clear();
}

bool ZipReader::open(const QString& path) {
    close();
    // Reset here and not in close(), which also runs when index() fails and would wipe the reason
    // before the caller could ask for it.
    m_tooManyEntries = false;
    m_source = std::make_unique<Source>();
    if (sys::InputFile::open(m_source->file, path) != sys::InputFile::Refusal::None) {
        m_source.reset();
        return false;
    }
    m_source->size = m_source->file.size();
    zlib_filefunc64_def functions = sourceFunctions();
    m_unzip = unzOpen2_64(m_source.get(), &functions);
    if (!m_unzip || !index()) {
        close();
        return false;
    }
    return true;
}

// One pass over the directory. minizip walks no further than the number of
// parts the archive's end record states, so that number bounds the pass.
bool ZipReader::index() {
    auto* archive = static_cast<unzFile>(m_unzip);
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(archive, &global) != UNZ_OK)
        return false;
    // Checked before the reserves below, so a made-up count cannot ask for a large allocation.
    if (global.number_entry > static_cast<ZPOS64_T>(kMaxEntries)) {
        m_tooManyEntries = true;
        return false;
    }
    m_entries.reserve(static_cast<size_t>(global.number_entry));
    m_byName.reserve(static_cast<size_t>(global.number_entry));
    // A directory damaged part of the way gives the parts before the damage.
    for (int status = unzGoToFirstFile(archive); status == UNZ_OK; status = unzGoToNextFile(archive)) {
        char name[1024];
        unz_file_info64 info{};
        Entry entry;
        if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzGetFilePos64(archive, &entry.position) != UNZ_OK)
            break;
        // A name longer than the buffer is no part of a document.
        if (info.size_filename >= sizeof name)
            continue;
        const QByteArray raw(name, static_cast<qsizetype>(info.size_filename));
        entry.name = QString::fromUtf8(raw);
        // The first of two parts of one name is the one found, as before.
        m_byName.emplace(folded(raw), m_entries.size());
        // Appended even when the name was already taken, so names() lists both parts while lookups
        // find the first. The index stored above is the size before this line, that is, this
        // entry's own place.
        m_entries.push_back(std::move(entry));
    }
    return true;
}

// Moves minizip's current part, which the calls for info and opening then act on; the methods that
// read a part start here. It also guards them against a reader that is not open.
bool ZipReader::locate(const QString& name) const {
    if (!m_unzip)
        return false;
    const auto found = m_byName.find(folded(name.toUtf8()));
    if (found == m_byName.end())
        return false;
    // A copy, because minizip takes the position through a non-const pointer.
    unz64_file_pos position = m_entries[found->second].position;
    return unzGoToFilePos64(static_cast<unzFile>(m_unzip), &position) == UNZ_OK;
}

bool ZipReader::contains(const QString& name) const {
    return m_byName.count(folded(name.toUtf8())) > 0;
}

qint64 ZipReader::unpackedSize(const QString& name) const {
    auto* archive = static_cast<unzFile>(m_unzip);
    unz_file_info64 info{};
    if (!locate(name) ||
        unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return -1;
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // Clamped because a claim above the qint64 range would come out negative and could pass for a
    // missing part.
    return info.uncompressed_size > static_cast<ZPOS64_T>(most) ? most
                                                                : static_cast<qint64>(info.uncompressed_size);
}

QByteArray ZipReader::read(const QString& name, bool* ok) const {
    // Set first, so each early return below reports failure. An empty part also gives empty data,
    // and only `ok` tells the two apart.
    if (ok)
        *ok = false;
    auto* archive = static_cast<unzFile>(m_unzip);
    if (!locate(name))
        return {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return {};
    // A part that claims more than a workbook could hold is a damaged file.
    if (info.uncompressed_size > (1ULL << 31))
        return {};
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return {};
    QByteArray data;
    data.reserve(static_cast<qsizetype>(info.uncompressed_size));
    char chunk[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(archive, chunk, sizeof chunk)) > 0)
        data.append(chunk, got);
    // Closed after a failed read too. minizip compares the checksum here once the part has been
    // read to its end, so the data counts as good only after this call.
    const int closed = unzCloseCurrentFile(archive); // UNZ_CRCERROR for a damaged part
    if (got < 0 || closed != UNZ_OK)
        return {};
    if (ok)
        *ok = true;
    return data;
}

// The checksum is known only after `sink` has had the last piece, so what it gathered must be
// dropped unless the result is Read. `sink` must not read another part from this reader: minizip
// keeps one part open at a time.
ZipReader::Status ZipReader::stream(const QString& name, qint64 maxBytes,
                                    const std::function<bool(const char*, qsizetype)>& sink) const {
    auto* archive = static_cast<unzFile>(m_unzip);
    if (!locate(name))
        return Status::Missing;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Status::Damaged;
    if (info.uncompressed_size > static_cast<ZPOS64_T>(maxBytes))
        return Status::TooBig;
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return Status::Damaged;
    constexpr int kChunk = 256 * 1024;
    const auto chunk = std::make_unique<char[]>(kChunk);
    qint64 total = 0;
    int got = 0;
    Status status = Status::Read;
    while ((got = unzReadCurrentFile(archive, chunk.get(), kChunk)) > 0) {
        total += got;
        // Tested before the piece is handed on, so `sink` never gets more than `maxBytes` in
        // total. With a limit of 300,000 a full first piece of 262,144 passes and a full second
        // one ends in TooBig.
        if (total > maxBytes) {
            status = Status::TooBig;
            break;
        }
        if (!sink(chunk.get(), got)) {
            status = Status::Stopped;
            break;
        }
    }
    const int closed = unzCloseCurrentFile(archive); // UNZ_CRCERROR for a damaged part
    // A part left early has no complete checksum, so its own status goes back and the result of
    // closing is not judged.
    if (status != Status::Read)
        return status;
    return got < 0 || closed != UNZ_OK ? Status::Damaged : Status::Read;
}

QStringList ZipReader::names() const {
    QStringList out;
    out.reserve(static_cast<qsizetype>(m_entries.size()));
    for (const Entry& entry : m_entries)
        out << entry.name;
    return out;
}

} // namespace office
