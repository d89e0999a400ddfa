/*
 * Ties the main window's menu items and toolbar buttons to the work they start, using the actions'
 * object names as keys. Menu items go through a table of functions that the constructor fills
 * before it connects the actions, while toolbar keys go through a chain of comparisons. Both
 * routes share small methods for common steps such as the empty list check and the save question.
 * Choices made in a question or dialog travel through fields of MainState, so they are set before
 * the exporter or window that follows is called.
 */
#include "app/MainCommands.h"

#include "app/frmAbout.h"
#include "app/frmMain.h"
#include "app/frmView.h"
#include "athletes/AthleteRegister.h"
#include "core/WebLinks.h"
#include "diary/DiaryPanel.h"
#include "platform/system/Paths.h"
#include "platform/system/Shell.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QToolBar>

// The main window is the QObject parent and deletes this object with itself. Its actions, Toolbar1
// and the diary menu must exist by now, because connectMenus() looks for them once; an action
// added later stays unconnected.
MainCommands::MainCommands(frmMain& main) : QObject(&main), m_main(main) {
    // Some entries below capture this reference. They refer to the register itself, not to the
    // local name, so they stay valid after the constructor returns for as long as the register
    // lives.
    auto& a = m_main.athletes();
    // Turns a SubsystemCalls method into a command with no check or question before it.
    const auto call = [this](void (SubsystemCalls::*op)()) { return [this, op] { (m_main.calls().*op)(); }; };
    m_items = {
        {QStringLiteral("mnuAddGirl1"), [this] { addGirl(); }},
        {QStringLiteral("mnuLoadList"), [this] { m_main.mnuLoadList_Click(); }},
        {QStringLiteral("mnuSave"), [this] { saveCommand(); }},
        {QStringLiteral("mnuCheckUpdates"), [this] { updateCommand(); }},
        {QStringLiteral("mnuExit"), [this] { m_main.close(); }},
        {QStringLiteral("mnuCard"), call(&SubsystemCalls::WordCard)},
        {QStringLiteral("mnuMainInfo"),
         [this] {
             report(
                 true, QStringLiteral("Выгрузить данные по всем спортсменам или только по "),
                 [this] { m_main.calls().ToExcelMain(); }, true);
         }},
        {QStringLiteral("mnuEvents"),
         [this] {
             // The false in front skips the save question, here and for payments; the main and
             // orders reports pass true. The last argument is true for the main report alone.
             report(
                 false, QStringLiteral("Выгрузить Соревнования по всем спортсменам или только по "),
                 [this] { m_main.calls().ToExcelComp(); }, false);
         }},
        {QStringLiteral("mnuOrders"),
         [this] {
             report(
                 true, QStringLiteral("Выгрузить Приказы по всем спортсменам или только по "),
                 [this] { m_main.calls().ToExcelOrder(); }, false);
         }},
        {QStringLiteral("mnuPayments"),
         [this] {
             report(
                 false, QStringLiteral("Выгрузить Оплаты по всем спортсменам или только по "),
                 [this] { m_main.calls().ToExcelPayment(); }, false);
         }},
        {QStringLiteral("mnuSavedOrders"),
         [this] {
             // The list is checked before the save question, so an empty list gives the warning
             // and nothing else.
             if (listIsEmpty())
                 return warnEmptyList();
             guarded([this] { m_main.calls().openOpenOrder(); });
         }},
        {QStringLiteral("mnuAddOrder1"), [&a] { a.AddOrder(); }},
        {QStringLiteral("mnuSetOrder"), [this] { guarded([this] { m_main.calls().openSetOrder(); }); }},
        {QStringLiteral("mnuEventsAll"), [&a] { a.AddEvent(); }},
        {QStringLiteral("mnuAddEvent1"), [&a] { a.EditEvent(); }},
        {QStringLiteral("mnuAnalize"), [this] { analysisCommand(); }},
        {QStringLiteral("mnuPaymentsAll"),
         [this] {
             // Only an empty list stops this window; no save question comes first.
             if (listIsEmpty())
                 return warnEmptyList();
             m_main.calls().openPaymentsAll();
         }},
        {QStringLiteral("mnuClub"), [this] { guarded([this] { m_main.calls().openClub(); }); }},
        {QStringLiteral("mnuSections"), [this] { guarded([this] { m_main.calls().openSections(); }); }},
        {QStringLiteral("mnuSetGrades"), [this] { guarded([this] { m_main.calls().openSetGrade(); }); }},
        {QStringLiteral("mnuSetCoach"), [this] { guarded([this] { m_main.calls().openSetCoach(); }); }},
        {QStringLiteral("mnuBases"), [this] { guarded([this] { m_main.calls().openSetBase(); }); }},
        {QStringLiteral("mnuSetGroup"), [this] { guarded([this] { m_main.calls().openSetGroup(); }); }},
        {QStringLiteral("mnuSetVid"), [this] { guarded([this] { m_main.calls().openSetVid(); }); }},
        {QStringLiteral("mnuSetType"), [this] { guarded([this] { m_main.calls().openSetType(); }); }},
        {QStringLiteral("mnuSetLevel"), [this] { guarded([this] { m_main.calls().openSetLevel(); }); }},
        {QStringLiteral("mnuSymSet"), [this] { guarded([this] { m_main.calls().openSetSymbols(); }); }},
        {QStringLiteral("mnuElements"),
         [this] {
             // The flag is shared state, so it is reset before the window opens, whatever an
             // earlier command left in it.
             m_main.state().ToAddEl = false;
             m_main.calls().openSymboles();
         }},
        {QStringLiteral("mnuSetView"), [this] { guarded([this] { openView(); }); }},
        {QStringLiteral("mnuAboute"), [this] { guarded([this] { openAbout(); }); }},
        {QStringLiteral("mnuWorkFolder"), [] { sys::Shell::current().openFolder(sys::programFolder()); }},
        {QStringLiteral("mnuSite"), [] { sys::OpenWithShell(core::WebLinks::read().siteUrl); }},
        {QStringLiteral("mnuSendMail"), [this] { groupMailCommand(); }},
        {QStringLiteral("mnuSetMail"), call(&SubsystemCalls::openMailSet)},
    };
    // Adds mnuVideo(0) to mnuVideo(4). The index is captured by copy, so each entry keeps its own
    // number after the loop has moved on.
    for (int i = 0; i < 5; ++i)
        m_items[QStringLiteral("mnuVideo(%1)").arg(i)] = [this, i] { videoCommand(i); };
    connectMenus();
}

void MainCommands::connectMenus() {
    // A table name with no matching action in the window is skipped here but can still be started
    // through run().
    for (const auto& [name, command] : m_items)
        if (QAction* action = m_main.findChild<QAction*>(name))
            connect(action, &QAction::triggered, this, [this, item = name] { run(item); });
    // Actions without an object name, as a plain separator has none, would give no key to compare
    // and are left out.
    for (QAction* action : m_main.Toolbar1->actions())
        if (!action->objectName().isEmpty())
            connect(action, &QAction::triggered, this,
                    [this, key = action->objectName()] { Toolbar1_ButtonClick(key); });
    if (auto* pages = m_main.findChild<QMenu*>(QStringLiteral("tlbDiaryMenu")))
        for (QAction* entry : pages->actions())
            connect(entry, &QAction::triggered, this,
                    [this, key = entry->objectName()] { Toolbar1_ButtonMenuClick(key); });
}

// An unknown name does nothing.
void MainCommands::run(const QString& item) {
    const auto it = m_items.find(item);
    if (it != m_items.end())
        it->second();
}

bool MainCommands::listIsEmpty() const {
    return m_main.athletes().listIsEmpty();
}

void MainCommands::warnEmptyList() {
    ui::prompt().msgBox(QStringLiteral("Не заполнен список спортсменов!"), ui::Buttons::Ok,
                        ui::Icon::Warning);
}

// The outcome of the save question is not looked at: once AskSaveCard() returns, the window opens
// whatever the answer was.
void MainCommands::guarded(const std::function<void()>& open) {
    m_main.AskSaveCard();
    open();
}

// Yes means all athletes and clears OnlySel; No means the named one and sets it. On any other
// answer OnlySel keeps its former value and the false returned tells the caller not to export.
bool MainCommands::askReportScope(const QString& lead) {
    const QString name = m_main.athletes().cardName();
    const ui::Answer answer =
        ui::prompt().msgBox(lead + name + QStringLiteral(" ? (Да-Для всех, Нет-Для ") + name + u')',
                            ui::Buttons::YesNoCancel, ui::Icon::Question);
    if (answer == ui::Answer::Yes)
        m_main.state().OnlySel = false;
    else if (answer == ui::Answer::No)
        m_main.state().OnlySel = true;
    else
        return false;
    return true;
}

// AskSaveCard() comes before the list check, so it runs even for an empty list. An empty list or a
// cancelled question then ends the command without a message, before ShowOrders is touched or the
// exporter runs.
void MainCommands::report(bool askSaveFirst, const QString& lead, const std::function<void()>& exporter,
                          bool withOrders) {
    if (askSaveFirst)
        m_main.AskSaveCard();
    if (listIsEmpty() || !askReportScope(lead))
        return;
    if (withOrders)
        m_main.state().ShowOrders = 1;
    exporter();
}

void MainCommands::addGirl() {
    // The add command asks its own save question; the card's mark comes back
    // as it was, whatever was answered there.
    const bool changed = m_main.state().CardChanged;
    m_main.athletes().AddGirl();
    m_main.state().CardChanged = changed;
}

void MainCommands::saveCommand() {
    if (listIsEmpty())
        return;
    // SaveCard() is not told which athlete to save, so the selected one has to be taken as the
    // card first.
    m_main.athletes().takeSelectedAsCard();
    m_main.SaveCard();
}

void MainCommands::updateCommand() {
    // The update window is modeless and reports its own failures.
    try {
        // Anything thrown while the window opens is dropped, and the click ends without a message.
        m_main.calls().openCheckUpdates();
    } catch (...) {
    }
}

// Tabs count from 0: index 4 is the page tlbDiary also opens, and index 1 is a page inside it.
void MainCommands::analysisCommand() {
    m_main.SSTab1->setCurrentIndex(4);
    m_main.diary().SSTab2->setCurrentIndex(1);
}

void MainCommands::videoCommand(int index) {
    // The links are read again at each click. value() gives an empty address when there is no
    // entry for the index, so a short list causes no read out of range.
    const QString address = core::WebLinks::read().videos.value(index);
    if (!sys::OpenWithShell(address))
        ui::prompt().msgBox(QStringLiteral("Ошибка 5, Не удалось открыть адрес %1").arg(address),
                            ui::Buttons::Ok, ui::Icon::Warning);
}

void MainCommands::groupMailCommand() {
    if (m_main.athletes().CheckMail()) {
        // Set before the window opens, since openMailSingle() takes no argument that could carry
        // it.
        m_main.state().MailFrom = QStringLiteral("GroupMail");
        m_main.calls().openMailSingle();
        return;
    }
    // Yes only opens the settings; the mail window does not follow, so the user has to choose the
    // command again.
    if (ui::prompt().msgBox(QStringLiteral("Не настроена почта отправителя! Перейти к настройкам сейчас?"),
                            ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        m_main.calls().openMailSet();
}

void MainCommands::excelCommand() {
    if (listIsEmpty())
        return;
    // The window leaves its result in MainState: UnOK false ends the command, otherwise RepType
    // picks the report, so 2 runs ToExcelOrder(). A value outside 0 to 3 exports nothing. The
    // scope question of report() is not asked on this route.
    m_main.calls().openUnload();
    if (!m_main.state().UnOK)
        return;
    switch (m_main.state().RepType) {
    case 0:
        m_main.calls().ToExcelMain();
        break;
    case 1:
        m_main.calls().ToExcelComp();
        break;
    case 2:
        m_main.calls().ToExcelOrder();
        break;
    case 3:
        m_main.calls().ToExcelPayment();
        break;
    default:
        break;
    }
}

void MainCommands::openView() {
    // exec() returns only when the dialog is closed, so a local object lives long enough.
    frmView view(m_main);
    view.exec();
}

void MainCommands::openAbout() {
    frmAbout about(m_main.state(), &m_main);
    about.exec();
}

void MainCommands::Toolbar1_ButtonClick(const QString& key) {
    // Unsaved changes are offered for saving before any button's work except tlbSave, which saves
    // without asking. With an empty list the question is left out.
    if (key != QLatin1String("tlbSave") && m_main.state().CardChanged && !listIsEmpty())
        m_main.AskSaveCard();
    AthleteRegister& a = m_main.athletes();
    if (key == QLatin1String("tlbSave"))
        saveCommand();
    else if (key == QLatin1String("tlbAdd"))
        addGirl();
    else if (key == QLatin1String("tlbEvent"))
        a.AddEvent();
    else if (key == QLatin1String("tlbEditEvent"))
        a.EditEvent();
    else if (key == QLatin1String("tlbMakeOrder"))
        a.AddOrder();
    else if (key == QLatin1String("tlbExcel"))
        excelCommand();
    else if (key == QLatin1String("tlbCard")) {
        // An empty list is passed over silently here, while the saved orders and payments buttons
        // below show the warning.
        if (!listIsEmpty())
            m_main.calls().WordCard();
    } else if (key == QLatin1String("tlbView"))
        guarded([this] { openView(); });
    else if (key == QLatin1String("tlbAboute"))
        openAbout();
    else if (key == QLatin1String("tlbExit"))
        m_main.close();
    else if (key == QLatin1String("tlbOpenSaved")) {
        if (listIsEmpty())
            warnEmptyList();
        else
            m_main.calls().openOpenOrder();
    } else if (key == QLatin1String("tlbPaymentsAll")) {
        if (listIsEmpty())
            warnEmptyList();
        else
            m_main.calls().openPaymentsAll();
    } else if (key == QLatin1String("tlbLoadList"))
        m_main.mnuLoadList_Click();
    else if (key == QLatin1String("tlbCheckChanges"))
        updateCommand();
    else if (key == QLatin1String("tlbDiary"))
        m_main.SSTab1->setCurrentIndex(4);
    else if (key == QLatin1String("tlbAnalize"))
        analysisCommand();
    else if (key == QLatin1String("tbrSendMail"))
        groupMailCommand();
}

// For example, tlbDiary4 matches at n = 4 and opens page kPageOfItem[3], which is 8. The table
// needs one entry for each of DiaryPanel::kPages: with too many it does not compile, and with too
// few the missing ones become 0 and open the first page. A key that matches no entry changes
// nothing.
void MainCommands::Toolbar1_ButtonMenuClick(const QString& key) {
    // The menu lists the pages in its own order, not the tab order.
    static constexpr int kPageOfItem[DiaryPanel::kPages] = {0, 1, 2, 8, 3, 10, 6, 7, 9, 4, 5};
    for (int n = 1; n <= DiaryPanel::kPages; ++n)
        if (key == QStringLiteral("tlbDiary%1").arg(n)) {
            m_main.SSTab1->setCurrentIndex(4);
            m_main.diary().SSTab2->setCurrentIndex(kPageOfItem[n - 1]);
            return;
        }
}
