#include "MainWindowFixture.h"

#include <QApplication>
#include <QPixmap>

namespace {

class MainWindowPictureTest : public MainWindowFixture {};

// The main window as it opens, drawn offscreen. With VELKORA_MAIN_WINDOW_PICTURE
// set (scripts/main-window-picture does), the picture is saved there for the README.
TEST_F(MainWindowPictureTest, DrawsTheMainWindow) {
    env.fixToday(QDate(2025, 9, 1));
    addSection("Акробатика", "акробатики");
    RecordingMain& w = start();
    w.resize(1181, 760);
    w.show();
    QApplication::processEvents();
    const QPixmap picture = w.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), w.size() * w.devicePixelRatio());
    const QString target = qEnvironmentVariable("VELKORA_MAIN_WINDOW_PICTURE");
    if (!target.isEmpty()) {
        EXPECT_TRUE(picture.save(target, "PNG"));
    }
}

} // namespace
