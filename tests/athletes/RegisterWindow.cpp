#include "RegisterWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QTest>
#include <QTreeWidget>

namespace athletes::test {

void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

RegisterWindow::RegisterWindow(const QDate& today) {
    if (today.isValid())
        env.fixToday(today);
    state.SectionKEY = "1";
    state.SectionNAME = "Художественная гимнастика";
    reg = std::make_unique<AthleteRegister>(database, state, hooks, &window);
    auto* row = new QHBoxLayout(&window);
    row->addWidget(reg->listPanel());
    row->addWidget(reg->cardPanel());
    row->addWidget(reg->statusBar());
    reg->cardPanel()->Check1[0]->setChecked(true);
}

RegisterWindow::~RegisterWindow() { reg.reset(); }

QStringList RegisterWindow::listedNames() const {
    QStringList out;
    QTreeWidget* lv = reg->listPanel()->ListView1;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(AthleteListPanel::ColName);
    return out;
}

QStringList RegisterWindow::listedNumbers() const {
    QStringList out;
    QTreeWidget* lv = reg->listPanel()->ListView1;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(AthleteListPanel::ColNumber);
    return out;
}

QTreeWidgetItem* RegisterWindow::row(const QString& name) const {
    const auto found = reg->listPanel()->ListView1->findItems(name, Qt::MatchExactly, AthleteListPanel::ColName);
    return found.isEmpty() ? nullptr : found.first();
}

void RegisterWindow::clickRow(const QString& name) {
    QTreeWidget* lv = reg->listPanel()->ListView1;
    QTreeWidgetItem* target = row(name);
    lv->scrollToItem(target);
    const QRect r = lv->visualItemRect(target);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
}

void RegisterWindow::show() {
    window.resize(1400, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

} // namespace athletes::test
