/*
 * Sets up an athlete register inside a plain widget and lets tests drive it with real key and
 * mouse events. The constructor ties state, hooks, register and status labels together, then fills
 * and arranges the list. The query methods read the live tree and labels on each call, so they
 * show the effect of whatever was done last.
 */
#include "RegisterWindow.h"

#include "core/ExpiryHorizon.h"
#include "platform/system/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace athletes::test {

// The character travels as the event's text under Qt::Key_unknown, so a letter with no Qt key code
// still arrives. Code that looks at key() instead of text() gets nothing useful from it.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

RegisterWindow::RegisterWindow(const QDate& today) {
    // An invalid date, the default, leaves the fixture's clock alone. This must come before
    // Combo13 is filled below, because its items are computed from Clock::today().
    if (today.isValid())
        env.fixToday(today);
    state.SectionKEY = "1";
    state.SectionNAME = "Художественная гимнастика";
    reg = std::make_unique<AthleteRegister>(state, database, hooks);
    // Until this is set, the hooks' SaveCard is recorded but not passed on.
    hooks.reg = reg.get();
    // Placed as the main window places them.
    auto* column = new QVBoxLayout(&window);
    auto* panes = new QHBoxLayout;
    panes->addWidget(reg->Frame1);
    panes->addWidget(reg->cardPage, 1);
    column->addLayout(panes, 1);
    auto* bar = new QHBoxLayout;
    static const char* const startTexts[10] = {
        "",        "Фильтр: ", "Группа:",     "Тренер:",       "База:",
        "Разряд:", "Год:",     "Справка до:", "Страховка до:", "Разряд до:"};
    for (size_t i = 0; i < statusPanels.size(); ++i) {
        statusPanels[i] = new QLabel(QString::fromUtf8(startTexts[i]), &window);
        bar->addWidget(statusPanels[i]);
    }
    column->addLayout(bar);
    // The register shares these label pointers, which is how panelText sees what it writes.
    reg->StatusPanels = statusPanels;
    reg->Combo13->addItems(core::ExpiryHorizon::items(sys::Clock::today()));
    reg->Combo13->setCurrentIndex(0);
    reg->list().Combo13_Click();
    reg->ArrangeColumns();
    reg->Check1[0]->setChecked(true);
}

RegisterWindow::~RegisterWindow() {
    // The register goes while the window, the hooks and the state it was built with still exist.
    reg.reset();
}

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

// Returns the first exact match in list order, so of two athletes with one name only the upper is
// reachable; null when there is none.
QTreeWidgetItem* RegisterWindow::row(const QString& name) const {
    const auto found =
        reg->listPanel()->ListView1->findItems(name, Qt::MatchExactly, AthleteListPanel::ColName);
    return found.isEmpty() ? nullptr : found.first();
}

void RegisterWindow::clickRow(const QString& name) {
    if (!window.isVisible())
        show();
    QTreeWidget* lv = reg->listPanel()->ListView1;
    QTreeWidgetItem* target = row(name);
    // Scrolling comes first: visualItemRect is in viewport coordinates, and a row out of view
    // would put the click outside the viewport. The name must be listed.
    lv->scrollToItem(target);
    const QRect r = lv->visualItemRect(target);
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, r.center());
}

QString RegisterWindow::panelText(int panel) const {
    // Panels count from 1, so panelText(1) reads element 0. Panel 0 wraps to a huge index and at()
    // throws.
    return statusPanels.at(static_cast<size_t>(panel - 1))->text();
}

void RegisterWindow::show() {
    window.resize(1400, 900);
    window.show();
    QApplication::setActiveWindow(&window);
    (void)QTest::qWaitForWindowActive(&window);
}

} // namespace athletes::test
