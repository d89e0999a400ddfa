#include "platform/ui/TiffLeanDirectories.h"

#include <sys/mman.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace ui {
namespace {

// A classic TIFF's directory (the program takes no BigTIFF): a count of two
// bytes, entries of twelve (a tag, a type, a count, and the value or where
// it lies, of four), then the next directory's offset.
constexpr int kCountBytes = 2, kEntryBytes = 12, kValueBytes = 4;
constexpr std::uint16_t kLong = 4;

// The most entries libtiff reads in a directory.
constexpr std::uint64_t kMostEntries = 4096;

// Tiles larger than a band lie in a few columns of a few tiles each (a
// picture in one tile; tiles of a thousand pixels and more across): each
// column is read through an opening of its own, made before what the reading
// holds is reckoned. A file claiming more is read as any tiles are.
constexpr std::uint32_t kMostColumns = 64;
constexpr std::uint64_t kMostStrips = 4096;
// An uncompressed tile is cut into strips of about this many bytes, a row
// at the least; a column of them has at most so many strips.
constexpr std::uint64_t kCutStripBytes = 64 << 10;
constexpr std::uint64_t kMostCutStrips = 1 << 16;

// Numbers in the TIFF's byte order.
struct Order {
    bool motorola = false;

    std::uint64_t get(const unsigned char* at, int bytes) const {
        std::uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | at[motorola ? i : bytes - 1 - i];
        return value;
    }
    void put(unsigned char* at, std::uint64_t value, int bytes) const {
        for (int i = 0; i < bytes; ++i)
            at[motorola ? bytes - 1 - i : i] = static_cast<unsigned char>(value >> (8 * i));
    }
};

using Entry = std::array<unsigned char, kEntryBytes>;

size_t roundedUp(size_t value, size_t step) {
    return (value + step - 1) / step * step;
}

// The bytes of one value of a TIFF type; 0 for a type libtiff does not read.
std::uint64_t typeBytes(std::uint64_t type) {
    switch (type) {
    case TIFF_BYTE:
    case TIFF_ASCII:
    case TIFF_SBYTE:
    case TIFF_UNDEFINED:
        return 1;
    case TIFF_SHORT:
    case TIFF_SSHORT:
        return 2;
    case TIFF_LONG:
    case TIFF_SLONG:
    case TIFF_FLOAT:
    case TIFF_IFD:
        return 4;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL:
    case TIFF_DOUBLE:
    case TIFF_LONG8:
    case TIFF_SLONG8:
    case TIFF_IFD8:
        return 8;
    default:
        return 0;
    }
}

// The tags the decoding of a picture's samples reads: what they are, how
// they are packed, the order of their bits. The rest (where the picture was
// made, its resolution, an editor's own) no reading of samples needs.
bool decodingTag(std::uint64_t tag) {
    switch (tag) {
    case TIFFTAG_BITSPERSAMPLE:
    case TIFFTAG_COMPRESSION:
    case TIFFTAG_PHOTOMETRIC:
    case TIFFTAG_FILLORDER:
    case TIFFTAG_SAMPLESPERPIXEL:
    case TIFFTAG_PLANARCONFIG:
    case TIFFTAG_T4OPTIONS:
    case TIFFTAG_T6OPTIONS:
    case TIFFTAG_PREDICTOR:
    case TIFFTAG_COLORMAP:
    case TIFFTAG_INKSET:
    case TIFFTAG_EXTRASAMPLES:
    case TIFFTAG_SAMPLEFORMAT:
    case TIFFTAG_JPEGTABLES:
    case TIFFTAG_JPEGPROC:
    case TIFFTAG_JPEGIFOFFSET:
    case TIFFTAG_JPEGIFBYTECOUNT:
    case TIFFTAG_JPEGRESTARTINTERVAL:
    case TIFFTAG_JPEGLOSSLESSPREDICTORS:
    case TIFFTAG_JPEGPOINTTRANSFORM:
    case TIFFTAG_JPEGQTABLES:
    case TIFFTAG_JPEGDCTABLES:
    case TIFFTAG_JPEGACTABLES:
    case TIFFTAG_YCBCRCOEFFICIENTS:
    case TIFFTAG_YCBCRSUBSAMPLING:
    case TIFFTAG_YCBCRPOSITIONING:
    case TIFFTAG_REFERENCEBLACKWHITE:
    case TIFFTAG_IMAGEDEPTH:
    case TIFFTAG_TILEDEPTH:
    case TIFFTAG_LERC_PARAMETERS:
        return true;
    default:
        return false;
    }
}

// The tags that say where the picture's samples lie and how they are laid out.
bool placeTag(std::uint64_t tag) {
    switch (tag) {
    case TIFFTAG_IMAGEWIDTH:
    case TIFFTAG_IMAGELENGTH:
    case TIFFTAG_STRIPOFFSETS:
    case TIFFTAG_ROWSPERSTRIP:
    case TIFFTAG_STRIPBYTECOUNTS:
    case TIFFTAG_TILEWIDTH:
    case TIFFTAG_TILELENGTH:
    case TIFFTAG_TILEOFFSETS:
    case TIFFTAG_TILEBYTECOUNTS:
        return true;
    default:
        return false;
    }
}

// The first directory of the TIFF `bytes` hold: its byte order, where it
// lies and its entries; false where it is not all there.
bool firstDirectory(const unsigned char* bytes, qint64 size, Order& order, std::uint64_t& first,
                    std::uint64_t& count) {
    if (!bytes || size < 8 || bytes[0] != bytes[1] || (bytes[0] != 'I' && bytes[0] != 'M'))
        return false;
    order.motorola = bytes[0] == 'M';
    if (order.get(bytes + 2, 2) != 42)
        return false;
    first = order.get(bytes + 4, 4);
    const auto within = [size](std::uint64_t at, std::uint64_t length) {
        return at <= std::uint64_t(size) && length <= std::uint64_t(size) - at;
    };
    if (!within(first, kCountBytes))
        return false;
    count = order.get(bytes + first, kCountBytes);
    return count <= kMostEntries && within(first + kCountBytes, count * kEntryBytes);
}

// What libtiff holds of an entry's values, beyond the entry: it keeps a
// value of the entry's own four bytes in its own structure.
std::uint64_t valueBytes(const Order& order, const unsigned char* entry) {
    const std::uint64_t count = order.get(entry + 4, 4);
    return count * typeBytes(order.get(entry + 2, 2));
}

} // namespace

qint64 TiffLeanDirectories::directoryBytes(const unsigned char* bytes, qint64 size) {
    Order order;
    std::uint64_t first = 0, count = 0;
    if (!firstDirectory(bytes, size, order, first, count))
        return -1;
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i)
        total += valueBytes(order, bytes + first + kCountBytes + i * kEntryBytes);
    // (Each is at most 4 GB times 8: no sum of 4,096 of them overflows.)
    return static_cast<qint64>(total);
}

TiffLeanDirectories::TiffLeanDirectories(tiff* tiff, const unsigned char* bytes, qint64 size, int descriptor,
                                         qint64 lead, bool columns) {
    Order order;
    std::uint64_t first = 0, count = 0;
    if (!tiff || lead < 0 || !firstDirectory(bytes, size, order, first, count))
        return;
    // The entries each directory keeps as stored: those the decoding needs,
    // and, for the picture's own, those of where its samples lie.
    std::vector<Entry> decoding, place;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry{};
        std::memcpy(entry.data(), bytes + first + kCountBytes + i * kEntryBytes, kEntryBytes);
        const std::uint64_t tag = order.get(entry.data(), 2);
        if (decodingTag(tag)) {
            decoding.push_back(entry);
            m_tagBytes += static_cast<qint64>(valueBytes(order, entry.data()));
        } else if (placeTag(tag)) {
            place.push_back(entry);
        }
    }

    // The tiles as libtiff read them.
    std::uint32_t width = 0, height = 0, tileWidth = 0, tileLength = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG, samples = 1, compression = COMPRESSION_NONE, photometric = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const std::uint32_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const std::uint32_t across = tileWidth < 1 ? 0 : (width - 1) / tileWidth + 1;
    const std::uint32_t down = tileLength < 1 ? 0 : (height - 1) / tileLength + 1;
    // Every strip a whole tile, or a few rows of an uncompressed one (of
    // whole pixels, YCbCr's subsampled blocks aside): the column's picture as
    // high as its tiles.
    const std::uint64_t length = std::uint64_t(down) * tileLength;
    const std::uint64_t tileRowBytes = TIFFIsTiled(tiff) ? TIFFTileRowSize64(tiff) : 0;
    const bool cut = compression == COMPRESSION_NONE && photometric != PHOTOMETRIC_YCBCR && tileRowBytes > 0;
    std::uint32_t rows = tileLength;
    if (cut) {
        rows = static_cast<std::uint32_t>(std::clamp<std::uint64_t>(kCutStripBytes / tileRowBytes, 1,
                                                                    std::max<std::uint32_t>(1, tileLength)));
        while (tileLength % rows != 0) // all strips as high, across the tiles
            --rows;
    }
    const std::uint64_t strips =
        std::uint64_t(down) * (tileLength / std::max<std::uint32_t>(1, rows)) * planes;
    const bool wanted = columns && TIFFIsTiled(tiff) && width >= 1 && height >= 1 && tileWidth >= 1 &&
                        tileLength >= 1 && planes >= 1 && across <= kMostColumns &&
                        strips <= (cut ? kMostCutStrips : kMostStrips) &&
                        length <= std::numeric_limits<std::uint32_t>::max() &&
                        std::uint64_t(across) * down * planes <= TIFFNumberOfTiles(tiff);

    // The picture's directory; each column's, with its strips' offsets and
    // byte counts where there is more than one; laid after the file's bytes.
    const size_t pictureBytes =
        roundedUp(kCountBytes + (decoding.size() + place.size()) * kEntryBytes + kValueBytes, 8);
    const size_t directoryBytes =
        roundedUp(kCountBytes + (decoding.size() + 5) * kEntryBytes + kValueBytes, 8);
    const size_t arrayBytes = !wanted || strips == 1 ? 0 : roundedUp(strips * kValueBytes, 8);
    const size_t columnBytes = directoryBytes + 2 * arrayBytes;
    const size_t extra = pictureBytes + (wanted ? columnBytes * across : 0);

    // The file's bytes, and room after them.
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const bool mapped = descriptor >= 0;
    const size_t before = mapped ? static_cast<size_t>(lead) : 0;
    const size_t body = roundedUp(before + static_cast<size_t>(size), page);
    m_length = body + roundedUp(extra, page);
    void* base = mmap(nullptr, m_length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return;
    m_base = base;
    auto* at = static_cast<unsigned char*>(base);
    if (mapped) {
        if (mmap(at, before + static_cast<size_t>(size), PROT_READ, MAP_PRIVATE | MAP_FIXED, descriptor, 0) ==
            MAP_FAILED)
            return;
    } else {
        if (mprotect(at, body, PROT_READ | PROT_WRITE) != 0)
            return;
        std::memcpy(at, bytes, static_cast<size_t>(size));
        m_held += static_cast<qint64>(body);
    }
    if (mprotect(at + body, m_length - body, PROT_READ | PROT_WRITE) != 0)
        return;
    m_held += static_cast<qint64>(m_length - body);
    m_bytes = at + before;
    const std::uint64_t tail = body - before;
    m_size = static_cast<qint64>(tail + extra);
    // Offsets are of four bytes.
    const auto tooFar = [](std::uint64_t value) { return value > std::numeric_limits<std::uint32_t>::max(); };
    if (tooFar(tail + extra))
        return;

    // A directory of `entries`, in the order of their tags as libtiff wants
    // them, and no directory after it (the rest of the room is still zero).
    const auto write = [&](std::vector<Entry> entries, std::uint64_t where) {
        std::stable_sort(entries.begin(), entries.end(), [&order](const Entry& a, const Entry& b) {
            return order.get(a.data(), 2) < order.get(b.data(), 2);
        });
        unsigned char* out = at + before + where;
        order.put(out, entries.size(), kCountBytes);
        for (size_t i = 0; i < entries.size(); ++i)
            std::memcpy(out + kCountBytes + i * kEntryBytes, entries[i].data(), kEntryBytes);
    };
    std::vector<Entry> picture = decoding;
    picture.insert(picture.end(), place.begin(), place.end());
    m_picture = tail;
    write(picture, m_picture);
    m_valid = true;
    if (!wanted)
        return;

    std::vector<std::uint64_t> directories;
    for (std::uint32_t column = 0; column < across; ++column) {
        const std::uint64_t directory = tail + pictureBytes + std::uint64_t(column) * columnBytes;
        const std::uint64_t offsetsAt = directory + directoryBytes;
        const std::uint64_t countsAt = offsetsAt + arrayBytes;
        std::vector<std::uint64_t> offsets, counts;
        for (std::uint32_t plane = 0; plane < planes; ++plane)
            for (std::uint32_t row = 0; row < down; ++row) {
                const std::uint32_t tile = TIFFComputeTile(tiff, column * tileWidth, row * tileLength, 0,
                                                           static_cast<std::uint16_t>(plane));
                const std::uint64_t offset = TIFFGetStrileOffset(tiff, tile);
                const std::uint64_t stored = TIFFGetStrileByteCount(tiff, tile);
                // A tile beyond the file's end would be read from the room
                // after it: the reading of tiles finds it damaged.
                if (offset > std::uint64_t(size) || stored > std::uint64_t(size) - offset)
                    return;
                if (!cut) {
                    offsets.push_back(offset);
                    counts.push_back(stored);
                    continue;
                }
                // An uncompressed tile holds its rows one after another.
                if (stored < tileRowBytes * tileLength)
                    return;
                for (std::uint32_t r = 0; r < tileLength; r += rows) {
                    offsets.push_back(offset + r * tileRowBytes);
                    counts.push_back(rows * tileRowBytes);
                }
            }
        if (std::any_of(offsets.begin(), offsets.end(), tooFar) ||
            std::any_of(counts.begin(), counts.end(), tooFar))
            return;
        m_largestColumnStrip = std::max(m_largestColumnStrip,
                                        static_cast<qint64>(*std::max_element(counts.begin(), counts.end())));
        std::vector<Entry> all = decoding;
        const auto add = [&](std::uint16_t tag, std::uint64_t n, std::uint64_t value) {
            Entry entry{};
            order.put(entry.data(), tag, 2);
            order.put(entry.data() + 2, kLong, 2);
            order.put(entry.data() + 4, n, 4);
            order.put(entry.data() + 8, value, kValueBytes);
            all.push_back(entry);
        };
        // The value itself where there is one (the one strip of a column one
        // tile high), else where its array lies.
        const auto strileEntry = [&](std::uint16_t tag, const std::vector<std::uint64_t>& values,
                                     std::uint64_t arrayAt) {
            if (values.size() == 1) {
                add(tag, 1, values[0]);
                return;
            }
            add(tag, values.size(), arrayAt);
            for (size_t i = 0; i < values.size(); ++i)
                order.put(at + before + arrayAt + i * kValueBytes, values[i], kValueBytes);
        };
        add(TIFFTAG_IMAGEWIDTH, 1, tileWidth);
        add(TIFFTAG_IMAGELENGTH, 1, length);
        add(TIFFTAG_ROWSPERSTRIP, 1, rows);
        strileEntry(TIFFTAG_STRIPOFFSETS, offsets, offsetsAt);
        strileEntry(TIFFTAG_STRIPBYTECOUNTS, counts, countsAt);
        write(all, directory);
        directories.push_back(directory);
    }
    m_columns = std::move(directories);
    m_columnStripRows = rows;
    m_columnStrips = static_cast<qint64>(strips);
}

TiffLeanDirectories::~TiffLeanDirectories() {
    if (m_base)
        munmap(m_base, m_length);
}

} // namespace ui
