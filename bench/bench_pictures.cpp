// Loading a phone's photo as the card loads it, against Qt's reader decoding
// the same file in place:
//   Pictures/PhoneJpeg: a 12-megapixel JPEG (4000 x 3000, about 5 MB) through
//   athletes::PhotoReader::read: opened only as a regular file, decoded by
//   the picture helper velkora-picture (a process started for the picture,
//   its structure checked first) at the size the card shows it at, by the
//   decoder's own reduced decoding, its pixels taken back and checked.
//   Pictures/QImageReader: QImageReader::read of the file, whole, as the
//   program decoded a photo before it had the helper.
//   Pictures/Editor48 against Pictures/Editor48QImageReader: the same for a
//   48-megapixel progressive JPEG without chroma subsampling (8000 x 6000,
//   as a photo editor saves at its highest quality), whose decoder keeps
//   288 MB of coefficients however small it decodes.
// Aim: at most 1x each: the helper's start and its checks cost less than the
// whole decoding they save. A stored photo (the card's 89 x 67 bitmap, decoded in
// the program) is timed apart, for information.
#include "support/MedianReporter.h"

#include "athletes/PhotoReader.h"
#include "support/PhonePictures.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

QString g_jpeg;
QString g_editor;
QByteArray g_stored;

// Light and shade with a camera's grain, so the JPEG is as large as a photo's.
QImage photo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(35);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = static_cast<int>(random.bounded(24));
            line[x] = qRgb((x * 255 / width + grain) % 256, (y * 255 / height + grain) % 256,
                           (x + y + grain) % 256);
        }
    }
    return image;
}

void BM_PhoneJpeg(benchmark::State& state) {
    for (auto _ : state) {
        const auto read = athletes::PhotoReader::read(g_jpeg);
        if (read.picture.isNull())
            state.SkipWithError("the photo was refused");
        benchmark::DoNotOptimize(read.picture.constBits());
    }
}

void BM_QImageReader(benchmark::State& state) {
    for (auto _ : state) {
        const QImage picture = QImageReader(g_jpeg).read();
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_Editor48(benchmark::State& state) {
    for (auto _ : state) {
        const auto read = athletes::PhotoReader::read(g_editor);
        if (read.picture.isNull())
            state.SkipWithError("the photo was refused");
        benchmark::DoNotOptimize(read.picture.constBits());
    }
}

void BM_Editor48QImageReader(benchmark::State& state) {
    for (auto _ : state) {
        const QImage picture = QImageReader(g_editor).read();
        if (picture.isNull())
            state.SkipWithError("Qt refused the photo");
        benchmark::DoNotOptimize(picture.constBits());
    }
}

void BM_StoredPhoto(benchmark::State& state) {
    for (auto _ : state) {
        const QImage picture = athletes::PhotoReader::fromStored(g_stored);
        benchmark::DoNotOptimize(picture.constBits());
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    g_jpeg = dir.filePath(QStringLiteral("телефон.jpg"));
    QImageWriter writer(g_jpeg, "jpeg");
    writer.setQuality(90);
    writer.write(photo(4000, 3000));
    QBuffer buffer(&g_stored);
    buffer.open(QIODevice::WriteOnly);
    photo(89, 67).save(&buffer, "BMP");
    std::printf("Photo: %lld bytes\n", QFileInfo(g_jpeg).size());
    g_editor = dir.filePath(QStringLiteral("редактор.jpg"));
    testenv::phone::writeJpeg(g_editor, 8000, 6000, testenv::phone::Jpeg::Progressive444);
    std::printf("Editor's photo: %lld bytes\n", QFileInfo(g_editor).size());
    // Qt's own bound on what it allocates would refuse the whole picture.
    QImageReader::setAllocationLimit(0);

    for (const auto& [name, fn] :
         {std::pair{"Pictures/PhoneJpeg", &BM_PhoneJpeg},
          std::pair{"Pictures/QImageReader", &BM_QImageReader}, std::pair{"Pictures/Editor48", &BM_Editor48},
          std::pair{"Pictures/Editor48QImageReader", &BM_Editor48QImageReader},
          std::pair{"Pictures/StoredPhoto", &BM_StoredPhoto}})
        bench::registerRepeated(name, fn, 5);
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double phone = reporter.wall("Pictures/PhoneJpeg"), qt = reporter.wall("Pictures/QImageReader");
    if (phone > 0 && qt > 0)
        std::printf("12 MP phone JPEG into the card / QImageReader: %.2fx (aim: at most 1x)\n", phone / qt);
    const double editor = reporter.wall("Pictures/Editor48"),
                 editorQt = reporter.wall("Pictures/Editor48QImageReader");
    if (editor > 0 && editorQt > 0)
        std::printf("48 MP progressive 4:4:4 JPEG into the card / QImageReader: %.2fx (aim: at most 1x)\n",
                    editor / editorQt);
    if (reporter.wall("Pictures/StoredPhoto") > 0)
        std::printf("stored photo into the card: %.3f ms (for information)\n",
                    reporter.wall("Pictures/StoredPhoto"));
    return 0;
}
