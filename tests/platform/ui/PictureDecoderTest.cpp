// What a decoding will hold is reckoned before it starts, as its decoder
// holds it: a picture is read at the size asked with the memory its decoding
// needs and little more, and refused when its decoder would need more.
#include "platform/ui/PictureDecoder.h"
#include "support/PhonePictures.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::BoundedImageReader;
using Failure = BoundedImageReader::Failure;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PictureDecoder, ReadsAtTheSizeAskedWithTheMemoryItsDecoderHolds) {
    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("picture.gif"));
    testenv::phone::writePalettedGif(gif, 1000, 1000);
    const QByteArray plainGif = bytesOf(gif);
    // The same GIF whose first picture is to be undone by restoring what lay
    // under it (a graphic control before it, after the 256 colours): its
    // decoder keeps a copy of the whole picture.
    QByteArray restoringGif = plainGif;
    restoringGif.insert(13 + 3 * 256, QByteArray("\x21\xF9\x04\x0C\x00\x00\x00\x00", 8));
    const QString jpeg = dir.filePath(QStringLiteral("editor.jpg"));
    testenv::phone::writeJpeg(jpeg, 2000, 1500, testenv::phone::Jpeg::Progressive444);
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize asked;
        qint64 memory;
        // Read at the size asked; else refused as too large.
        bool read;
    };
    const Case cases[] = {
        // Four bytes a pixel, 4 MB.
        {"GIF", plainGif, {100, 100}, 6 << 20, true},
        {"GIF whose first picture is undone", restoringGif, {100, 100}, 6 << 20, false},
        // 18 MB of coefficients, then the picture at 4/8 of its size.
        {"progressive 4:4:4 JPEG", bytesOf(jpeg), {500, 375}, 24 << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        BoundedImageReader::Options options;
        options.shownSize = [&c](const QSize&) { return c.asked; };
        const auto result = ui::PictureDecoder::decode(buffer, options, c.memory);
        if (c.read) {
            ASSERT_EQ(result.failure, Failure::None);
            EXPECT_EQ(result.picture.size(), c.asked);
        } else {
            EXPECT_EQ(result.failure, Failure::TooLarge);
        }
    }
}

} // namespace
