#include "platform/ui/PictureCheck.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ui {
namespace {

using Look = PictureCheck::Look;
using Verdict = PictureCheck::Verdict;

// The device read forward through a window, so that walking a file's
// structure reads each byte at most once whatever its chunks or segments
// claim. Positions count from where the picture starts.
class Bytes {
public:
    Bytes(QIODevice& device, qint64 start)
        : m_device(device), m_start(start), m_size(std::max<qint64>(0, device.size() - start)) {}

    qint64 size() const { return m_size; }
    bool failed() const { return m_failed; }

    // The byte at `pos`, or -1 past the end.
    int at(qint64 pos) {
        if (pos < 0 || pos >= m_size)
            return -1;
        if (pos < m_at || pos >= m_at + m_window.size())
            load(pos);
        if (pos >= m_at + m_window.size())
            return -1;
        return static_cast<uchar>(m_window[static_cast<qsizetype>(pos - m_at)]);
    }
    // Numbers of two and four bytes; -1 when they run past the end.
    qint64 be16(qint64 pos) { return number(pos, 2, true); }
    qint64 be32(qint64 pos) { return number(pos, 4, true); }
    qint64 le16(qint64 pos) { return number(pos, 2, false); }
    qint64 le32(qint64 pos) { return number(pos, 4, false); }

    // The first 0xFF at or after `pos`; size() when there is none.
    qint64 nextFF(qint64 pos) {
        while (pos < m_size) {
            if (at(pos) < 0)
                return m_size;
            const qint64 offset = pos - m_at;
            const char* from = m_window.constData() + offset;
            const auto* found = static_cast<const char*>(
                std::memchr(from, 0xFF, static_cast<size_t>(m_window.size() - offset)));
            if (found)
                return pos + (found - from);
            pos = m_at + m_window.size();
        }
        return m_size;
    }

private:
    static constexpr qint64 kWindow = 64 * 1024;

    qint64 number(qint64 pos, int bytes, bool bigEndian) {
        qint64 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const int b = at(pos + (bigEndian ? i : bytes - 1 - i));
            if (b < 0)
                return -1;
            value = (value << 8) | b;
        }
        return value;
    }

    void load(qint64 pos) {
        m_window.clear();
        m_at = pos;
        if (!m_device.seek(m_start + pos)) {
            m_failed = true;
            return;
        }
        m_window = m_device.read(std::min(kWindow, m_size - pos));
        if (m_window.isEmpty())
            m_failed = true;
    }

    QIODevice& m_device;
    qint64 m_start;
    qint64 m_size;
    qint64 m_at = 0;
    QByteArray m_window;
    bool m_failed = false;
};

Look verdict(Look look, Verdict v) {
    look.verdict = v;
    return look;
}

Look png(Bytes& b, Look look) {
    // The header chunk comes first, 13 bytes long.
    if (b.be32(8) != 13 || b.be32(12) != 0x49484452) // "IHDR"
        return look;
    const qint64 width = b.be32(16), height = b.be32(20);
    if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return look;
    look.size = QSize(static_cast<int>(width), static_cast<int>(height));
    look.interlaced = b.at(28) == 1;
    const int colour = b.at(25);
    look.components = colour == 0 ? 1 : (colour & 4) ? 4 : 3; // grey, with alpha, colour or palette
    qint64 pos = 8;
    for (qint64 chunk = 0; chunk < PictureCheck::kMostChunks; ++chunk) {
        if (pos == b.size())
            return verdict(look, Verdict::Readable); // no end chunk: the decoder tells
        const qint64 length = b.be32(pos);
        if (length < 0 || length > 0x7FFFFFFF || pos + 12 + length > b.size())
            return look; // declares more than the file holds
        for (int i = 4; i < 8; ++i) {
            const int c = b.at(pos + i);
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                return look;
        }
        const qint64 type = b.be32(pos + 4);
        if (type == 0x49454E44) // "IEND"
            return verdict(look, Verdict::Readable);
        if (type == 0x74524E53) // "tRNS": a transparent colour, read as alpha
            look.components = 4;
        // Image data is decompressed as it is read; any other chunk is held
        // whole by the decoder.
        if (type != 0x49444154 && length > PictureCheck::kMostChunkBytes) // "IDAT"
            return verdict(look, Verdict::TooLarge);
        pos += 12 + length;
    }
    return verdict(look, Verdict::TooLarge);
}

// JPEG markers as libjpeg reads them: a marker is 0xFF and a code, after
// any number of fill bytes 0xFF; bytes between segments that are no marker
// are skipped, as the decoder skips them with a warning.
Look jpeg(Bytes& b, Look look) {
    struct Component {
        int id = 0;
        qint64 blocks = 0;
    };
    std::vector<Component> components;
    qint64 allBlocks = 0;
    bool progressive = false;
    int scans = 0;
    qint64 scanBlocks = 0;
    qint64 pos = 2;
    while (true) {
        pos = b.nextFF(pos);
        while (b.at(pos) == 0xFF)
            ++pos;
        const int marker = b.at(pos);
        if (marker < 0 || marker == 0xD9) // the end
            break;
        ++pos;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no segment follows
        if (marker == 0xD8)
            return look; // a second start of image
        const qint64 length = b.be16(pos);
        if (length < 2 || pos + length > b.size())
            return look;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            const int count = b.at(pos + 7);
            const qint64 height = b.be16(pos + 3), width = b.be16(pos + 5);
            if (!components.empty() || count < 1 || count > 10 || length < 8 + 3 * count || height <= 0 ||
                width <= 0)
                return look; // two frames, or one libjpeg refuses
            int hMax = 1, vMax = 1;
            for (int c = 0; c < count; ++c) {
                const int sampling = b.at(pos + 9 + 3 * c);
                if ((sampling >> 4) < 1 || (sampling >> 4) > 4 || (sampling & 15) < 1 || (sampling & 15) > 4)
                    return look;
                hMax = std::max(hMax, sampling >> 4);
                vMax = std::max(vMax, sampling & 15);
            }
            for (int c = 0; c < count; ++c) {
                const int sampling = b.at(pos + 9 + 3 * c);
                const qint64 across = (width * (sampling >> 4) + 8 * hMax - 1) / (8 * hMax);
                const qint64 down = (height * (sampling & 15) + 8 * vMax - 1) / (8 * vMax);
                components.push_back({b.at(pos + 8 + 3 * c), across * down});
                allBlocks += across * down;
            }
            look.size = QSize(static_cast<int>(width), static_cast<int>(height));
            look.components = count;
            progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        } else if (marker == 0xDA) {
            const int count = b.at(pos + 2);
            if (components.empty() || count < 1 || count > 4 || length < 6 + 2 * count)
                return look;
            for (int c = 0; c < count; ++c) {
                const int id = b.at(pos + 3 + 2 * c);
                const auto found = std::find_if(components.begin(), components.end(),
                                                [id](const Component& k) { return k.id == id; });
                if (found == components.end())
                    return look;
                scanBlocks += found->blocks;
            }
            if (++scans == 1 && (progressive || count < static_cast<int>(components.size())))
                look.bufferedBytes = allBlocks * 64 * 2;
            if (scans > PictureCheck::kMostScans || scanBlocks > PictureCheck::kMostScanBlocks)
                return verdict(look, Verdict::TooLarge);
            // The scan's data runs to the next marker: 0xFF is followed there
            // by 0 (a data byte), by fill or by a restart marker.
            qint64 data = pos + length;
            while (true) {
                data = b.nextFF(data);
                qint64 code = data + 1;
                while (b.at(code) == 0xFF)
                    ++code;
                const int c = b.at(code);
                if (c < 0 || (c != 0x00 && (c < 0xD0 || c > 0xD7)))
                    break;
                data = code + 1;
            }
            pos = data;
            continue;
        }
        pos += length;
    }
    if (components.empty())
        return look;
    return verdict(look, Verdict::Readable);
}

// A GIF's blocks up to its first picture: the last graphic control before
// it says how that picture is undone (3: by restoring what lay under it).
Look gif(Bytes& b, Look look) {
    const int screen = b.at(10);
    if (screen < 0)
        return look;
    qint64 pos = 13 + ((screen & 0x80) ? 3 * (2 << (screen & 7)) : 0);
    int disposal = 0;
    while (b.at(pos) == 0x21) { // an extension: its label, then blocks until an empty one
        const int label = b.at(pos + 1);
        // A control without its byte leaves the decoder with whatever it
        // read before: taken as the worst.
        if (label == 0xF9)
            disposal = b.at(pos + 2) >= 1 ? (b.at(pos + 3) >> 2) & 7 : 3;
        pos += 2;
        for (int size = b.at(pos); size > 0; size = b.at(pos))
            pos += 1 + size;
        if (b.at(pos) < 0)
            break;
        ++pos;
    }
    look.keepsUnderFirst = b.at(pos) == 0x2C && disposal == 3;
    return verdict(look, Verdict::Readable);
}

// Whether a BMP's uncompressed rows (`width` pixels of `bits`, each padded to
// four bytes, `height` of them) all lie within its bytes, from `start` on:
// its decoder gives a picture of the rows it finds, and of whatever its
// memory held for the rest.
bool rowsWithin(Bytes& b, qint64 width, qint64 height, qint64 bits, qint64 start) {
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return true; // no rows its decoder reads
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return start <= b.size() && rowBytes <= (b.size() - start) / height;
}

Look bmp(Bytes& b, Look look) {
    const qint64 header = b.le32(14), offset = b.le32(10);
    if (header == 12) { // OS/2: uncompressed, a palette of three bytes a colour
        const qint64 width = b.le16(18), height = b.le16(20), bits = b.le16(24);
        look.size = QSize(static_cast<int>(width), static_cast<int>(height));
        const qint64 palette = bits >= 1 && bits <= 8 ? 3 * (qint64(1) << bits) : 0;
        if (look.size.isEmpty() ||
            !rowsWithin(b, width, height, bits, std::max(offset, 14 + header + palette)))
            return look;
        return verdict(look, Verdict::Readable);
    }
    if (header != 40 && header != 52 && header != 56 && header != 108 && header != 124)
        return look;
    const qint64 width = b.le32(18), rawHeight = b.le32(22);
    if (width <= 0 || width > 0x7FFFFFFF || rawHeight < 0)
        return look;
    // Negative: rows from the top.
    const qint64 height = rawHeight > 0x7FFFFFFF ? 0x100000000LL - rawHeight : rawHeight;
    if (height <= 0 || height > 0x7FFFFFFF)
        return look;
    look.size = QSize(static_cast<int>(width), static_cast<int>(height));
    const qint64 bits = b.le16(28), compression = b.le32(30);
    // Rows uncompressed or in bit fields come after the header, its masks
    // (of a header of 40 bytes) and palette, or where the file says, if
    // later.
    if (compression == 0 || compression == 3) {
        const qint64 used = b.le32(46);
        const qint64 colours = bits >= 1 && bits <= 8 ? (used > 0 ? used : qint64(1) << bits) : 0;
        const qint64 masks = header == 40 && compression == 3 ? 12 : 0;
        if (!rowsWithin(b, width, height, bits, std::max(offset, 14 + header + masks + 4 * colours)))
            return look;
    }
    if (header != 52 && header != 56 && b.le16(26) == 1 && (bits == 24 || bits == 32) && compression == 0 &&
        offset >= 14 + header && offset <= b.size()) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        look.plainBitmap = rowBytes <= (b.size() - offset) / height;
    }
    return verdict(look, Verdict::Readable);
}

// The width and length of a TIFF's first directory, whose picture its
// decoder reads; invalid where they are not plainly there. Each entry is
// read once, at most 65,535 of them.
QSize tiffSize(Bytes& b) {
    const bool little = b.at(0) == 'I';
    const auto n16 = [&b, little](qint64 pos) { return little ? b.le16(pos) : b.be16(pos); };
    const auto n32 = [&b, little](qint64 pos) { return little ? b.le32(pos) : b.be32(pos); };
    const qint64 directory = n32(4);
    const qint64 entries = directory < 8 ? -1 : n16(directory);
    qint64 width = -1, length = -1;
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + 12 * i;
        const qint64 tag = n16(entry), type = n16(entry + 2), count = n32(entry + 4);
        if (count < 0)
            break; // past the end
        // A SHORT or a LONG, held in the entry itself.
        if ((tag == 256 || tag == 257) && count == 1 && (type == 3 || type == 4)) {
            qint64& value = tag == 256 ? width : length;
            if (value < 0)
                value = type == 3 ? n16(entry + 8) : n32(entry + 8);
        }
    }
    if (width <= 0 || length <= 0 || width > 0x7FFFFFFF || length > 0x7FFFFFFF)
        return {};
    return QSize(static_cast<int>(width), static_cast<int>(length));
}

} // namespace

PictureCheck::Look PictureCheck::look(QIODevice& device) {
    const qint64 start = device.pos();
    Bytes bytes(device, start);
    Look look;
    const auto starts = [&bytes](const char* magic, int size) {
        for (int i = 0; i < size; ++i)
            if (bytes.at(i) != static_cast<uchar>(magic[i]))
                return false;
        return true;
    };
    if (starts("BM", 2)) {
        look.kind = Kind::Bmp;
        look = bmp(bytes, look);
    } else if (starts("GIF87a", 6) || starts("GIF89a", 6)) {
        // No length in a GIF makes its decoder allocate more than the
        // picture's own size, which the decoder's reader checks.
        look.kind = Kind::Gif;
        look = gif(bytes, look);
        if (const qint64 width = bytes.le16(6), height = bytes.le16(8); width > 0 && height > 0)
            look.declaredSize = QSize(static_cast<int>(width), static_cast<int>(height));
    } else if (starts("\xFF\xD8\xFF", 3)) {
        look.kind = Kind::Jpeg;
        look = jpeg(bytes, look);
    } else if (starts("\x89PNG\r\n\x1a\n", 8)) {
        look.kind = Kind::Png;
        look = png(bytes, look);
    } else if (starts("II*\0", 4) || starts("MM\0*", 4)) {
        look.kind = Kind::Tiff;
        look.verdict = Verdict::Readable;
        look.declaredSize = tiffSize(bytes);
    }
    if (look.kind != Kind::Gif && look.kind != Kind::Tiff)
        look.declaredSize = look.size;
    if (bytes.failed() && look.verdict != Verdict::Readable)
        look.verdict = Verdict::Unreadable;
    device.seek(start);
    return look;
}

const char* PictureCheck::formatName(Kind kind) {
    switch (kind) {
    case Kind::Bmp:
        return "bmp";
    case Kind::Gif:
        return "gif";
    case Kind::Jpeg:
        return "jpeg";
    case Kind::Png:
        return "png";
    case Kind::Tiff:
        return "tiff";
    case Kind::None:
        break;
    }
    return "";
}

} // namespace ui
