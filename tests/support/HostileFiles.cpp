/*
 * Builds zips, PNGs and JPEGs in memory, mostly byte by byte, so that a header can announce
 * something other than what follows it. Content made of one piece many times over goes through
 * deflateRepeated, which compresses the piece a few times, copies the result and derives the
 * checksums by arithmetic; writeRepeatedZip and writeGreyPng then wrap their container round it.
 * The PNG makers share one signature and chunk writer, while the JPEG makers let Qt encode a plain
 * red picture and then cut, copy or overwrite its bytes.
 */
#include "support/HostileFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <zlib.h>

#include <stdexcept>

namespace testenv {

namespace {

// Raw deflate of head + chunk x times + tail, with the CRC-32 and Adler-32
// of what it holds.
struct Repeated {
    QByteArray deflated;
    // 0 and 1 are the CRC-32 and the Adler-32 of no bytes at all, so an empty Repeated is
    // consistent.
    quint32 crc = 0;
    quint32 adler = 1;
    qint64 size = 0;
};

// The stream in `z` carries on from call to call, so the order of the calls is the order of the
// data. A completely filled buffer may mean more output is waiting, hence another round; Z_FINISH
// goes on until zlib reports the end of the stream.
QByteArray deflatePiece(z_stream& z, const QByteArray& in, int flush) {
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = static_cast<uInt>(in.size());
    char buffer[65536];
    int status = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = deflate(&z, flush);
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - z.avail_out));
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return out;
}

// The checksum of `times` copies of a piece, by doubling.
template <class Combine>
quint32 repeatedSum(quint32 empty, quint32 piece, qint64 length, qint64 times, Combine combine) {
    // `piece` is the sum of `length` bytes and doubles each round; the bits of `times` tell which
    // doublings to take. For 5 copies (binary 101) the first round takes 1 copy, the second takes
    // none, the third takes 4. Order does not matter, as all copies are alike.
    quint32 result = empty;
    for (; times > 0; times >>= 1) {
        if (times & 1)
            result = static_cast<quint32>(combine(result, piece, length));
        // The piece is joined to itself with the old length, so `length` may double only
        // afterwards.
        piece = static_cast<quint32>(combine(piece, piece, length));
        length *= 2;
    }
    return result;
}

// `times` must be at least 1, since the first copy is appended unconditionally.
Repeated deflateRepeated(const QByteArray& head, const QByteArray& chunk, qint64 times,
                         const QByteArray& tail) {
    z_stream z{};
    // Negative window bits give raw deflate with no zlib header or trailer, which is what a zip
    // part holds; writeGreyPng adds those two itself.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    Repeated r;
    r.deflated = deflatePiece(z, head, Z_FULL_FLUSH);
    // The first copy is kept apart because only the later ones are compared with each other.
    const QByteArray first = deflatePiece(z, chunk, Z_FULL_FLUSH);
    const QByteArray again = deflatePiece(z, chunk, Z_FULL_FLUSH);
    // This third copy is only compared, then dropped. The stream has now seen three chunks
    // whatever `times` is, which does no harm: after a full flush nothing later refers back to
    // them, and the output stops on a whole byte.
    if (deflatePiece(z, chunk, Z_FULL_FLUSH) != again)
        throw std::runtime_error("the chunk does not compress the same way each time");
    r.deflated += first;
    for (qint64 i = 1; i < times; ++i)
        r.deflated += again;
    // Needed even for an empty tail, because Z_FINISH writes the block marked as the last one.
    r.deflated += deflatePiece(z, tail, Z_FINISH);
    deflateEnd(&z);

    const auto bytes = [](const QByteArray& b) { return reinterpret_cast<const Bytef*>(b.constData()); };
    const auto crcCombine = [](quint32 a, quint32 b, qint64 n) { return crc32_combine(a, b, n); };
    const auto adlerCombine = [](quint32 a, quint32 b, qint64 n) { return adler32_combine(a, b, n); };
    const quint32 crcChunk = static_cast<quint32>(crc32(0, bytes(chunk), static_cast<uInt>(chunk.size())));
    const quint32 adlerChunk =
        static_cast<quint32>(adler32(1, bytes(chunk), static_cast<uInt>(chunk.size())));
    r.crc = static_cast<quint32>(crc32(0, bytes(head), static_cast<uInt>(head.size())));
    // Sums are joined in the order of the data, head, copies, tail, and the third argument is the
    // length of the part being added on the right.
    r.crc = static_cast<quint32>(crc32_combine(
        r.crc, repeatedSum(0, crcChunk, chunk.size(), times, crcCombine), chunk.size() * times));
    r.crc = static_cast<quint32>(crc32_combine(
        r.crc, static_cast<quint32>(crc32(0, bytes(tail), static_cast<uInt>(tail.size()))), tail.size()));
    r.adler = static_cast<quint32>(adler32(1, bytes(head), static_cast<uInt>(head.size())));
    r.adler = static_cast<quint32>(adler32_combine(
        r.adler, repeatedSum(1, adlerChunk, chunk.size(), times, adlerCombine), chunk.size() * times));
    r.adler = static_cast<quint32>(adler32_combine(
        r.adler, static_cast<quint32>(adler32(1, bytes(tail), static_cast<uInt>(tail.size()))), tail.size()));
    r.size = head.size() + chunk.size() * times + tail.size();
    return r;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Zip numbers go low byte first: 0x04034b50 becomes 50 4B 03 04, the bytes that open a part.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray be32(quint32 v) {
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// `type` must have four characters. The length counts the data alone, while the CRC covers type
// and data.
QByteArray pngChunk(const char* type, const QByteArray& data) {
    const QByteArray typed = QByteArray(type, 4) + data;
    const auto crc = static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), static_cast<uInt>(typed.size())));
    return be32(static_cast<quint32>(data.size())) + typed + be32(crc);
}

QByteArray ihdr(int width, int height, int depth, int colour, int interlace) {
    return be32(static_cast<quint32>(width)) + be32(static_cast<quint32>(height)) + char(depth) +
           char(colour) + char(0) + char(0) + char(interlace);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);

} // namespace

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString writeScript(const QString& path, const QByteArray& body) {
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void writeRepeatedZip(const QString& path, const QString& name, const QByteArray& head,
                      const QByteArray& chunk, qint64 times, const QByteArray& tail) {
    const Repeated r = deflateRepeated(head, chunk, times, tail);
    // Plain zip headers have 32 bits for each size; a larger value would be cut off by the casts
    // below.
    if (r.size > 0xFFFFFFFFLL || r.deflated.size() > 0xFFFFFFFFLL)
        throw std::runtime_error("too large for a plain zip");
    const QByteArray file = name.toUtf8();
    // version, flags, method (deflate), time, date, CRC, sizes
    const QByteArray common = le16(20) + le16(0) + le16(8) + le16(0) + le16(0x21) + le32(r.crc) +
                              le32(static_cast<quint32>(r.deflated.size())) +
                              le32(static_cast<quint32>(r.size)) + le16(static_cast<quint16>(file.size())) +
                              le16(0);
    // Both headers reuse `common`, so they cannot disagree on sizes or CRC.
    const QByteArray local = le32(0x04034b50) + common + file;
    // The last number before the name is the offset of the local header: 0, as the only part
    // starts the file.
    const QByteArray central =
        le32(0x02014b50) + le16(20) + common + le16(0) + le16(0) + le16(0) + le32(0) + le32(0) + file;
    const quint32 centralAt = static_cast<quint32>(local.size() + r.deflated.size());
    const QByteArray end = le32(0x06054b50) + le16(0) + le16(0) + le16(1) + le16(1) +
                           le32(static_cast<quint32>(central.size())) + le32(centralAt) + le16(0);
    writeFile(path, local + r.deflated + central + end);
}

QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& parts, const QByteArray& extra) {
    // The count stops one short of its 16-bit field because 0xFFFF there points to zip64: 65,534
    // parts pass, 65,535 throw. The extra field's length may use the full range.
    if (parts.size() >= 0xFFFF || extra.size() > 0xFFFF)
        throw std::runtime_error("too many parts or too long an extra field for a plain zip");
    QByteArray locals;
    QByteArray central;
    for (const auto& [name, data] : parts) {
        const auto crc = static_cast<quint32>(
            crc32(0, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
        // version, flags, method (stored), time, date, CRC, sizes
        const QByteArray common =
            le16(10) + le16(0) + le16(0) + le16(0) + le16(0x21) + le32(crc) +
            le32(static_cast<quint32>(data.size())) + le32(static_cast<quint32>(data.size())) +
            le16(static_cast<quint16>(name.size())) + le16(static_cast<quint16>(extra.size()));
        // Must be read before `locals` grows: it is where this part's local header starts, and the
        // central entry points to it.
        const auto at = static_cast<quint32>(locals.size());
        locals += le32(0x04034b50) + common + name + extra + data;
        central += le32(0x02014b50) + le16(10) + common + le16(0) + le16(0) + le16(0) + le32(0) + le32(at) +
                   name + extra;
    }
    const auto count = static_cast<quint16>(parts.size());
    return locals + central + le32(0x06054b50) + le16(0) + le16(0) + le16(count) + le16(count) +
           le32(static_cast<quint32>(central.size())) + le32(static_cast<quint32>(locals.size())) + le16(0);
}

void writeGreyPng(const QString& path, int width, int height) {
    QByteArray row(width + 1, '\0'); // filter type 0, then the pixels
    // The grey level rises by one every 16 pixels and wraps to 0 at x = 4096.
    for (int x = 0; x < width; ++x)
        row[x + 1] = static_cast<char>((x / 16) & 0xFF);
    const Repeated r = deflateRepeated({}, row, height, {});
    // A zlib stream is a two-byte header, the raw deflate and the Adler-32, high byte first. The
    // header, read as one number, must divide by 31: 0x7801 is 30721, or 31 x 991.
    const QByteArray zlib = QByteArray("\x78\x01", 2) + r.deflated + be32(r.adler);
    writeFile(path, kPngSignature + pngChunk("IHDR", ihdr(width, height, 8, 0, 0)) + pngChunk("IDAT", zlib) +
                        pngChunk("IEND", {}));
}

// `rows` is not checked against the header, so the caller decides whether the two match.
QByteArray png(int width, int height, int depth, int colour, bool interlaced, const QByteArray& rows) {
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    QByteArray packed(static_cast<qsizetype>(size), '\0');
    ::compress(reinterpret_cast<Bytef*>(packed.data()), &size,
               reinterpret_cast<const Bytef*>(rows.constData()), static_cast<uLong>(rows.size()));
    // compressBound gave the worst case; compress has since put the real length into `size`.
    packed.truncate(static_cast<qsizetype>(size));
    return kPngSignature + pngChunk("IHDR", ihdr(width, height, depth, colour, interlaced ? 1 : 0)) +
           pngChunk("IDAT", packed) + pngChunk("IEND", {});
}

namespace {

QByteArray jpeg(int width, int height, bool progressive) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // This decides the frame marker the callers search for: FF C0 for baseline, FF C2 for
    // progressive.
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot write a JPEG");
    return bytes;
}

} // namespace

QByteArray jpegWithTwoFrames() {
    QByteArray bytes = jpeg(16, 16, false);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        throw std::runtime_error("no frame header");
    // The segment's length counts its own two bytes but not the marker, hence 2 + length below. A
    // frame of three components has length 17, so 19 bytes are copied.
    const int length = (uchar(bytes[sof + 2]) << 8) | uchar(bytes[sof + 3]);
    return bytes.insert(sof + 2 + length, bytes.mid(sof, 2 + length));
}

QByteArray jpegCutInItsHeader() {
    // Two bytes of start marker and an 18-byte JFIF segment make the 20.
    return jpeg(16, 16, false).left(20);
}

QByteArray pngWithHugeText() {
    // Written without pngChunk, which would put in the true length and a CRC. The sum is 8 + 25 +
    // 4 + 7 = 44 bytes.
    return kPngSignature + pngChunk("IHDR", ihdr(1, 1, 8, 0, 0)) + be32(0x7FFFFFFF) + "tEXtabc";
}

QByteArray progressiveJpegScans(int side, int scans) {
    QByteArray bytes = jpeg(side, side, true);
    // Inside compressed scan data an FF byte is followed by 00 or a restart marker, so the last FF
    // DA is the start of the last scan.
    const qsizetype last = bytes.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = bytes.size() - 2; // before the end of image
    return bytes.insert(end, bytes.mid(last, end - last).repeated(scans));
}

QByteArray progressiveJpegBomb() {
    QByteArray bytes = jpeg(64, 64, true);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    if (sof < 0)
        throw std::runtime_error("the JPEG is not progressive");
    // After the marker (2 bytes), the length (2) and the precision (1) comes the height at 5, then
    // the width at 7. The scans still hold only the 64 x 64 picture.
    qToBigEndian<quint16>(15000, bytes.data() + sof + 5); // height
    qToBigEndian<quint16>(15000, bytes.data() + sof + 7); // width
    return bytes;
}

QByteArray pngBomb() {
    z_stream z{};
    deflateInit(&z, 9);
    const QByteArray zeros(1 << 20, '\0');
    // A sync flush brings out everything compressed so far without ending the stream.
    QByteArray data = deflatePiece(z, zeros, Z_SYNC_FLUSH);
    deflateEnd(&z);
    const QByteArray head = kPngSignature + pngChunk("IHDR", ihdr(12600, 12600, 8, 6, 1));
    const QByteArray end = pngChunk("IEND", {});
    // The 12 are the length, type and CRC round the image data, so 277 - 33 - 12 - 12 leaves 220
    // bytes. Cutting before pngChunk runs keeps the chunk's length and CRC true to the shortened
    // data.
    data.truncate(277 - head.size() - end.size() - 12);
    return head + pngChunk("IDAT", data) + end;
}

} // namespace testenv
