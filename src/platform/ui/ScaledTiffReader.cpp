#include "platform/ui/ScaledTiffReader.h"

#include "platform/ui/PixelBlocks.h"

#include <QIODevice>

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <vector>

namespace ui {
namespace {

// A band is at least a strip or a row of tiles, and more of them up to this
// many bytes of colours: fewer calls, each strip decoded once.
constexpr qint64 kBandBytes = 8 << 20;

struct Source {
    QIODevice* device;
    qint64 start;
};

tmsize_t readProc(thandle_t handle, void* out, tmsize_t size) {
    auto* source = static_cast<Source*>(handle);
    return static_cast<tmsize_t>(source->device->read(static_cast<char*>(out), static_cast<qint64>(size)));
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return -1;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<Source*>(handle);
    QIODevice& device = *source->device;
    const qint64 size = device.size() - source->start;
    qint64 base = 0;
    if (whence == SEEK_CUR)
        base = device.pos() - source->start;
    else if (whence == SEEK_END)
        base = size;
    // An offset beyond what a file can hold wraps to a negative one here.
    const qint64 to = base + static_cast<qint64>(offset);
    if (offset > toff_t(INT64_MAX / 2) || to < 0 || !device.seek(source->start + to))
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(to);
}

int closeProc(thandle_t) {
    return 0;
}

toff_t sizeProc(thandle_t handle) {
    auto* source = static_cast<Source*>(handle);
    return static_cast<toff_t>(std::max<qint64>(0, source->device->size() - source->start));
}

int mapProc(thandle_t, void**, toff_t*) {
    return 0;
}

void unmapProc(thandle_t, void*, toff_t) {}

// A damaged file's complaints are no one's business: the read fails.
int quiet(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

} // namespace

ScaledTiffReader::ScaledTiffReader(QIODevice& device, qint64 mostBlock) {
    auto* source = new Source{&device, device.pos()};
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(mostBlock));
    TIFFOpenOptionsSetErrorHandlerExtR(options, quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, quiet, nullptr);
    // "m": the file is read, never mapped.
    m_tiff = TIFFClientOpenExt("picture", "rm", source, readProc, writeProc, seekProc, closeProc, sizeProc,
                               mapProc, unmapProc, options);
    TIFFOpenOptionsFree(options);
    if (!m_tiff) {
        delete source;
        return;
    }
    std::uint32_t width = 0, height = 0;
    char message[1024] = {};
    if (!TIFFGetField(m_tiff, TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(m_tiff, TIFFTAG_IMAGELENGTH, &height) || width < 1 || height < 1 ||
        width > 0x7FFFFFFF || height > 0x7FFFFFFF || !TIFFRGBAImageOK(m_tiff, message))
        return;
    std::uint16_t planar = PLANARCONFIG_CONTIG, samples = 1, extra = 0;
    std::uint16_t* extraKinds = nullptr;
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(m_tiff, TIFFTAG_EXTRASAMPLES, &extra, &extraKinds);
    m_alpha = extra > 0 && extraKinds &&
              (extraKinds[0] == EXTRASAMPLE_ASSOCALPHA || extraKinds[0] == EXTRASAMPLE_UNASSALPHA);
    // A strip or tile is held as stored and as decoded, all planes of it
    // where the planes are apart.
    const qint64 planes = planar == PLANARCONFIG_SEPARATE ? std::max<qint64>(1, samples) : 1;
    std::uint32_t unitRows = 0;
    if (TIFFIsTiled(m_tiff)) {
        TIFFGetField(m_tiff, TIFFTAG_TILELENGTH, &unitRows);
        m_chunkBytes = 2 * planes * static_cast<qint64>(TIFFTileSize64(m_tiff));
    } else {
        TIFFGetFieldDefaulted(m_tiff, TIFFTAG_ROWSPERSTRIP, &unitRows);
        m_chunkBytes = 2 * planes * static_cast<qint64>(TIFFStripSize64(m_tiff));
    }
    unitRows = std::clamp<std::uint32_t>(unitRows, 1, height);
    const qint64 unitBytes = qint64(width) * unitRows * 4;
    const qint64 units = std::max<qint64>(1, kBandBytes / unitBytes);
    m_band = static_cast<int>(std::min<qint64>(height, units * unitRows));
    m_size = QSize(static_cast<int>(width), static_cast<int>(height));
}

ScaledTiffReader::~ScaledTiffReader() {
    if (m_tiff) {
        auto* source = static_cast<Source*>(TIFFClientdata(m_tiff));
        TIFFClose(m_tiff);
        delete source;
    }
}

qint64 ScaledTiffReader::heldBytes(QSize target) const {
    if (!m_size.isValid())
        return 0;
    const qint64 band = qint64(m_size.width()) * m_band * 4;
    const qint64 sums = qint64(target.width()) * 4 * 8;
    const qint64 result = qint64(target.width()) * target.height() * 4;
    return band + m_chunkBytes + sums + result + (1 << 20);
}

QImage ScaledTiffReader::read(QSize target) {
    if (!m_size.isValid())
        return {};
    target = target.boundedTo(m_size).expandedTo(QSize(1, 1));
    TIFFRGBAImage image{};
    char message[1024] = {};
    if (!TIFFRGBAImageBegin(&image, m_tiff, 1, message))
        return {};
    // Rows as stored: the caller turns the picture as its tag says.
    image.req_orientation = image.orientation;
    const auto width = static_cast<std::uint32_t>(m_size.width());
    const auto height = static_cast<std::uint32_t>(m_size.height());
    const std::vector<std::uint32_t> columns = pixelBlocks(width, target.width());
    const std::vector<std::uint32_t> rows = pixelBlocks(height, target.height());
    std::vector<std::uint32_t> band(size_t(width) * static_cast<size_t>(m_band));
    std::vector<std::uint64_t> sums(size_t(target.width()) * 4, 0);
    QImage out(target, m_alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    bool read = !out.isNull();
    size_t ty = 0;
    for (std::uint32_t y = 0; read && y < height; y += static_cast<std::uint32_t>(m_band)) {
        const std::uint32_t count = std::min<std::uint32_t>(static_cast<std::uint32_t>(m_band), height - y);
        image.row_offset = static_cast<int>(y);
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, band.data(), width, count)) {
            read = false;
            break;
        }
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
    TIFFRGBAImageEnd(&image);
    return read ? out : QImage();
}

} // namespace ui
