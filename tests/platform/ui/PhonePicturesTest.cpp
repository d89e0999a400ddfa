// A school's own pictures, at the sizes phones, scanners and other programs
// make them, load on a machine whose every core is busy, and come back at
// the size they are shown at, never larger.
#include "platform/ui/BoundedImageReader.h"
#include "support/PhonePictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::BoundedImageReader;
using namespace testenv::phone;

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PhonePictures, LoadOnABusyMachineAtNoMoreThanTheSizeAskedFor) {
    QTemporaryDir dir;
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    struct Case {
        const char* file;
        void (*write)(const QString&);
        // The size as it stands (turned).
        QSize own;
    };
    const Case cases[] = {
        {"baseline.jpg", [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Baseline); }, {4000, 3000}},
        {"progressive.jpg", [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Progressive); },
         {4000, 3000}},
        {"cmyk.jpg", [](const QString& p) { writeJpeg(p, 4000, 3000, Jpeg::Cmyk); }, {4000, 3000}},
        // Taken upright: the camera stores it on its side and says so.
        {"upright.jpg", [](const QString& p) { writeJpeg(p, 8000, 6000, Jpeg::Baseline, 6); }, {6000, 8000}},
        // Its decoder keeps 144 MB of it until the last scan, whatever size
        // it decodes at.
        {"progressive48.jpg", [](const QString& p) { writeJpeg(p, 8000, 6000, Jpeg::Progressive); },
         {8000, 6000}},
        {"deep.png", [](const QString& p) { writeInterlacedPng16(p, 4000, 3000); }, {4000, 3000}},
        {"palette.gif", [](const QString& p) { writePalettedGif(p, 3650, 2740); }, {3650, 2740}},
        {"scan.tif", [](const QString& p) { writeTiff(p, 4000, 3000); }, {4000, 3000}},
    };
    for (const Case& c : cases)
        c.write(at(c.file));

    const testenv::BusyCores busy;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QSize told;
        BoundedImageReader::Options options;
        options.autoTransform = true;
        options.shownSize = [&told](const QSize& own) {
            told = own;
            return own.scaled(504, 378, Qt::KeepAspectRatio);
        };
        for (const bool stored : {false, true}) {
            SCOPED_TRACE(stored ? "stored" : "from its file");
            told = {};
            QElapsedTimer clock;
            clock.start();
            const auto read = stored ? BoundedImageReader::fromData(bytesOf(at(c.file)), options)
                                     : BoundedImageReader::fromFile(at(c.file), options);
            ASSERT_EQ(read.failure, BoundedImageReader::Failure::None)
                << BoundedImageReader::errorMessage(read).toStdString() << " after " << clock.elapsed() << " ms";
            EXPECT_EQ(told, c.own);
            // The card's frame, 504 x 378 pixels, in proportion.
            EXPECT_EQ(read.picture.size(), c.own.scaled(504, 378, Qt::KeepAspectRatio));
        }
    }
}

} // namespace
