#include "MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

class ProgramCallsTest : public MainWindowFixture {};

// The reference-book items of the menu reach their editors.
TEST_F(ProgramCallsTest, ReferenceBookMenuItemsOpenTheirWindows) {
    start();
    window->setCalls(nullptr);
    const QList<std::pair<QString, QString>> cases = {
        {"mnuClub", "refbooks::frmClub"},          {"mnuSections", "refbooks::frmSections"},
        {"mnuSetGrades", "refbooks::frmSetGrade"}, {"mnuSetCoach", "refbooks::frmSetCoach"},
        {"mnuBases", "refbooks::frmSetBase"},      {"mnuSetGroup", "refbooks::frmSetGroup"},
        {"mnuSetOrder", "orders::frmSetOrder"},
    };
    for (const auto& [item, windowClass] : cases) {
        SCOPED_TRACE(item.toStdString());
        QAction* a = action(item);
        ASSERT_NE(a, nullptr);
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                shown = QString::fromLatin1(w->metaObject()->className());
                w->close();
            }
        });
        a->trigger();
        EXPECT_EQ(shown, windowClass);
    }
}

} // namespace
