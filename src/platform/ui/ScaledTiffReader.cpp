#include "platform/ui/ScaledTiffReader.h"

#include "platform/ui/LabColours.h"
#include "platform/ui/PixelBlocks.h"
#include "platform/ui/TiffLeanDirectories.h"

#include <QBuffer>
#include <QFileDevice>

#include <sys/mman.h>
#include <sys/stat.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ui {
namespace {

// A band is at least a strip or a row of tiles, and more of them up to this
// many bytes of colours: fewer calls, each strip decoded once. Rows read one
// by one come in bands of about as many bytes, as decoded and as colours.
constexpr qint64 kBandBytes = 8 << 20;

// The most strips or tiles whose stored sizes are looked at one by one; a
// file claiming more is counted at its own size.
constexpr std::uint32_t kMostCounted = 1 << 20;

struct Source {
    // Null for bytes in memory alone (the columns of tiles made anew).
    QIODevice* device;
    qint64 start;
    // The device's bytes from `start`, where they can be read where they
    // lie: a file mapped for reading alone (which no limit of data counts,
    // and which the system pages in and out as it needs), or a buffer's own
    // bytes.
    const uchar* bytes = nullptr;
    qint64 size = 0;
    void* mapping = nullptr;
    size_t mappingBytes = 0;
    // The file mapped, for the columns of its tiles to map it once more.
    int descriptor = -1;
    // Where bytes in memory alone are read from.
    qint64 at = 0;

    Source(QIODevice& d, qint64 from) : device(&d), start(from) {
        if (auto* buffer = qobject_cast<QBuffer*>(device)) {
            const QByteArray& data = buffer->data();
            if (start <= data.size()) {
                bytes = reinterpret_cast<const uchar*>(data.constData()) + start;
                size = data.size() - start;
            }
            return;
        }
        auto* file = qobject_cast<QFileDevice*>(device);
        struct stat status {};
        if (!file || file->handle() < 0 || fstat(file->handle(), &status) != 0 || !S_ISREG(status.st_mode) ||
            status.st_size <= start)
            return;
        void* mapped =
            mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file->handle(), 0);
        if (mapped == MAP_FAILED)
            return;
        mapping = mapped;
        mappingBytes = static_cast<size_t>(status.st_size);
        bytes = static_cast<const uchar*>(mapped) + start;
        size = status.st_size - start;
        descriptor = file->handle();
    }
    Source(const uchar* inMemory, qint64 length) : device(nullptr), start(0), bytes(inMemory), size(length) {}
    ~Source() {
        if (mapping)
            munmap(mapping, mappingBytes);
    }
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
};

tmsize_t readProc(thandle_t handle, void* out, tmsize_t size) {
    auto* source = static_cast<Source*>(handle);
    if (!source->device) {
        const qint64 n = std::clamp<qint64>(source->size - source->at, 0, static_cast<qint64>(size));
        if (n > 0)
            std::memcpy(out, source->bytes + source->at, static_cast<size_t>(n));
        source->at += n;
        return static_cast<tmsize_t>(n);
    }
    return static_cast<tmsize_t>(source->device->read(static_cast<char*>(out), static_cast<qint64>(size)));
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<Source*>(handle);
    QIODevice* device = source->device;
    const qint64 size = device ? device->size() - source->start : source->size;
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = device ? device->pos() - source->start : source->at;
    else if (whence == SEEK_END)
        base = size;
    // An offset beyond what a file can hold wraps to a negative one here.
    const qint64 to = base + static_cast<qint64>(offset);
    if (offset > toff_t(INT64_MAX / 2) || to < 0)
        return static_cast<toff_t>(-1);
    if (!device)
        source->at = to;
    else if (!device->seek(source->start + to))
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(to);
}

int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t handle) {
    auto* source = static_cast<Source*>(handle);
    if (!source->device)
        return static_cast<toff_t>(source->size);
    return static_cast<toff_t>(std::max<qint64>(0, source->device->size() - source->start));
}

int mapProc(thandle_t handle, void** base, toff_t* size) {
    auto* source = static_cast<Source*>(handle);
    if (!source->bytes)
        return 0;
    *base = const_cast<uchar*>(source->bytes);
    *size = static_cast<toff_t>(source->size);
    return 1;
}

void unmapProc(thandle_t, void*, toff_t) {}

// A damaged file's complaints are no one's business: the read fails.
int quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

// The first picture of the TIFF `source` holds, mapped where its bytes lie
// where they can be read, read otherwise; or, where `directory` is not 0,
// the picture of the directory that lies there, no other read.
TIFF* openOn(Source* source, qint64 mostBlock, std::uint64_t directory = 0) {
    // libtiff reads the header from where the device stands.
    source->at = 0;
    if (source->device && !source->device->seek(source->start))
        return nullptr;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(mostBlock));
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    // "h": the header alone, no directory read until told which.
    TIFF* tiff = TIFFClientOpenExt("picture", directory ? "rh" : "r", source, readProc, writeProc, seekProc,
                                   closeProc, sizeProc, mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    if (tiff && directory && !TIFFSetSubDirectory(tiff, directory)) {
        TIFFClose(tiff);
        return nullptr;
    }
    return tiff;
}

// Compressions whose decoders give a row at a time from where the last
// ended: a strip of them is read row by row without being decoded whole.
bool decodesRowByRow(std::uint16_t compression) {
    switch (compression) {
    case COMPRESSION_NONE:
    case COMPRESSION_LZW:
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE:
    case COMPRESSION_PACKBITS:
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_JPEG:
        return true;
    default:
        return false;
    }
}

// The largest strip or tile as stored, no larger than the file.
qint64 largestStored(TIFF* tiff) {
    const qint64 file = static_cast<qint64>(sizeProc(TIFFClientdata(tiff)));
    const std::uint32_t count = TIFFNumberOfStrips(tiff); // tiles too
    if (count > kMostCounted)
        return file;
    std::uint64_t most = 0;
    for (std::uint32_t i = 0; i < count; ++i)
        most = std::max(most, TIFFGetStrileByteCount(tiff, i));
    return static_cast<qint64>(std::min<std::uint64_t>(most, static_cast<std::uint64_t>(file)));
}

// Whether a strip or tile runs past the file's end: read from a mapping it
// would be read from beyond the file's bytes. (Those counted are looked at.)
bool pastTheEnd(TIFF* tiff) {
    const std::uint64_t file = sizeProc(TIFFClientdata(tiff));
    const std::uint32_t count = std::min(TIFFNumberOfStrips(tiff), kMostCounted);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, i), stored = TIFFGetStrileByteCount(tiff, i);
        if (stored > 0 && (offset > file || stored > file - offset))
            return true;
    }
    return false;
}

// What a JPEG decoder keeps of the JPEG `bytes` hold (a strip or tile of a
// TIFF) until its last scan has come, where it comes in several (progressive,
// or a first scan without every component): every coefficient, two bytes
// each, 64 to a block, its blocks rounded up to whole units of each
// component's sampling, as libjpeg allocates them. 0 for one it decodes as
// it reads; -1 where its markers up to its first scan are not plainly there
// (a few dozen segments, as a camera or an editor writes them).
qint64 bufferedJpegBytes(const unsigned char* bytes, qint64 size) {
    const auto at = [&](qint64 i) { return i < size ? int(bytes[i]) : -1; };
    const auto be16 = [&](qint64 i) { return i + 1 < size ? qint64(bytes[i]) << 8 | bytes[i + 1] : -1; };
    if (at(0) != 0xFF || at(1) != 0xD8)
        return -1;
    struct Component {
        int h = 1, v = 1;
    };
    std::vector<Component> components;
    qint64 width = 0, height = 0;
    bool progressive = false;
    qint64 pos = 2;
    for (int segments = 0; segments < 256; ++segments) {
        if (at(pos) != 0xFF)
            return -1;
        while (at(pos) == 0xFF)
            ++pos;
        const int marker = at(pos++);
        const qint64 length = be16(pos);
        if (marker < 0 || length < 2)
            return -1;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            const int count = at(pos + 7);
            height = be16(pos + 3);
            width = be16(pos + 5);
            if (count < 1 || count > 10 || height < 1 || width < 1 || length < 8 + 3 * count)
                return -1;
            components.clear();
            for (int c = 0; c < count; ++c) {
                const int sampling = at(pos + 9 + 3 * c);
                components.push_back({std::clamp(sampling >> 4, 1, 4), std::clamp(sampling & 15, 1, 4)});
            }
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        } else if (marker == 0xDA) {
            const int count = at(pos + 2);
            if (components.empty() || count < 1)
                return -1;
            if (!progressive && count >= static_cast<int>(components.size()))
                return 0;
            int hMax = 1, vMax = 1;
            for (const Component& c : components) {
                hMax = std::max(hMax, c.h);
                vMax = std::max(vMax, c.v);
            }
            qint64 blocks = 0;
            for (const Component& c : components) {
                const qint64 across = (width * c.h + 8 * hMax - 1) / (8 * hMax);
                const qint64 down = (height * c.v + 8 * vMax - 1) / (8 * vMax);
                blocks += (across + c.h - 1) / c.h * c.h * ((down + c.v - 1) / c.v * c.v);
            }
            return blocks * 64 * 2;
        }
        pos += length;
    }
    return -1;
}

// The most a JPEG decoder of `tiff` keeps of one of its strips or tiles
// besides its rows (bufferedJpegBytes), read from `bytes` (`size` of them,
// null where they are not at hand); `samples` of a strip or tile where its
// markers are not read: a coefficient for each, with room.
qint64 mostBufferedJpegBytes(TIFF* tiff, const unsigned char* bytes, qint64 size, qint64 samples) {
    // The strips looked at: a picture of more has small ones.
    constexpr std::uint32_t kMostLookedAt = 1 << 16;
    const qint64 unread = samples * 2 * 33 / 32 + (1 << 20);
    const std::uint32_t count = TIFFNumberOfStrips(tiff);
    if (!bytes || count > kMostLookedAt)
        return unread;
    qint64 most = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t offset = TIFFGetStrileOffset(tiff, i), stored = TIFFGetStrileByteCount(tiff, i);
        if (stored == 0 || offset >= std::uint64_t(size))
            continue; // nothing libtiff decodes
        const qint64 kept =
            bufferedJpegBytes(bytes + offset, std::min<qint64>(qint64(stored), size - qint64(offset)));
        most = std::max(most, kept < 0 ? unread : kept);
    }
    return most;
}

// Rows [y, y + count) of `sample`'s plane (or of all samples, where they lie
// together) as the file stores them, one after another, each `rowBytes`
// long: read row by row from strips, or by rows of tiles (`y` at the top of
// one, `count` no more than a tile's rows) through `tile`. A pixel is
// `pixelBits` long; a tile's row is a whole number of bytes.
bool rowsAsStored(TIFF* tiff, std::uint16_t sample, std::uint32_t y, std::uint32_t count, qint64 rowBytes,
                  qint64 pixelBits, unsigned char* rows, unsigned char* tile) {
    if (!TIFFIsTiled(tiff)) {
        if (static_cast<qint64>(TIFFScanlineSize64(tiff)) != rowBytes)
            return false;
        for (std::uint32_t r = 0; r < count; ++r)
            if (TIFFReadScanline(tiff, rows + qint64(r) * rowBytes, y + r, sample) < 0)
                return false;
        return true;
    }
    std::uint32_t width = 0, tileWidth = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    if (tileWidth < 1 || qint64(tileWidth) * pixelBits % 8 != 0)
        return false;
    const qint64 tileRowBytes = static_cast<qint64>(TIFFTileRowSize64(tiff));
    for (std::uint32_t x = 0; x < width; x += tileWidth) {
        if (TIFFReadTile(tiff, tile, x, y, 0, sample) < 0)
            return false;
        const qint64 at = qint64(x) * pixelBits / 8;
        const qint64 across = std::min(tileRowBytes, rowBytes - at);
        for (std::uint32_t r = 0; r < count; ++r)
            std::memcpy(rows + qint64(r) * rowBytes + at, tile + qint64(r) * tileRowBytes,
                        static_cast<size_t>(across));
    }
    return true;
}

// The same rows read from the columns of a picture's tiles, each made anew
// as a picture in strips (TiffTileColumns) and read a row at a time through
// an opening of its own (`columns`, left to right), each row of a column
// through `scratch` into its place in the whole row.
bool rowsOfColumns(const std::vector<TIFF*>& columns, std::uint16_t sample, std::uint32_t y,
                   std::uint32_t count, qint64 rowBytes, qint64 columnBytes, unsigned char* rows,
                   unsigned char* scratch) {
    for (size_t c = 0; c < columns.size(); ++c) {
        const qint64 at = qint64(c) * columnBytes;
        const qint64 across = std::min(static_cast<qint64>(TIFFScanlineSize64(columns[c])), rowBytes - at);
        if (across < 1)
            return false;
        for (std::uint32_t r = 0; r < count; ++r) {
            if (TIFFReadScanline(columns[c], scratch, y + r, sample) < 0)
                return false;
            std::memcpy(rows + qint64(r) * rowBytes + at, scratch, static_cast<size_t>(across));
        }
    }
    return true;
}

// CMYK rows of 8 or 16 bits an ink (`inkBytes` 1 or 2) as colours in
// libtiff's packed ABGR: each ink taken at 8 bits and turned into a colour as
// libtiff turns 8-bit CMYK, the ink's absence times the black's; extra
// samples are left aside, as libtiff leaves them for CMYK. `ink[i]` is where
// ink i of the first pixel lies, `step` the bytes from one pixel's to the
// next's.
void cmykToColours(const unsigned char* const ink[4], int inkBytes, qint64 step, std::uint32_t width,
                   std::uint32_t count, qint64 rowBytes, std::uint32_t* colours) {
    const auto eight = [inkBytes](const unsigned char* at) {
        if (inkBytes == 1)
            return static_cast<std::uint32_t>(*at);
        std::uint16_t v = 0;
        std::memcpy(&v, at, sizeof v);
        return static_cast<std::uint32_t>((v + 128) / 257);
    };
    for (std::uint32_t r = 0; r < count; ++r) {
        std::uint32_t* out = colours + qint64(r) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const qint64 at = qint64(r) * rowBytes + qint64(x) * step;
            const std::uint32_t k = 255 - eight(ink[3] + at);
            const std::uint32_t red = k * (255 - eight(ink[0] + at)) / 255;
            const std::uint32_t green = k * (255 - eight(ink[1] + at)) / 255;
            const std::uint32_t blue = k * (255 - eight(ink[2] + at)) / 255;
            out[x] = red | green << 8 | blue << 16 | 0xFFu << 24;
        }
    }
}

// Colours with an alpha that libtiff gives as they are stored, unassociated,
// premultiplied by it as libtiff premultiplies every other kind's.
void premultiply(std::uint32_t* colours, qint64 count) {
    const auto times = [](std::uint32_t value, std::uint32_t alpha) { return (value * alpha + 127) / 255; };
    for (qint64 i = 0; i < count; ++i) {
        const std::uint32_t abgr = colours[i];
        const std::uint32_t a = TIFFGetA(abgr);
        colours[i] = times(TIFFGetR(abgr), a) | times(TIFFGetG(abgr), a) << 8 |
                     times(TIFFGetB(abgr), a) << 16 | a << 24;
    }
}

} // namespace

ScaledTiffReader::ScaledTiffReader(QIODevice& device, qint64 mostBlock) {
    auto* source = new Source(device, device.pos());
    m_tiff = openOn(source, mostBlock);
    if (!m_tiff) {
        delete source;
        return;
    }
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height) || width < 1 || height < 1 ||
        width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return;
    if ((m_damaged = pastTheEnd(m_tiff)))
        return;
    std::uint16_t planar = PLANARCONFIG_CONTIG, samples = 1, extra = 0, bits = 1, photometric = 0,
                  inks = INKSET_CMYK, format = SAMPLEFORMAT_UINT, compression = COMPRESSION_NONE,
                  fillOrder = FILLORDER_MSB2LSB, orientation = ORIENTATION_TOPLEFT;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_INKSET, &inks);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_FILLORDER, &fillOrder);
    TIFFGetField(m_tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    // A value outside the eight is no turn, as Qt's reader takes it.
    if (TIFFGetField(m_tiff, TIFFTAG_ORIENTATION, &orientation) && orientation >= 1 && orientation <= 8)
        m_orientation = orientation;
    const bool separate = planar == PLANARCONFIG_SEPARATE;
    m_tiled = TIFFIsTiled(m_tiff);
    // libtiff's RGBA reading lets 16-bit CMYK through its check, and then
    // has no way to turn it into colours; nor 8-bit CMYK whose planes lie
    // apart with a plane beyond its four inks (an alpha).
    const bool cmyk = photometric == PHOTOMETRIC_SEPARATED && inks == INKSET_CMYK &&
                      format == SAMPLEFORMAT_UINT && samples >= 4 && samples - extra >= 4 && samples <= 16;
    m_inkBytes = !cmyk ? 0 : bits == 16 ? 2 : bits == 8 && separate && samples > 4 ? 1 : 0;
    // L*a*b* of three samples of 8 or 16 bits, as libtiff's RGBA reading
    // takes it (but with its planes apart too), relative to the file's white.
    if (photometric == PHOTOMETRIC_CIELAB) {
        if (samples != 3 || (bits != 8 && bits != 16) ||
            (format != SAMPLEFORMAT_UINT && format != SAMPLEFORMAT_INT))
            return;
        m_labBytes = bits / 8;
        float* white = nullptr;
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_WHITEPOINT, &white);
        m_lab = std::make_unique<LabColours>(white ? white[0] : 0.0, white ? white[1] : 0.0);
    }
    const bool ownColours = m_inkBytes || m_labBytes;
    char message[1024] = {};
    if (!ownColours && !TIFFRGBAImageOK(m_tiff, message))
        return;
    // libtiff's RGBA reading sets some decoders to give it other rows than
    // they store (a JPEG's YCbCr as RGB): what it holds is counted as it will
    // read. It also tells which planes it turns into colours.
    int alpha = 0;
    if (!ownColours) {
        TIFFRGBAImage probe{};
        if (!TIFFRGBAImageBegin(&probe, m_tiff, 1, message))
            return; // no kind libtiff turns into colours
        alpha = probe.alpha;
        TIFFRGBAImageEnd(&probe);
    }
    const bool grey = photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK;
    // 8-bit grey whose alpha lies beside it comes from libtiff's RGBA reading
    // as stored, which is unassociated where the file says so.
    m_premultiply = grey && bits == 8 && !separate && samples == 2 && alpha == EXTRASAMPLE_UNASSALPHA;
    m_samples = samples;
    m_alpha = !m_labBytes && extra > 0 && extraKinds &&
              (extraKinds[0] == EXTRASAMPLE_ASSOCALPHA || extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
    // A strip or tile is decoded whole, all planes of it where the planes
    // are apart.
    const qint64 planes = separate ? std::max<qint64>(1, samples) : 1;
    std::uint32_t unitRows = 0, unitWidth = width, tileWidth = 0, tileLength = 0;
    if (m_tiled) {
        TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &tileLength);
        TIFFGetField(m_tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        unitRows = tileLength;
        unitWidth = tileWidth;
        m_tileBytes = static_cast<qint64>(TIFFTileSize64(m_tiff));
        m_chunkBytes = planes * m_tileBytes;
    } else {
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &unitRows);
        m_chunkBytes = planes * static_cast<qint64>(TIFFStripSize64(m_tiff));
    }
    unitRows = std::clamp<std::uint32_t>(unitRows, 1, height);
    // libtiff copies a strip or tile as stored unless it reads it where it
    // lies, as it does from a mapping when its bits are in the usual order.
    const bool inPlace = source->bytes && fillOrder == FILLORDER_MSB2LSB;
    m_storedBytes = inPlace ? 0 : largestStored(m_tiff);
    m_rowBytes = static_cast<qint64>(TIFFScanlineSize64(m_tiff));
    // The rows read here are of whole pixels, or of whole bytes of pixels.
    m_pixelBits = qint64(bits) * (separate ? 1 : samples);
    // (YCbCr read by rows only as a JPEG's, which libtiff's RGBA reading has
    // the decoder give as RGB, its samples together.)
    const bool rowsAsColours =
        decodesRowByRow(compression) &&
        (photometric != PHOTOMETRIC_YCBCR || (compression == COMPRESSION_JPEG && !separate));
    // Strips taller than a band are read row by row, where libtiff turns rows
    // into colours as they are stored and decodes them row by row; CMYK and
    // L*a*b* turned into colours here always, as rows or rows of tiles.
    const bool tallStrips = !m_tiled && qint64(width) * unitRows * 4 > kBandBytes;
    const bool rowByRow = tallStrips && rowsAsColours;
    // Tiles larger than a band (a picture in one tile) likewise, each column
    // of them read as a picture in strips.
    bool tallTiles = m_tiled && m_chunkBytes > kBandBytes && rowsAsColours;
    // libtiff's RGBA reading steps past the part of a tile that lies beyond
    // the picture's right edge by a byte a pixel for grey and palette,
    // however many bytes their pixels take: such tiles are read by rows of
    // tiles, and their conversion given whole rows.
    const bool missteps = m_tiled && (!separate || samples == 1) &&
                          (grey || photometric == PHOTOMETRIC_PALETTE) && (bits == 16 || samples > 1);
    // Rows of whole pixels, and tiles' rows of whole bytes, which the
    // reading by rows of tiles or columns puts side by side.
    const bool rowsFit = m_rowBytes > 0 && m_rowBytes == (qint64(width) * m_pixelBits + 7) / 8 &&
                         (!m_tiled || (m_tileBytes > 0 && qint64(tileWidth) * m_pixelBits % 8 == 0));
    tallTiles = tallTiles && rowsFit;
    // It also refuses uncompressed tiles whose bytes it holds in a buffer
    // of another size than a tile's: those it copies (their bits in reverse
    // order; its buffer is a whole number of kilobytes), and those stored
    // with more bytes than a tile has. They are read by rows of tiles through
    // libtiff's reading of a tile, which takes them.
    const bool bareTiles =
        m_tiled && compression == COMPRESSION_NONE && photometric != PHOTOMETRIC_YCBCR && rowsFit;
    m_byRows = ownColours || rowByRow || tallTiles || missteps || bareTiles;
    if (m_byRows &&
        (m_rowBytes < 1 || (m_tiled && m_tileBytes < 1) ||
         (m_inkBytes && m_rowBytes != qint64(width) * (separate ? 1 : samples) * m_inkBytes) ||
         (m_labBytes && (!rowsFit || m_rowBytes != qint64(width) * (separate ? 1 : 3) * m_labBytes))))
        return;
    // The planes read by rows: all samples where they lie together; else
    // those turned into colours (one for grey, three for colour, four inks,
    // and the alpha after them), each through an opening of its own, which
    // reads its plane's rows in turn.
    m_planeSamples = {0};
    if (m_byRows && separate) {
        const int colours = m_inkBytes ? 4 : grey || photometric == PHOTOMETRIC_PALETTE ? 1 : 3;
        for (int s = 1; s < colours; ++s)
            m_planeSamples.push_back(static_cast<std::uint16_t>(s));
        if (alpha)
            m_planeSamples.push_back(static_cast<std::uint16_t>(colours));
    }
    // The other openings read the file's directories made anew, where its
    // bytes can be laid out anew; where they cannot, the file's own, or
    // (columns of tiles) its tiles are read whole, as any tiles are.
    if (source->bytes && (tallTiles || m_planeSamples.size() > 1)) {
        m_lean = std::make_unique<TiffLeanDirectories>(m_tiff, source->bytes, source->size,
                                                       source->descriptor, source->start, tallTiles);
        if (m_lean->isValid())
            m_leanSource = std::shared_ptr<void>(new Source(m_lean->bytes(), m_lean->size()),
                                                 [](void* bytes) { delete static_cast<Source*>(bytes); });
        else
            m_lean.reset();
    }
    auto* leanSource = static_cast<Source*>(m_leanSource.get());
    // Each plane of each column of tiles read through an opening of its own.
    const auto openColumns = [&] {
        if (!m_lean || m_lean->columns() < 1)
            return false;
        // As high as its tiles.
        const std::uint64_t length = (std::uint64_t(height) - 1) / tileLength * tileLength + tileLength;
        const qint64 columnRowBytes = (qint64(tileWidth) * m_pixelBits + 7) / 8;
        for (size_t i = 0; i < m_planeSamples.size(); ++i)
            for (int c = 0; c < m_lean->columns(); ++c) {
                TIFF* column = openOn(leanSource, mostBlock, m_lean->column(c));
                if (!column)
                    return false;
                m_columnTiffs.push_back(column);
                std::uint32_t columnWidth = 0, columnLength = 0;
                std::uint16_t columnSamples = 0;
                if (TIFFIsTiled(column) || !TIFFGetField(column, TIFFTAG_IMAGEWIDTH, &columnWidth) ||
                    columnWidth != tileWidth || !TIFFGetField(column, TIFFTAG_IMAGELENGTH, &columnLength) ||
                    columnLength != length ||
                    !TIFFGetFieldDefaulted(column, TIFFTAG_SAMPLESPERPIXEL, &columnSamples) ||
                    columnSamples != samples)
                    return false;
                // As libtiff's RGBA reading has the file's own opening give
                // a JPEG's YCbCr, as RGB.
                if (photometric == PHOTOMETRIC_YCBCR &&
                    !TIFFSetField(column, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB))
                    return false;
                if (static_cast<qint64>(TIFFScanlineSize64(column)) != columnRowBytes)
                    return false;
            }
        m_columnCount = m_lean->columns();
        m_columnBytes = columnRowBytes;
        return true;
    };
    m_columns = tallTiles && openColumns();
    if (tallTiles && !m_columns) {
        closeColumns();
        m_byRows = ownColours || rowByRow || missteps || bareTiles;
        if (!m_byRows)
            m_planeSamples = {0};
    }
    if (m_byRows && !m_columns) {
        for (size_t i = 1; i < m_planeSamples.size(); ++i) {
            TIFF* other =
                m_lean ? openOn(leanSource, mostBlock, m_lean->picture()) : openOn(source, mostBlock);
            if (!other)
                return;
            m_planeTiffs.push_back(other);
            // The same picture, laid out as the file's own opening reads it.
            if (TIFFIsTiled(other) != TIFFIsTiled(m_tiff) ||
                TIFFScanlineSize64(other) != TIFFScanlineSize64(m_tiff) ||
                (m_tiled && static_cast<qint64>(TIFFTileSize64(other)) != m_tileBytes))
                return;
        }
    }
    if (!m_columns && m_planeTiffs.empty()) { // no opening reads them
        m_lean.reset();
        m_leanSource.reset();
    }
    if (m_byRows && (!m_tiled || m_columns)) {
        const qint64 rowsBytes = qint64(width) * 4 + qint64(m_planeSamples.size()) * m_rowBytes;
        m_band = static_cast<int>(std::clamp<qint64>(kBandBytes / rowsBytes, 1, height));
    } else {
        const qint64 unitBytes = qint64(width) * unitRows * 4;
        const qint64 units = m_byRows ? 1 : std::max<qint64>(1, kBandBytes / unitBytes);
        m_band = static_cast<int>(std::min<qint64>(height, units * unitRows));
    }

    // What the openings hold. The file's tags as its own opening read them
    // (a tag's value is held twice for a moment as it is read).
    m_tagBytes = source->bytes
                     ? std::max<qint64>(0, TiffLeanDirectories::directoryBytes(source->bytes, source->size))
                     : 0;
    if (compression == COMPRESSION_JPEG) {
        // A JPEG decoder's rows of samples (and their colour halved both
        // ways, made whole); and the coefficients it keeps of a strip or tile
        // that comes in several scans.
        const qint64 unitSamples = qint64(unitWidth) * unitRows * (separate ? 1 : samples);
        m_decoderBytes = qint64(unitWidth) * samples * 32 +
                         mostBufferedJpegBytes(m_tiff, source->bytes, source->size, unitSamples);
    }
    // Read by rows with a compression whose decoder decodes a strip or tile
    // whole into a buffer of its own first.
    if (m_byRows && !decodesRowByRow(compression))
        m_decoderBytes += m_chunkBytes / planes;
    const bool fileReads = !m_columns;
    m_openingsBytes = openingBytes(TIFFNumberOfStrips(m_tiff), 2 * m_tagBytes) +
                      (fileReads ? m_storedBytes + m_decoderBytes : 0);
    const qint64 otherTags = m_lean ? m_lean->tagBytes() : 2 * m_tagBytes;
    for (size_t i = 0; i < m_planeTiffs.size(); ++i)
        m_openingsBytes +=
            openingBytes(TIFFNumberOfStrips(m_tiff), otherTags) + m_storedBytes + m_decoderBytes;
    if (m_columns) {
        const qint64 stored = fillOrder == FILLORDER_MSB2LSB ? 0 : m_lean->largestColumnStrip();
        m_openingsBytes +=
            qint64(m_columnTiffs.size()) *
            (openingBytes(m_lean->columnStrips(), m_lean->tagBytes()) + stored + m_decoderBytes);
    }
    m_size = QSize(static_cast<int>(width), static_cast<int>(height));
}

qint64 ScaledTiffReader::openingBytes(qint64 strips, qint64 tags) const {
    // Where libtiff's strips and tiles lie, and a decoder's own state.
    return strips * 16 + (256 << 10) + tags;
}

void ScaledTiffReader::closeColumns() {
    for (TIFF* column : m_columnTiffs)
        TIFFClose(column);
    m_columnTiffs.clear();
    m_columns = false;
    m_columnCount = 0;
    m_columnBytes = 0;
}

ScaledTiffReader::~ScaledTiffReader() {
    closeColumns();
    for (TIFF* other : m_planeTiffs)
        TIFFClose(other);
    if (m_tiff) {
        auto* source = static_cast<Source*>(TIFFClientdata(m_tiff));
        TIFFClose(m_tiff);
        delete source;
    }
}

qint64 ScaledTiffReader::heldBytes(QSize target) const {
    if (!m_size.isValid())
        return 0;
    const qint64 colours = qint64(m_size.width()) * m_band * 4;
    // Read by rows: the band's rows of every plane read as decoded, and a
    // tile, or a column's row; else a strip or tile of every plane as
    // libtiff's RGBA reading decodes it.
    const qint64 planes = qint64(m_planeSamples.size());
    const qint64 decoded = m_byRows ? planes * m_band * m_rowBytes + (m_columns ? m_columnBytes
                                                                      : m_tiled ? m_tileBytes
                                                                                : 0)
                                    : m_chunkBytes;
    // The directories made anew (or a buffer's copy).
    const qint64 lean = m_lean ? m_lean->heldBytes() : 0;
    const qint64 sums = qint64(target.width()) * 4 * 8;
    const qint64 result = qint64(target.width()) * target.height() * 4;
    return colours + decoded + m_openingsBytes + lean + sums + result + (1 << 20);
}

QImage ScaledTiffReader::read(QSize target) {
    if (!m_size.isValid())
        return {};
    target = target.boundedTo(m_size).expandedTo(QSize(1, 1));
    const bool ownColours = m_inkBytes || m_labBytes;
    TIFFRGBAImage image{};
    char message[1024] = {};
    if (!ownColours && !TIFFRGBAImageBegin(&image, m_tiff, 1, message))
        return {};
    // Rows as stored: the caller turns the picture as its tag says.
    image.req_orientation = image.orientation;
    const auto width = static_cast<std::uint32_t>(m_size.width());
    const auto height = static_cast<std::uint32_t>(m_size.height());
    const std::vector<std::uint32_t> columns = pixelBlocks(width, target.width());
    const std::vector<std::uint32_t> rows = pixelBlocks(height, target.height());
    std::vector<std::uint32_t> band(size_t(width) * static_cast<size_t>(m_band));
    const qint64 planeBytes = m_byRows ? m_band * m_rowBytes : 0;
    std::vector<unsigned char> stored(static_cast<size_t>(planeBytes) * m_planeSamples.size());
    std::vector<unsigned char> tile(!m_byRows   ? 0
                                    : m_columns ? static_cast<size_t>(m_columnBytes)
                                    : m_tiled   ? static_cast<size_t>(m_tileBytes)
                                                : 0);
    std::vector<std::uint64_t> sums(size_t(target.width()) * 4, 0);
    QImage out(target, m_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Rows read here must be as long as when they were counted.
    bool read = !out.isNull() && (!m_byRows || static_cast<qint64>(TIFFScanlineSize64(m_tiff)) == m_rowBytes);
    // Where each plane's rows lie: libtiff's RGBA reading takes grey's one
    // plane for all three colours.
    unsigned char* plane[4] = {};
    for (size_t i = 0; i < 4; ++i)
        plane[i] = stored.data() + planeBytes * qint64(std::min(i, m_planeSamples.size() - 1));
    if (m_planeSamples.size() == 1 || m_planeSamples.size() == 2)
        plane[1] = plane[2] = plane[0];
    unsigned char* alphaPlane = m_planeSamples.size() == 2 ? stored.data() + planeBytes : plane[3];
    const size_t columnCount = static_cast<size_t>(m_columnCount);
    size_t ty = 0;
    for (std::uint32_t y = 0; read && y < height; y += static_cast<std::uint32_t>(m_band)) {
        const std::uint32_t count = std::min<std::uint32_t>(static_cast<std::uint32_t>(m_band), height - y);
        if (!m_byRows) {
            image.row_offset = static_cast<int>(y);
            image.col_offset = 0;
            read = TIFFRGBAImageGet(&image, band.data(), width, count);
            if (!read)
                break;
        } else {
            for (size_t i = 0; read && i < m_planeSamples.size(); ++i) {
                unsigned char* rowsOfPlane = stored.data() + planeBytes * qint64(i);
                if (m_columns) {
                    const std::vector<TIFF*> ofPlane(m_columnTiffs.begin() + qint64(i * columnCount),
                                                     m_columnTiffs.begin() + qint64((i + 1) * columnCount));
                    read = rowsOfColumns(ofPlane, m_planeSamples[i], y, count, m_rowBytes, m_columnBytes,
                                         rowsOfPlane, tile.data());
                } else {
                    read = rowsAsStored(i == 0 ? m_tiff : m_planeTiffs[i - 1], m_planeSamples[i], y, count,
                                        m_rowBytes, m_pixelBits, rowsOfPlane, tile.data());
                }
            }
            if (!read)
                break;
            const bool separate = m_planeSamples.size() > 1;
            if (m_inkBytes) {
                const qint64 step = separate ? m_inkBytes : qint64(m_inkBytes) * m_samples;
                const unsigned char* ink[4];
                for (int i = 0; i < 4; ++i)
                    ink[i] = separate ? stored.data() + planeBytes * i : stored.data() + m_inkBytes * i;
                cmykToColours(ink, m_inkBytes, step, width, count, m_rowBytes, band.data());
            } else if (m_labBytes) {
                const qint64 step = separate ? m_labBytes : qint64(m_labBytes) * 3;
                for (std::uint32_t r = 0; r < count; ++r) {
                    const qint64 row = qint64(r) * m_rowBytes;
                    const unsigned char* const lab[3] = {
                        separate ? plane[0] + row : stored.data() + row,
                        separate ? plane[1] + row : stored.data() + row + m_labBytes,
                        separate ? plane[2] + row : stored.data() + row + 2 * m_labBytes};
                    m_lab->toColours(lab, m_labBytes, step, width, band.data() + size_t(r) * width);
                }
            } else if (separate) {
                image.put.separate(&image, band.data(), 0, y, width, count, 0, 0, plane[0], plane[1],
                                   plane[2], image.alpha ? alphaPlane : nullptr);
            } else {
                image.put.contig(&image, band.data(), 0, y, width, count, 0, 0, stored.data());
            }
        }
        if (m_premultiply)
            premultiply(band.data(), qint64(width) * count);
        for (std::uint32_t r = 0; r < count; ++r) {
            const std::uint32_t* pixel = band.data() + size_t(r) * width;
            for (size_t tx = 0; tx + 1 < columns.size(); ++tx) {
                std::uint64_t* s = sums.data() + tx * 4;
                for (std::uint32_t x = columns[tx]; x < columns[tx + 1]; ++x) {
                    const std::uint32_t abgr = pixel[x];
                    s[0] += TIFFGetR(abgr);
                    s[1] += TIFFGetG(abgr);
                    s[2] += TIFFGetB(abgr);
                    s[3] += TIFFGetA(abgr);
                }
            }
            if (y + r + 1 != rows[ty + 1])
                continue;
            // The block's mean; the colours come premultiplied by their alpha.
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(ty)));
            const std::uint64_t blockHeight = rows[ty + 1] - rows[ty];
            for (size_t tx = 0; tx + 1 < columns.size(); ++tx) {
                const std::uint64_t n = blockHeight * (columns[tx + 1] - columns[tx]);
                const std::uint64_t* s = sums.data() + tx * 4;
                const auto mean = [n](std::uint64_t sum) { return static_cast<int>((sum + n / 2) / n); };
                line[tx] = qRgba(mean(s[0]), mean(s[1]), mean(s[2]), m_alpha ? mean(s[3]) : 255);
            }
            std::fill(sums.begin(), sums.end(), 0);
            ++ty;
        }
    }
    if (!ownColours)
        TIFFRGBAImageEnd(&image);
    return read ? out : QImage();
}

} // namespace ui
