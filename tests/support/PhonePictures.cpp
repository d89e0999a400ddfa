/*
 * Writes made-up photos as JPEG, PNG, GIF, TIFF and BMP files in the variants that callers ask
 * for, and can keep the processor cores busy meanwhile. The writers draw their pixels from Photo,
 * whose grain depends on how many pixels were asked for before, so each starts a fresh Photo and
 * asks for the pixels row by row. Where a format wants the picture several times, in passes or
 * planes, a new Photo is started for each so that a pixel keeps its colour. A file that cannot be
 * opened ends in a std::runtime_error.
 */
#include "support/PhonePictures.h"

#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#include <stdexcept>

#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testenv {
namespace phone {
namespace {

// A photo's light and shade: gradients with a grain that a fast generator
// gives, so the same call gives the same picture.
class Photo {
public:
    Photo(int width, int height) : m_width(width), m_height(height) {}
    // The red, green and blue of (x, y), 0 to 255.
    void rgb(int x, int y, int out[3]) {
        // Unsigned arithmetic wraps round, so the sequence is well defined. It moves on once a
        // call whatever x and y are: asking for the same pixels in another order gives another
        // grain.
        m_seed = m_seed * 1103515245u + 12345u;
        // Taken from the upper bits, as the low bits of such a generator repeat after a short
        // while. The grain is 0 to 23, the same for the three colours of a pixel.
        const int grain = static_cast<int>((m_seed >> 16) % 24);
        // The gradient reaches at most 254, and the sum wraps instead of stopping at 255: 250 with
        // a grain of 10 gives 4. That puts hard specks near the bright edge.
        out[0] = (x * 255 / m_width + grain) % 256;
        out[1] = (y * 255 / m_height + grain) % 256;
        // Blue runs along the diagonal and starts again every 2048 steps of x + y.
        out[2] = ((x + y) / 8 + grain) % 256;
    }

private:
    int m_width;
    int m_height;
    // The seed is fixed, so two objects of the same size give the same pixels when asked in the
    // same order.
    unsigned m_seed = 35;
};

// An EXIF block (APP1) that holds only the orientation.
std::vector<JOCTET> exifOrientation(int orientation) {
    // Offsets inside the block count from the first 'M', not from "Exif". The value is a SHORT in
    // a field of four bytes and stands at its left: orientation 6 is stored as 0, 6, 0, 0.
    std::vector<JOCTET> b = {'E', 'x', 'i', 'f', 0, 0,
                             // TIFF header, big-endian, first directory at 8
                             'M', 'M', 0, 42, 0, 0, 0, 8,
                             // one entry: tag 0x0112, SHORT, count 1, the value
                             0, 1, 0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<JOCTET>(orientation), 0, 0,
                             // no next directory
                             0, 0, 0, 0};
    return b;
}

} // namespace

// An orientation of 0 writes no EXIF block. The pixels are not turned to match the orientation;
// the tag alone tells a reader to do so.
void writeJpeg(const QString& path, int width, int height, Jpeg kind, int orientation) {
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        throw std::runtime_error("cannot write the JPEG");
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, out);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    const bool cmyk = kind == Jpeg::Cmyk;
    // Both must be set before jpeg_set_defaults, which chooses the colour space of the file and
    // the sampling of its components from them.
    c.input_components = cmyk ? 4 : 3;
    c.in_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    // By default brightness is sampled 2 x 2 against 1 x 1 for the two colour components, which
    // halves the colour both ways. With brightness at 1 x 1 too, all three are kept at full size.
    if (kind == Jpeg::Progressive444)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    // The script of scans depends on the components, so it is made after the defaults and before
    // the compression starts.
    if (kind == Jpeg::Progressive || kind == Jpeg::Progressive444)
        jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // A marker can be written only between jpeg_start_compress and the first row; there it comes
    // ahead of the picture's data.
    if (orientation) {
        const auto exif = exifOrientation(orientation);
        jpeg_write_marker(&c, JPEG_APP0 + 1, exif.data(), static_cast<unsigned>(exif.size()));
    }
    Photo photo(width, height);
    std::vector<JSAMPLE> row(static_cast<size_t>(width) * c.input_components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            JSAMPLE* at = row.data() + static_cast<size_t>(x) * c.input_components;
            if (cmyk) { // Adobe's inverted CMYK, as Photoshop writes it
                // Black is what the brightest of the three colours lacks, so at least one of the
                // other inks is 0. For (200, 100, 50) black is 55 and the inks are 0, 100 and 150,
                // stored inverted as 255, 155, 105 and 200.
                const int k = 255 - std::max({p[0], p[1], p[2]});
                at[0] = static_cast<JSAMPLE>(255 - (255 - p[0] - k));
                at[1] = static_cast<JSAMPLE>(255 - (255 - p[1] - k));
                at[2] = static_cast<JSAMPLE>(255 - (255 - p[2] - k));
                at[3] = static_cast<JSAMPLE>(255 - k);
            } else {
                at[0] = static_cast<JSAMPLE>(p[0]);
                at[1] = static_cast<JSAMPLE>(p[1]);
                at[2] = static_cast<JSAMPLE>(p[2]);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    // This writes out what libjpeg still holds, so the file must stay open until after it.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::fclose(out);
}

void writeInterlacedPng16(const QString& path, int width, int height, bool alpha) {
    writePng(path, width, height, 16, alpha, true);
}

// For 16 bits a sample takes two bytes; any other value of `bits` is laid out here as one byte a
// sample.
void writePng(const QString& path, int width, int height, int bits, bool alpha, bool interlaced) {
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        throw std::runtime_error("cannot write the PNG");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, where setjmp then returns non-zero.
    // The jump is turned into an exception after libpng's structures and the file are released.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(out);
        throw std::runtime_error("libpng failed");
    }
    png_init_io(png, out);
    // The lightest compression, to write large pictures quickly.
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bits,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Seven passes for Adam7, one otherwise. With this handling on, libpng expects the whole
    // picture's rows in each pass and picks out the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    const size_t channels = alpha ? 4 : 3;
    const size_t sampleBytes = bits == 16 ? 2 : 1;
    std::vector<png_byte> row(static_cast<size_t>(width) * channels * sampleBytes);
    for (int pass = 0; pass < passes; ++pass) {
        // Started again for each pass; a generator running on would give a pixel another grain in
        // each, and the picture would depend on the pass that wrote it.
        Photo photo(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // The fourth value is the alpha, worked out even when it is not written. It
                // changes only across the width: at a width of 100 it is 255 at x = 50 and 0 at x
                // = 0.
                int p[4];
                photo.rgb(x, y, p);
                // Opaque in the middle, fading out towards the edges.
                p[3] = 255 - std::min(255, 2 * std::abs(x - width / 2) * 255 / std::max(1, width));
                png_byte* at = row.data() + static_cast<size_t>(x) * channels * sampleBytes;
                for (size_t i = 0; i < channels; ++i) {
                    // PNG stores the high byte first. At 16 bits the low byte is x + y, so that
                    // the samples hold more than 8 bits' worth of detail: 200 at x + y = 10
                    // becomes 51210.
                    at[sampleBytes * i] = static_cast<png_byte>(p[i]);
                    if (sampleBytes == 2)
                        at[2 * i + 1] = static_cast<png_byte>(x + y);
                }
            }
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// The photo's colours are not matched to the palette: the mean of red and green serves as the
// index, and the palette turns it into a colour of its own.
void writePalettedGif(const QString& path, int width, int height) {
    QByteArray gif("GIF89a");
    // GIF stores its numbers low byte first; the value must fit in 16 bits.
    const auto le16 = [&gif](int v) {
        gif.append(static_cast<char>(v & 0xFF));
        gif.append(static_cast<char>(v >> 8));
    };
    le16(width);
    le16(height);
    gif.append(char(0xF7)); // a global table of 256 colours
    gif.append(char(0));
    gif.append(char(0));
    // Entry 10, for instance, is (10, 245, 70).
    for (int i = 0; i < 256; ++i) {
        gif.append(static_cast<char>(i));
        gif.append(static_cast<char>(255 - i));
        gif.append(static_cast<char>((i * 7) % 256));
    }
    // The comma opens the one image, placed at 0, 0 and as large as the whole canvas.
    gif.append(',');
    le16(0);
    le16(0);
    le16(width);
    le16(height);
    // No colour table of its own and no interlacing: the global table holds.
    gif.append(char(0));
    gif.append(char(8)); // codes of 9 bits: 256 clears, 257 ends
    // Only literal codes, the table cleared before it would need codes of 10
    // bits: the decoder does the whole of its work, the encoder none.
    QByteArray data;
    // Bits not yet written, the oldest lowest. Fewer than 8 remain between codes, so a further 9
    // fit easily.
    quint32 bits = 0;
    int count = 0;
    const auto code = [&](int value) {
        // A code goes in above the bits left over. The clear code 256 writes the byte 0 and leaves
        // a single 1; a following 5 makes 11, written as the next byte, with two bits left.
        bits |= quint32(value) << count;
        count += 9;
        while (count >= 8) {
            data.append(static_cast<char>(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    // A decoder adds an entry for each code after the first that follows a clear. From 258 on, 250
    // literals fill the table only up to 506, below the 512 at which codes would grow to 10 bits.
    int sinceClear = 0;
    Photo photo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (sinceClear == 0)
                code(256);
            int p[3];
            photo.rgb(x, y, p);
            code((p[0] + p[1]) / 2);
            sinceClear = (sinceClear + 1) % 250;
        }
    }
    // The end code, after which the last incomplete byte is written with zeros above its bits.
    code(257);
    if (count > 0)
        data.append(static_cast<char>(bits & 0xFF));
    // The data goes in blocks of at most 255 bytes, each led by its length: 600 bytes become
    // blocks of 255, 255 and 90. A block of length 0 ends them, then ';' ends the file.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        gif.append(static_cast<char>(n));
        gif.append(data.constData() + at, n);
    }
    gif.append(char(0));
    gif.append(';');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(gif) != gif.size())
        throw std::runtime_error("cannot write the GIF");
}

void writeTiff(const QString& path, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB888);
    Photo photo(width, height);
    for (int y = 0; y < height; ++y) {
        // Each row is fetched by scanLine because QImage pads rows to four bytes: 101 pixels take
        // 303 bytes in a row of 304.
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            line[3 * x] = static_cast<uchar>(p[0]);
            line[3 * x + 1] = static_cast<uchar>(p[1]);
            line[3 * x + 2] = static_cast<uchar>(p[2]);
        }
    }
    // Qt writes TIFF through an image plugin; without it the write fails and the exception below
    // is thrown.
    QImageWriter writer(path, "tiff");
    writer.setCompression(1); // LZW, as scanners write it
    if (!writer.write(picture))
        throw std::runtime_error("cannot write the TIFF");
}

// Drawn without the grain of Photo, so a pixel's colour depends on its place alone. Blue drops
// from 250 to 20 at a third of the width, a sharp edge among smooth slopes. The alpha falls along
// the diagonal from 255 at the top left: in a picture of 100 x 100 the last pixel has 57.
QImage gradients(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgba(x * 255 / width, y * 255 / height, x < width / 3 ? 250 : 20,
                                 255 - (x + y) * 200 / (width + height)));
    return image;
}

void writeTiff16(const QString& path, int width, int height) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        throw std::runtime_error("cannot write the TIFF");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // Declares the fourth sample as an alpha that the colours are not multiplied by, which is how
    // they are written below.
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // The default strip size is worked out from the width, samples and bits, so those tags are set
    // first.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    std::vector<uint16_t> row(static_cast<size_t>(width) * 4);
    Photo photo(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            // The photo's value is the high byte and the place gives the low one. The alpha
            // depends on the row alone: full in the middle, 0 at the top.
            uint16_t* at = row.data() + static_cast<size_t>(x) * 4;
            for (int i = 0; i < 3; ++i)
                at[i] = static_cast<uint16_t>(p[i] << 8 | ((x + y + i) & 0xFF));
            at[3] =
                static_cast<uint16_t>(65535 - std::min(65535, 2 * std::abs(y - height / 2) * 65535 / height));
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) < 0) {
            TIFFClose(tiff);
            throw std::runtime_error("cannot write the TIFF");
        }
    }
    TIFFClose(tiff);
}

namespace {

// Closes the file before throwing, as nothing else owns the handle.
[[noreturn]] void fail0(TIFF* tiff) {
    TIFFClose(tiff);
    throw std::runtime_error("cannot write the TIFF");
}

// The photo of width x height as a progressive JPEG of tileWidth x tileLength
// (the rest black), its colour as YCbCr, none of it halved.
std::vector<unsigned char> progressiveJpeg(int width, int height, int tileWidth, int tileLength) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    // jpeg_mem_dest allocates the buffer and may replace it as the data grows. Address and size
    // are final only after jpeg_finish_compress, and the buffer is the caller's to free.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &bytes, &size);
    c.image_width = static_cast<JDIMENSION>(tileWidth);
    c.image_height = static_cast<JDIMENSION>(tileLength);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    // Brightness at 1 x 1 leaves the colour at full size, which the subsampling tag of 1, 1 in the
    // TIFF must agree with.
    c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    // Sized as the picture, not the tile, so the gradients span the visible part.
    Photo photo(width, height);
    std::vector<JSAMPLE> row(static_cast<size_t>(tileWidth) * 3);
    for (int y = 0; y < tileLength; ++y) {
        std::fill(row.begin(), row.end(), 0);
        // Below the picture the loop does not run at all and the row stays black; to its right the
        // cleared bytes remain.
        for (int x = 0; y < height && x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            for (int i = 0; i < 3; ++i)
                row[static_cast<size_t>(x) * 3 + static_cast<size_t>(i)] = static_cast<JSAMPLE>(p[i]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<unsigned char> jpeg(bytes, bytes + size);
    std::free(bytes);
    return jpeg;
}

} // namespace

// The tags are set first, since the layout of the rows and the codecs depend on them. The data
// then goes one of four ways: a ready-made progressive JPEG, strips by scanline, one tile packed
// here piece by piece, or tiles cut from bands of rows. The last three take their rows from
// storedRow.
void writeTiff(const QString& path, int width, int height, const TiffKind& kind) {
    using Colour = TiffKind::Colour;
    using Layout = TiffKind::Layout;
    using Packing = TiffKind::Packing;
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        throw std::runtime_error("cannot write the TIFF");
    // A palette picture keeps 8-bit indexes even when 16 bits are asked for, and only grey can
    // have 1 bit; other combinations fall back to 8.
    const bool deep = kind.bits == 16 && kind.colour != Colour::Palette;
    const bool bilevel = kind.bits == 1 && kind.colour == Colour::Grey;
    const int colours = kind.colour == Colour::Cmyk                                ? 4
                        : kind.colour == Colour::Rgb || kind.colour == Colour::Lab ? 3
                                                                                   : 1;
    const int samples = colours + (kind.alpha ? 1 : 0);
    const int sampleBits = deep ? 16 : bilevel ? 1 : 8;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, samples);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, sampleBits);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, kind.planesApart ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    if (kind.bitsReversed)
        TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_LSB2MSB);
    const bool jpeg = kind.packing == Packing::Jpeg;
    switch (kind.colour) {
    case Colour::Rgb:
        // For JPEG the tag names the colours as stored, not the RGB rows handed to libtiff.
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, jpeg ? PHOTOMETRIC_YCBCR : PHOTOMETRIC_RGB);
        break;
    case Colour::Cmyk:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
        TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
        break;
    case Colour::Grey:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        break;
    case Colour::Lab:
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_CIELAB);
        break;
    case Colour::Palette: {
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
        // Colour map entries have 16 bits; 257 stretches 0 to 255 exactly over 0 to 65535. The
        // colours are those of the GIF's palette.
        std::vector<uint16_t> red(256), green(256), blue(256);
        for (int i = 0; i < 256; ++i) {
            red[static_cast<size_t>(i)] = static_cast<uint16_t>(i * 257);
            green[static_cast<size_t>(i)] = static_cast<uint16_t>((255 - i) * 257);
            blue[static_cast<size_t>(i)] = static_cast<uint16_t>((i * 7) % 256 * 257);
        }
        TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        break;
    }
    }
    if (kind.alpha) {
        const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // libtiff must be told of the tag before it accepts a value for it. TIFF_VARIABLE2 makes the
    // count a 32-bit argument passed ahead of the data.
    if (kind.privateTagBytes > 0) {
        static const TIFFFieldInfo editorsOwn[] = {{kPrivateTag, TIFF_VARIABLE2, TIFF_VARIABLE2,
                                                    TIFF_UNDEFINED, FIELD_CUSTOM, 1, 1,
                                                    const_cast<char*>("EditorsOwn")}};
        TIFFMergeFieldInfo(tiff, editorsOwn, 1);
        const std::vector<unsigned char> value(static_cast<size_t>(kind.privateTagBytes), 0x5A);
        TIFFSetField(tiff, kPrivateTag, static_cast<uint32_t>(value.size()), value.data());
    }
    const bool progressive = kind.packing == Packing::ProgressiveJpeg;
    if (progressive) {
        // Written as its own JPEG, in one tile: libtiff writes no JPEG of
        // several scans.
        if (kind.colour != Colour::Rgb || kind.layout != Layout::OneTile || kind.alpha || deep ||
            kind.planesApart)
            fail0(tiff);
        // TIFF wants tile sides that are multiples of 16, so they are rounded up: 100 becomes 112.
        const int tileWidth = (width + 15) / 16 * 16, tileLength = (height + 15) / 16 * 16;
        // Replaces the plain RGB set in the switch above, where only the other JPEG packing counts
        // as `jpeg`.
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_JPEG);
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileWidth);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tileLength);
        // Its tables are in its JPEG: those of the directory say nothing.
        static const unsigned char noTables[] = {0xFF, 0xD8, 0xFF, 0xD9};
        TIFFSetField(tiff, TIFFTAG_JPEGTABLES, 4, noTables);
        const std::vector<unsigned char> stream = progressiveJpeg(width, height, tileWidth, tileLength);
        // A raw write stores the bytes as they are, past libtiff's own JPEG codec.
        if (TIFFWriteRawTile(tiff, 0, const_cast<unsigned char*>(stream.data()),
                             static_cast<tmsize_t>(stream.size())) < 0)
            fail0(tiff);
        TIFFClose(tiff);
        return;
    }
    TIFFSetField(tiff, TIFFTAG_COMPRESSION,
                 kind.packing == Packing::Lzw       ? COMPRESSION_LZW
                 : kind.packing == Packing::Deflate ? COMPRESSION_ADOBE_DEFLATE
                 : jpeg                             ? COMPRESSION_JPEG
                                                    : COMPRESSION_NONE);
    if (jpeg && kind.colour == Colour::Rgb)
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB); // libjpeg turns RGB rows into YCbCr
    const bool oneTile = kind.layout == Layout::OneTile;
    const bool tiled = kind.layout == Layout::Tiles || oneTile;
    // A single tile is the picture rounded up to multiples of 16: 1000 x 700 gives a tile of 1008
    // x 704.
    const int tileWidth = oneTile ? (width + 15) / 16 * 16 : kind.tile;
    const int tileLength = oneTile ? (height + 15) / 16 * 16 : kind.tile;
    if (tiled) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileWidth);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tileLength);
    } else {
        // One strip takes all the rows. The default size otherwise depends on the tags already
        // set.
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP,
                     kind.layout == Layout::OneStrip ? static_cast<uint32_t>(height)
                                                     : TIFFDefaultStripSize(tiff, 0));
    }
    const size_t sampleBytes = deep ? 2 : 1;
    const size_t pixelBytes = static_cast<size_t>(samples) * sampleBytes;
    // A row of a plane (or of all samples, where they lie together) as
    // stored: of whole bytes, its last padded with zeros.
    const int planes = kind.planesApart ? samples : 1;
    const int storedBits = kind.planesApart ? sampleBits : samples * sampleBits;
    // Rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes, 10 of 24 bits take 30.
    const auto storedBytes = [storedBits](int pixels) {
        return (static_cast<size_t>(pixels) * static_cast<size_t>(storedBits) + 7) / 8;
    };
    const size_t rowBytes = bilevel ? storedBytes(width) : static_cast<size_t>(width) * pixelBytes;
    const auto fail = [tiff] {
        TIFFClose(tiff);
        throw std::runtime_error("cannot write the TIFF");
    };
    // Row y's samples, a pixel's together, the photo giving its pixels in turn.
    const auto fillRow = [&](Photo& photo, int y, unsigned char* line) {
        // Clearing matters for 1-bit rows, where white pixels are only ever added to what the byte
        // holds.
        std::fill(line, line + rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            // Room for the largest case, four inks and an alpha.
            int v[5] = {};
            switch (kind.colour) {
            case Colour::Rgb:
                v[0] = p[0], v[1] = p[1], v[2] = p[2];
                break;
            case Colour::Cmyk: {
                const int k = 255 - std::max({p[0], p[1], p[2]});
                // Plain amounts of ink here, 0 for none, unlike the inverted ones of the JPEG:
                // (200, 100, 50) gives 0, 100, 150 and 55.
                v[0] = 255 - p[0] - k, v[1] = 255 - p[1] - k, v[2] = 255 - p[2] - k, v[3] = k;
                break;
            }
            case Colour::Grey:
                v[0] = (p[0] + p[1] + p[2]) / 3;
                break;
            case Colour::Lab: // a* and b* signed
                // The halved differences lie between -127 and 127 and so fit a signed byte.
                v[0] = (p[0] + p[1] + p[2]) / 3, v[1] = (p[0] - p[1]) / 2, v[2] = (p[1] - p[2]) / 2;
                break;
            case Colour::Palette:
                v[0] = (p[0] + p[1]) / 2;
                break;
            }
            // The alpha follows the colours and changes by row: at a height of 100 it is 0 at the
            // top and 255 at row 50.
            if (kind.alpha)
                v[colours] = 255 - std::min(255, 2 * std::abs(y - height / 2) * 255 / std::max(1, height));
            // The leftmost pixel is the highest bit of its byte, and a set bit is white. Pixel 10
            // is the bit 0x20 of byte 1.
            if (bilevel) {
                if (v[0] >= 128)
                    line[x / 8] = static_cast<unsigned char>(line[x / 8] | 0x80 >> (x % 8));
                continue;
            }
            unsigned char* at = line + static_cast<size_t>(x) * pixelBytes;
            for (int i = 0; i < samples; ++i) {
                // Only a* and b*; an alpha after them, sample 3, is unsigned.
                const bool signedSample = kind.colour == Colour::Lab && i > 0 && i < 3;
                if (deep) {
                    // A grain of -100 to 99 gives the low byte detail: 200 at x = 10, y = 0
                    // becomes 51310 in the first sample. Unsigned values need the clamp at both
                    // ends; signed ones stay within 32612 of zero and need none.
                    const int grain = (x + 3 * y + i) % 200 - 100;
                    const auto value = signedSample
                                           ? static_cast<uint16_t>(static_cast<int16_t>(v[i] * 256 + grain))
                                           : static_cast<uint16_t>(std::clamp(v[i] * 257 + grain, 0, 65535));
                    // Copied as bytes, since the row is a plain byte buffer. The order is the
                    // machine's own, which mode "w" also gives the file.
                    std::memcpy(at + 2 * i, &value, 2);
                } else {
                    // A negative value is kept as its two's complement: -3 is stored as 253.
                    at[i] = static_cast<unsigned char>(signedSample ? static_cast<signed char>(v[i]) : v[i]);
                }
            }
        }
    };
    // Plane s of a row whose samples lie together.
    const auto planeOf = [&](const unsigned char* row, int s, unsigned char* plane) {
        // With 8-bit RGB, plane 1 collects the bytes 1, 4, 7 and so on.
        for (int x = 0; x < width; ++x)
            std::memcpy(plane + static_cast<size_t>(x) * sampleBytes,
                        row + static_cast<size_t>(x) * pixelBytes + static_cast<size_t>(s) * sampleBytes,
                        sampleBytes);
    };
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> plane(storedBytes(width));
    // Row y of plane s as stored, plane after plane, the photo's pixels
    // given again for each.
    const auto storedRow = [&](Photo& photo, int y, int s) -> const unsigned char* {
        fillRow(photo, y, row.data());
        if (!kind.planesApart)
            return row.data();
        planeOf(row.data(), s, plane.data());
        return plane.data();
    };
    if (!tiled) {
        for (int s = 0; s < planes; ++s) {
            // A new photo for each plane repeats the grain, so the planes fit together pixel by
            // pixel.
            Photo photo(width, height);
            for (int y = 0; y < height; ++y)
                if (TIFFWriteScanline(tiff, const_cast<unsigned char*>(storedRow(photo, y, s)),
                                      static_cast<uint32_t>(y), static_cast<uint16_t>(s)) < 0)
                    fail();
        }
        TIFFClose(tiff);
        return;
    }
    const size_t tileRowBytes = storedBytes(tileWidth);
    // Raw writes pass by libtiff's codecs, so the packing is done here, and LZW or JPEG is
    // refused.
    if (oneTile) {
        // Its rows as stored, a row at a time, packed as they come: the
        // tile is never held whole.
        if (kind.packing != Packing::None && kind.packing != Packing::Deflate)
            fail();
        std::vector<unsigned char> tileRow(tileRowBytes);
        std::vector<unsigned char> packed(tileRowBytes + 1024);
        for (int s = 0; s < planes; ++s) {
            // With one tile to a plane, the plane alone decides the tile's number.
            const uint32_t tile = TIFFComputeTile(tiff, 0, 0, 0, static_cast<uint16_t>(s));
            // Further raw writes to the same tile are added at its end, so the tile grows piece by
            // piece. An empty piece is skipped: deflate often takes in a row and gives nothing out
            // yet.
            const auto writeRaw = [&](unsigned char* bytes, size_t count) {
                // libtiff leaves the bits of raw data alone, so they are turned here to match the
                // fill order tag. This changes the buffer in place, which both callers refill
                // before its next use.
                if (kind.bitsReversed)
                    TIFFReverseBits(bytes, static_cast<tmsize_t>(count));
                if (count && TIFFWriteRawTile(tiff, tile, bytes, static_cast<tmsize_t>(count)) < 0)
                    fail();
            };
            z_stream zip{};
            if (kind.packing == Packing::Deflate && deflateInit(&zip, Z_BEST_SPEED) != Z_OK)
                fail();
            // A full output buffer means deflate may hold more, so it is called again until some
            // room is left over.
            const auto pack = [&](unsigned char* bytes, size_t count, int flush) {
                zip.next_in = bytes;
                zip.avail_in = static_cast<uInt>(count);
                do {
                    zip.next_out = packed.data();
                    zip.avail_out = static_cast<uInt>(packed.size());
                    deflate(&zip, flush);
                    writeRaw(packed.data(), packed.size() - zip.avail_out);
                } while (zip.avail_out == 0);
            };
            Photo photo(width, height);
            // Runs to the foot of the tile; rows below the picture go out as zeros, without asking
            // the photo for more.
            for (int y = 0; y < tileLength; ++y) {
                std::fill(tileRow.begin(), tileRow.end(), 0);
                if (y < height)
                    std::memcpy(tileRow.data(), storedRow(photo, y, s), storedBytes(width));
                if (kind.packing == Packing::Deflate)
                    pack(tileRow.data(), tileRow.size(), Z_NO_FLUSH);
                else
                    writeRaw(tileRow.data(), tileRow.size());
            }
            if (kind.packing == Packing::Deflate) {
                // No input is left, but deflate still holds data, and the stream is not complete
                // without its end.
                pack(nullptr, 0, Z_FINISH);
                deflateEnd(&zip);
            }
        }
        TIFFClose(tiff);
        return;
    }
    // A band of a tile's rows, then its tiles; planes apart, plane after
    // plane.
    const size_t planeRowBytes = storedBytes(width);
    // A band holds as many rows as a tile over the full width of the picture. The tiles are cut
    // from it because the photo can give its pixels only row by row, not tile by tile.
    std::vector<unsigned char> band(planeRowBytes * static_cast<size_t>(tileLength));
    std::vector<unsigned char> tile(tileRowBytes * static_cast<size_t>(tileLength));
    for (int s = 0; s < planes; ++s) {
        Photo photo(width, height);
        for (int top = 0; top < height; top += tileLength) {
            // Cleared so that the last band has zeros below the picture, not rows of the band
            // before.
            std::fill(band.begin(), band.end(), 0);
            for (int r = 0; r < tileLength && top + r < height; ++r)
                std::memcpy(band.data() + static_cast<size_t>(r) * planeRowBytes,
                            storedRow(photo, top + r, s), planeRowBytes);
            for (int left = 0; left < width; left += tileWidth) {
                std::fill(tile.begin(), tile.end(), 0);
                // A tile begins at a whole byte: its side is a multiple of 16.
                const size_t from = storedBytes(left);
                // The last tile may reach past the picture. At a width of 100 in 8-bit RGB with
                // tiles of 64, the second starts at byte 192 and takes the 108 left; the rest of
                // its row stays zero.
                const size_t across = std::min(tileRowBytes, planeRowBytes - from);
                for (int r = 0; r < tileLength && top + r < height; ++r)
                    std::memcpy(tile.data() + static_cast<size_t>(r) * tileRowBytes,
                                band.data() + static_cast<size_t>(r) * planeRowBytes + from, across);
                if (TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(left), static_cast<uint32_t>(top),
                                  0, static_cast<uint16_t>(s)) < 0)
                    fail();
            }
        }
    }
    TIFFClose(tiff);
}

void writeBmp(const QString& path, int width, int height, int bits) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the BMP");
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits take 15 bytes, stored as
    // 16.
    const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
    const qint64 dataBytes = rowBytes * height;
    QByteArray head;
    const auto le = [&head](qint64 value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            head.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    head.append("BM");
    // The size of the whole file: a file header of 14 bytes, an info header of 40 and the pixels.
    // The pixels begin right after the two headers.
    le(14 + 40 + dataBytes, 4);
    le(0, 4);
    le(14 + 40, 4);
    le(40, 4);
    le(width, 4);
    le(height, 4); // rows from the bottom
    le(1, 2);
    le(bits, 2);
    le(0, 4); // uncompressed
    le(dataBytes, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    file.write(head);
    // Asked from the bottom row up, the photo gives a grain that differs from the other formats'
    // for the same size.
    Photo photo(width, height);
    QByteArray row(static_cast<qsizetype>(rowBytes), 0);
    for (int y = height - 1; y >= 0; --y) { // the bottom row first
        for (int x = 0; x < width; ++x) {
            int p[3];
            photo.rgb(x, y, p);
            char* at = row.data() + static_cast<qsizetype>(x) * (bits / 8);
            // BMP stores blue first. The padding at the row's end keeps the zeros it was created
            // with.
            at[0] = static_cast<char>(p[2]);
            at[1] = static_cast<char>(p[1]);
            at[2] = static_cast<char>(p[0]);
            if (bits == 32)
                at[3] = static_cast<char>(255);
        }
        if (file.write(row) != row.size())
            throw std::runtime_error("cannot write the BMP");
    }
}

} // namespace phone

// Starts `timesOver` spinning threads for each core: 2 on a machine of 8 cores makes 16, and 0
// makes none. They run until the object is destroyed.
BusyCores::BusyCores(unsigned timesOver) {
    // hardware_concurrency may return 0 when the number is not known; one core is then assumed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < timesOver * cores; ++i)
        m_threads.emplace_back([this] {
            // On Linux the niceness belongs to the single thread named by its id. At 10 the
            // spinning threads give way to those of normal priority but still compete for the
            // cores.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
            // Volatile, so that the counting is really carried out.
            volatile unsigned long spin = 0;
            // The flag hands over no other data, so relaxed order is enough.
            while (!m_stop.load(std::memory_order_relaxed))
                spin = spin + 1;
        });
}

BusyCores::~BusyCores() {
    // Must come before the joins, which would otherwise wait for loops that do not end.
    m_stop = true;
    for (std::thread& t : m_threads)
        t.join();
}

} // namespace testenv
