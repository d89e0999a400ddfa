#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace testenv {

// Files that are small on disk and huge inside, made without ever holding
// what they hold: a piece repeated many times is compressed once (after a
// full flush the compressor starts afresh, so every repetition compresses to
// the same bytes) and those bytes are repeated.

// A zip with the one part `name`: `head`, then `chunk` `times` over, then `tail`.
void writeRepeatedZip(const QString& path, const QString& name, const QByteArray& head,
                      const QByteArray& chunk, qint64 times, const QByteArray& tail);

// A zip of stored (uncompressed) parts, in the order given; at most 65,534.
// An archive of many parts is made in a blink this way. `extra` goes into
// every part's headers as their extra field (at most 65,535 bytes).
QByteArray storedZip(const QList<std::pair<QByteArray, QByteArray>>& parts, const QByteArray& extra = {});

// A valid 8-bit greyscale PNG whose rows all run in the same gradient.
void writeGreyPng(const QString& path, int width, int height);

// 277 bytes: a PNG that claims 12,600 x 12,600 pixels of colour and alpha,
// interlaced, and holds the compressed start of a few rows.
QByteArray pngBomb();

// A progressive JPEG of a few hundred bytes that claims 15,000 x 15,000
// pixels: a decoder keeps all of a progressive picture until its last scan.
QByteArray progressiveJpegBomb();

// A baseline JPEG with its frame header twice: libjpeg refuses the header, and
// Qt's reader then reports a pixel format it never set.
QByteArray jpegWithTwoFrames();

// The first 20 bytes of a JPEG, cut off after its first segment, which is
// the smallest kind of what the fuzzer found: no header libjpeg can read.
QByteArray jpegCutInItsHeader();

// 44 bytes: a PNG whose text chunk declares 2 GB and holds 3 bytes.
QByteArray pngWithHugeText();

// A progressive JPEG of a flat side x side picture whose last scan comes
// `scans` more times: each costs the decoder a pass over the picture.
QByteArray progressiveJpegScans(int side, int scans);

// A PNG of the given header whose image data is `rows` (each row with its
// filter byte, the passes one after the other when interlaced), compressed.
QByteArray png(int width, int height, int depth, int colour, bool interlaced, const QByteArray& rows);

void writeFile(const QString& path, const QByteArray& bytes);
// A shell script that does `body`, ready to run (a stand-in for a helper
// program or a converter); gives `path`.
QString writeScript(const QString& path, const QByteArray& body);

} // namespace testenv
