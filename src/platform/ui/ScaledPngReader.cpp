#include "platform/ui/ScaledPngReader.h"

#include "platform/ui/PixelBlocks.h"

#include <QIODevice>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
namespace {

void readData(png_structp png, png_bytep out, size_t size) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(out), static_cast<qint64>(size)) != static_cast<qint64>(size))
        png_error(png, "the data ends early");
}

[[noreturn]] void onError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Everything the decoding changes lives here, on the heap, so that it is
// sound after libpng's error jump.
struct Work {
    std::vector<png_byte> row;
    std::vector<std::uint32_t> columns; // block starts along a row
    std::vector<std::uint32_t> rows;    // block starts down the picture
    std::vector<std::uint64_t> sums;    // per pixel of a row of the result and channel
    // An interlaced picture's sums for every pixel of the result, in four
    // bytes where a block's cannot overflow them.
    std::vector<std::uint32_t> smallSums;
    QImage out;
};

// The most a channel of one pixel adds to its block's sum: a colour weighed
// by its alpha.
constexpr std::uint64_t kMostAdded = 255 * 255;

// Whether the sums of an interlaced picture of `own` size read at `size`
// fit four bytes.
bool smallSumsFit(QSize own, QSize size) {
    const std::uint64_t most = mostPerBlock(std::uint64_t(own.width()), std::uint64_t(size.width())) *
                               mostPerBlock(std::uint64_t(own.height()), std::uint64_t(size.height()));
    return most * kMostAdded <= 0xFFFFFFFFu;
}

// The pixel of the result from its block's sums. With transparency the
// colours are weighed by their alpha, so that transparent pixels add no
// colour of their own.
template <class Sum> QRgb pixel(const Sum* sum, int channels, std::uint64_t count) {
    const auto mean = [](std::uint64_t s, std::uint64_t n) { return static_cast<int>((s + n / 2) / n); };
    if (channels == 1)
        return qRgb(mean(sum[0], count), mean(sum[0], count), mean(sum[0], count));
    if (channels == 3)
        return qRgb(mean(sum[0], count), mean(sum[1], count), mean(sum[2], count));
    const std::uint64_t alpha = sum[3];
    if (alpha == 0)
        return qRgba(0, 0, 0, 0);
    return qRgba(mean(sum[0], alpha), mean(sum[1], alpha), mean(sum[2], alpha), mean(alpha, count));
}

// Adds the pixels of one decoded row, those at x = first, first + step, ...,
// to the sums of a row of the result.
template <class Sum>
void add(const png_byte* row, int channels, std::uint32_t width, std::uint32_t first, std::uint32_t step,
         const std::vector<std::uint32_t>& columns, Sum* sums) {
    size_t tx = 0;
    for (std::uint32_t x = first; x < width; x += step) {
        while (x >= columns[tx + 1])
            ++tx;
        const png_byte* p = row + std::size_t(x) * static_cast<size_t>(channels);
        Sum* s = sums + tx * static_cast<size_t>(channels);
        if (channels == 4) {
            const Sum a = p[3];
            s[0] += p[0] * a;
            s[1] += p[1] * a;
            s[2] += p[2] * a;
            s[3] += a;
        } else {
            for (int c = 0; c < channels; ++c)
                s[c] += p[c];
        }
    }
}

// The fast way for the common picture: one channel, every pixel of the row.
void addGrey(const png_byte* row, const std::vector<std::uint32_t>& columns, std::uint64_t* sums) {
    const size_t targetWidth = columns.size() - 1;
    for (size_t tx = 0; tx < targetWidth; ++tx) {
        std::uint32_t s = 0;
        for (std::uint32_t x = columns[tx]; x < columns[tx + 1]; ++x)
            s += row[x];
        sums[tx] += s;
    }
}

// Row `ty` of the result from the sums of its pixels.
template <class Sum> void writeRow(Work& w, int ty, int channels, const Sum* sums) {
    const size_t targetWidth = w.columns.size() - 1;
    const std::uint64_t blockHeight = w.rows[static_cast<size_t>(ty) + 1] - w.rows[static_cast<size_t>(ty)];
    if (channels == 1) {
        uchar* line = w.out.scanLine(ty);
        for (size_t tx = 0; tx < targetWidth; ++tx) {
            const std::uint64_t count = blockHeight * (w.columns[tx + 1] - w.columns[tx]);
            line[tx] = static_cast<uchar>((sums[tx] + count / 2) / count);
        }
        return;
    }
    auto* line = reinterpret_cast<QRgb*>(w.out.scanLine(ty));
    for (size_t tx = 0; tx < targetWidth; ++tx) {
        const std::uint64_t count = blockHeight * (w.columns[tx + 1] - w.columns[tx]);
        line[tx] = pixel(sums + tx * static_cast<size_t>(channels), channels, count);
    }
}

} // namespace

QImage ScaledPngReader::read(QIODevice& device, QSize size) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    const auto work = std::make_unique<Work>();
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &device, readData);
    // Text and colour profiles are of no use here; a crafted one can unpack
    // into a great deal.
    png_set_chunk_malloc_max(png, 8 << 20);
    png_set_chunk_cache_max(png, 1000);
    png_set_user_limits(png, 1'000'000, 1'000'000);
    png_read_info(png, info);

    const std::uint32_t width = png_get_image_width(png, info);
    const std::uint32_t height = png_get_image_height(png, info);
    if (std::uint64_t(width) * height > std::uint64_t(kMostPixels))
        png_error(png, "too many pixels");
    const int colourType = png_get_color_type(png, info);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    png_set_expand(png); // palette to RGB, grey below 8 bits to 8, tRNS to alpha
    png_set_strip_16(png);
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (!(colourType & PNG_COLOR_MASK_COLOR) && alpha)
        png_set_gray_to_rgb(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 1 && channels != 3 && channels != 4)
        png_error(png, "unexpected channels");

    size = size.boundedTo(QSize(int(width), int(height))).expandedTo(QSize(1, 1));
    Work& w = *work;
    w.row.resize(png_get_rowbytes(png, info));
    w.columns = pixelBlocks(width, size.width());
    w.rows = pixelBlocks(height, size.height());
    const size_t rowSums = size_t(size.width()) * static_cast<size_t>(channels);
    const size_t allSums = rowSums * static_cast<size_t>(size.height());
    const bool small = interlaced && smallSumsFit(QSize(int(width), int(height)), size);
    if (small)
        w.smallSums.assign(allSums, 0);
    else
        w.sums.assign(interlaced ? allSums : rowSums, 0);
    w.out = QImage(size, channels == 1   ? QImage::Format_Grayscale8
                         : channels == 3 ? QImage::Format_RGB32
                                         : QImage::Format_ARGB32);
    if (w.out.isNull())
        png_error(png, "no memory");

    if (!interlaced) {
        int ty = 0;
        for (std::uint32_t y = 0; y < height; ++y) {
            png_read_row(png, w.row.data(), nullptr);
            if (channels == 1)
                addGrey(w.row.data(), w.columns, w.sums.data());
            else
                add(w.row.data(), channels, width, 0, 1, w.columns, w.sums.data());
            if (y + 1 == w.rows[static_cast<size_t>(ty) + 1]) {
                writeRow(w, ty, channels, w.sums.data());
                std::fill(w.sums.begin(), w.sums.end(), 0);
                ++ty;
            }
        }
    } else {
        // Adam7: where each pass's pixels lie.
        static constexpr std::uint32_t kX0[7] = {0, 4, 0, 2, 0, 1, 0}, kDx[7] = {8, 8, 4, 4, 2, 2, 1};
        static constexpr std::uint32_t kY0[7] = {0, 0, 4, 0, 2, 0, 1}, kDy[7] = {8, 8, 8, 4, 4, 2, 2};
        for (int pass = 0; pass < passes && pass < 7; ++pass) {
            int ty = 0;
            for (std::uint32_t y = 0; y < height; ++y) {
                png_read_row(png, w.row.data(), nullptr);
                while (y >= w.rows[static_cast<size_t>(ty) + 1])
                    ++ty;
                if (y < kY0[pass] || (y - kY0[pass]) % kDy[pass] != 0)
                    continue;
                if (small)
                    add(w.row.data(), channels, width, kX0[pass], kDx[pass], w.columns,
                        w.smallSums.data() + size_t(ty) * rowSums);
                else
                    add(w.row.data(), channels, width, kX0[pass], kDx[pass], w.columns,
                        w.sums.data() + size_t(ty) * rowSums);
            }
        }
        for (int ty = 0; ty < size.height(); ++ty) {
            if (small)
                writeRow(w, ty, channels, w.smallSums.data() + size_t(ty) * rowSums);
            else
                writeRow(w, ty, channels, w.sums.data() + size_t(ty) * rowSums);
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(w.out);
}

qint64 ScaledPngReader::heldBytes(QSize own, QSize size, bool interlaced, int channels) {
    channels = channels == 1 || channels == 3 ? channels : 4;
    // A row at up to 16 bits and four channels, as stored and as the one
    // before it (its filters refer to it), and as decoded.
    const qint64 rows = qint64(own.width()) * (8 + 8 + 4);
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 sums = interlaced ? pixels * channels * (smallSumsFit(own, size) ? 4 : 8)
                                   : qint64(size.width()) * channels * 8;
    // Grey comes back at a byte a pixel, its rows padded to four.
    const qint64 result = channels == 1 ? (qint64(size.width()) + 3) / 4 * 4 * size.height() : pixels * 4;
    return rows + sums + result + (1 << 20);
}

} // namespace ui
