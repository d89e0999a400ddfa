#include "support/EnterOnMessageBox.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace testenv {

void closeMessageBoxWithEnter(QWidget* focus, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Velkora"), text, QMessageBox::Ok,
                    focus->window());
    QTimer::singleShot(0, &box, [&box] { QTest::keyPress(&box, Qt::Key_Return); });
    // A box that Enter did not close must not hold the test up.
    QTimer::singleShot(5000, &box, [&box] {
        ADD_FAILURE() << "Enter did not close the message box";
        box.done(QMessageBox::Cancel);
    });
    box.exec();
    QTest::keyRelease(focus, Qt::Key_Return);
}

} // namespace testenv
