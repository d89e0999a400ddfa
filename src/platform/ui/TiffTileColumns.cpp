#include "platform/ui/TiffTileColumns.h"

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

} // namespace

TiffTileColumns::TiffTileColumns(tiff* tiff, const unsigned char* bytes, qint64 size, int descriptor,
                                 qint64 lead) {
    // The header, and where the first directory lies.
    if (!tiff || !bytes || size < 8 || lead < 0 || bytes[0] != bytes[1] ||
        (bytes[0] != 'I' && bytes[0] != 'M'))
        return;
    Order order;
    order.motorola = bytes[0] == 'M';
    if (order.get(bytes + 2, 2) != 42)
        return;
    const std::uint64_t first = order.get(bytes + 4, 4);
    const auto within = [size](std::uint64_t at, std::uint64_t length) {
        return at <= std::uint64_t(size) && length <= std::uint64_t(size) - at;
    };
    if (!within(first, kCountBytes))
        return;
    const std::uint64_t count = order.get(bytes + first, kCountBytes);
    if (count > kMostEntries || !within(first + kCountBytes, count * kEntryBytes))
        return;
    // Its entries as stored, but for the picture's size and where its tiles
    // lie, which each column has its own of.
    std::vector<Entry> kept;
    for (std::uint64_t i = 0; i < count; ++i) {
        Entry entry{};
        std::memcpy(entry.data(), bytes + first + kCountBytes + i * kEntryBytes, kEntryBytes);
        switch (order.get(entry.data(), 2)) {
        case TIFFTAG_IMAGEWIDTH:
        case TIFFTAG_IMAGELENGTH:
        case TIFFTAG_STRIPOFFSETS:
        case TIFFTAG_ROWSPERSTRIP:
        case TIFFTAG_STRIPBYTECOUNTS:
        case TIFFTAG_TILEWIDTH:
        case TIFFTAG_TILELENGTH:
        case TIFFTAG_TILEOFFSETS:
        case TIFFTAG_TILEBYTECOUNTS:
            break;
        default:
            kept.push_back(entry);
        }
    }

    // The tiles as libtiff read them.
    std::uint32_t width = 0, height = 0, tileWidth = 0, tileLength = 0;
    std::uint16_t planar = PLANARCONFIG_CONTIG, samples = 1;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    if (!TIFFIsTiled(tiff) || width < 1 || height < 1 || tileWidth < 1 || tileLength < 1)
        return;
    const std::uint32_t planes = planar == PLANARCONFIG_SEPARATE ? samples : 1;
    const std::uint32_t across = (width - 1) / tileWidth + 1;
    const std::uint32_t down = (height - 1) / tileLength + 1;
    // Every strip a whole tile: the column's picture as high as its tiles.
    const std::uint64_t length = std::uint64_t(down) * tileLength;
    const std::uint64_t strips = std::uint64_t(down) * planes;
    if (planes < 1 || across > kMostColumns || strips > kMostStrips ||
        length > std::numeric_limits<std::uint32_t>::max() ||
        std::uint64_t(across) * strips > TIFFNumberOfTiles(tiff))
        return;

    // Each column's directory, and its strips' offsets and byte counts where
    // there is more than one, laid after the file's bytes.
    const std::uint64_t entries = kept.size() + 5;
    const size_t directoryBytes = roundedUp(kCountBytes + entries * kEntryBytes + kValueBytes, 8);
    const size_t arrayBytes = strips == 1 ? 0 : roundedUp(strips * kValueBytes, 8);
    const size_t columnBytes = directoryBytes + 2 * arrayBytes;
    const size_t extra = columnBytes * across;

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

    std::vector<std::uint64_t> directories;
    for (std::uint32_t column = 0; column < across; ++column) {
        const std::uint64_t directory = tail + std::uint64_t(column) * columnBytes;
        const std::uint64_t offsetsAt = directory + directoryBytes;
        const std::uint64_t countsAt = offsetsAt + arrayBytes;
        std::vector<std::uint64_t> offsets, counts;
        for (std::uint32_t plane = 0; plane < planes; ++plane)
            for (std::uint32_t row = 0; row < down; ++row) {
                const std::uint32_t tile = TIFFComputeTile(tiff, column * tileWidth, row * tileLength, 0,
                                                           static_cast<std::uint16_t>(plane));
                offsets.push_back(TIFFGetStrileOffset(tiff, tile));
                counts.push_back(TIFFGetStrileByteCount(tiff, tile));
            }
        if (std::any_of(offsets.begin(), offsets.end(), tooFar) ||
            std::any_of(counts.begin(), counts.end(), tooFar))
            return;
        std::vector<Entry> all = kept;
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
        add(TIFFTAG_ROWSPERSTRIP, 1, tileLength);
        strileEntry(TIFFTAG_STRIPOFFSETS, offsets, offsetsAt);
        strileEntry(TIFFTAG_STRIPBYTECOUNTS, counts, countsAt);
        // libtiff wants a directory's tags in order.
        std::stable_sort(all.begin(), all.end(), [&order](const Entry& a, const Entry& b) {
            return order.get(a.data(), 2) < order.get(b.data(), 2);
        });
        unsigned char* out = at + before + directory;
        order.put(out, all.size(), kCountBytes);
        for (size_t i = 0; i < all.size(); ++i)
            std::memcpy(out + kCountBytes + i * kEntryBytes, all[i].data(), kEntryBytes);
        // No directory after it: the rest of the room is still zero.
        directories.push_back(directory);
    }
    m_directories = std::move(directories);
}

TiffTileColumns::~TiffTileColumns() {
    if (m_base)
        munmap(m_base, m_length);
}

} // namespace ui
