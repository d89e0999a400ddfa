// A wait for pictures can be stopped by the user: the wait box shows
// "Остановить", a press ends the helper at once, and every picture still to
// come of the list is left to its placeholder.
#include "core/StoredPictures.h"
#include "core/frmWait.h"
#include "platform/ui/BoundedImageReader.h"
#include "platform/ui/PictureProcess.h"
#include "support/HostileFiles.h"
#include "support/StopTheWait.h"

#include <QApplication>
#include <QBuffer>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using ui::BoundedImageReader;
using Failure = BoundedImageReader::Failure;

TEST(StoredPictures, OneStopEndsTheWaitAndEveryPictureStillToCome) {
    QTemporaryDir dir;
    // A helper whose decoding goes on for as long as the machine lets it.
    ui::PictureProcess::setHelperPath(
        testenv::writeScript(dir.filePath(QStringLiteral("slow")),
                             "printf 'velkora-picture 3\\nS 2 2\\n'; read w h; while :; do sleep 1; done"));
    QImage sample(4, 4, QImage::Format_RGB32);
    sample.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample.save(&buffer, "PNG"));

    std::vector<Failure> failures;
    const auto decode = [&](const QByteArray& bytes) {
        const BoundedImageReader::Result read = BoundedImageReader::fromData(bytes);
        failures.push_back(read.failure);
        // After the first, a helper started would be told missing.
        ui::PictureProcess::setHelperPath(dir.filePath(QStringLiteral("missing")));
        return read.picture;
    };
    const testenv::StopTheWait user;
    const std::vector<QImage> pictures =
        core::StoredPictures::decode({{png, decode}, {png, decode}, {png, decode}});
    ui::PictureProcess::setHelperPath({});
    EXPECT_TRUE(user.pressed());
    ASSERT_EQ(pictures.size(), 3u);
    for (const QImage& picture : pictures)
        EXPECT_TRUE(picture.isNull());
    EXPECT_EQ(failures, std::vector<Failure>(3, Failure::Stopped));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmWait*>(window) && window->isVisible()) << "the wait box is gone";

    // The program's own bitmaps need no helper: decoded at once, no box.
    QByteArray bmp;
    QBuffer bitmap(&bmp);
    bitmap.open(QIODevice::WriteOnly);
    ASSERT_TRUE(sample.save(&bitmap, "BMP"));
    const QImage own = core::StoredPictures::decode(
        {bmp, [](const QByteArray& bytes) { return BoundedImageReader::fromData(bytes).picture; }});
    EXPECT_EQ(own.size(), QSize(4, 4));
}

} // namespace
