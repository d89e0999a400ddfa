/*
 * Drives the main window's commands through its menu items and its tool bar, and checks what each
 * one sets off. A test puts the window in a state (the card's changed mark, a listed athlete,
 * stored settings), queues answers for the questions to come, then triggers a command by its
 * action or by the tool bar's click handler. The results are read from records that grow through
 * the whole test: the prompts asked, the windows and exports opened, and the addresses and folders
 * handed to the shell. Answers must be queued, and modal windows given their closing timer, before
 * the command runs. The menus' and tool bar's captions and order are compared as well.
 */
#include "MainWindowFixture.h"

#include "app/MainCommands.h"
#include "diary/DiaryPanel.h"
#include "platform/system/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

using ui::Answer;

// The question put when a command would leave a card with unsaved changes. The tests compare the
// whole text, so any change of its wording shows up here.
const QString kAsk = QStringLiteral("Данные изменены. Сохранить изменения?");
// The warning of the commands that need at least one athlete in the list.
const QString kEmpty = QStringLiteral("Не заполнен список спортсменов!");

// "name:caption" of every item, "-" for a separator.
QStringList itemsOf(const QMenu* menu) {
    // Keeps the menu's own order, so comparing the result checks order as well as content. A
    // separator still gives its name: the first one in the file menu comes out as "Sep1:-".
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->objectName() + ':' + (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Closes the modal window that the command opens, once it is up.
void closeNextModal() {
    // A zero timer fires only when an event loop next runs, and for a modal window that is the
    // window's own loop. So this has to be called before the command: afterwards would be too
    // late, as the command does not return until its window closes. One call closes one window,
    // and does nothing if no modal window is up.
    QTimer::singleShot(0, [] {
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
    });
}

// Gives each test a started main window and a short way to use its menu items.
class MainCommandsTest : public MainWindowFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so every test starts the window anew
    // and sets up its own marks and athletes.
    void SetUp() override { start(); }
    // Triggers the action itself, with no menu opened or mouse moved. Qt ignores a trigger on a
    // disabled action, so a command that did nothing may also have been disabled; the menu test
    // checks that the items are enabled.
    void click(const QString& name) { action(name)->trigger(); }
};

TEST_F(MainCommandsTest, MenuBarHasTheTenMenusWithTheirItemsInOrder) {
    QStringList menus;
    for (const QAction* top : window->menuBar()->actions())
        menus << top->objectName() + ':' + top->text();
    EXPECT_EQ(menus,
              (QStringList{"mnuFile:Файл", "mnuReports:Отчеты", "mnuPrnOrder:Приказы",
                           "mnuEventsEdit:Соревнования", "mnuPayment:Оплата", "mnuRegisters:Справочники",
                           "mnuView:Вид", "mnuHelp:Справка", "mnuVideoAll:Видео гид", "mnuMail:Почта"}));
    // Looks the menu up by object name anywhere below the window. The menu and its entry in the
    // menu bar go by the same name, which is why the names listed above serve here too.
    const auto menu = [&](const char* name) { return itemsOf(window->findChild<QMenu*>(name)); };
    EXPECT_EQ(menu("mnuFile"),
              (QStringList{"mnuAddGirl1:Добавить спортсмена", "mnuLoadList:Загрузить список из Excel",
                           "Sep1:-", "mnuSave:Сохранить карточку спортсмена", "Sep7:-",
                           "mnuCheckUpdates:Проверить обновления", "Sep13:-", "mnuExit:Выход"}));
    EXPECT_EQ(menu("mnuReports"),
              (QStringList{"mnuCard:Личная карточка", "Sep2:-", "mnuMainInfo:Общая информация",
                           "mnuEvents:Соревнования", "mnuOrders:Приказы", "mnuPayments:Оплаты"}));
    EXPECT_EQ(menu("mnuPrnOrder"),
              (QStringList{"mnuSavedOrders:Сохраненные приказы", "mnuAddOrder1:Сформировать новый приказ",
                           "Sep12:-", "mnuSetOrder:Настройка приказов"}));
    EXPECT_EQ(menu("mnuEventsEdit"),
              (QStringList{"mnuEventsAll:Сохраненные соревнования", "mnuAddEvent1:Добавить соревнование",
                           "SepC1:-", "mnuAnalize:Анализ соревнований"}));
    EXPECT_EQ(menu("mnuPayment"), QStringList{"mnuPaymentsAll:Все оплаты"});
    EXPECT_EQ(
        menu("mnuRegisters"),
        (QStringList{"mnuClub:О Клубе", "Sep10:-", "mnuSections:Спортивные секции",
                     "mnuSetGrades:Спортивные разряды", "mnuSetCoach:Тренеры", "mnuBases:Тренировочные базы",
                     "mnuSetGroup:Группы", "Sep11:-", "mnuSetVid:Виды выступлений",
                     "mnuSetType:Типы выступлений", "mnuSetLevel:Уровень соревнований", "mnuSep1:-",
                     "mnuSymSet:Наборы Элементов", "mnuElements:Таблицы Элементов"}));
    EXPECT_EQ(menu("mnuView"), QStringList{"mnuSetView:Настроить вид формы"});
    EXPECT_EQ(menu("mnuHelp"), (QStringList{"mnuAboute:О программе", "mnuWorkFolder:Рабочая папка программы",
                                            "mnuSite:Сайт программы"}));
    EXPECT_EQ(menu("mnuVideoAll"),
              (QStringList{"mnuVideo(0):1.Справочники, добавление спортсменов",
                           "mnuVideo(1):2.Формирование приказов", "mnuVideo(2):3.Соревнования",
                           "mnuVideo(3):4.Прием оплат", "mnuVideo(4):5.Дневник спортсмена"}));
    EXPECT_EQ(menu("mnuMail"), (QStringList{"mnuSendMail:Групповая рассылка", "mnuSetMail:Настройка почты"}));

    // Every command item carries its picture, no item a shortcut or a check mark.
    for (const QAction* top : window->menuBar()->actions())
        for (const QAction* a : top->menu()->actions())
            if (!a->isSeparator()) {
                // Names the item in the failure message, as the checks below are the same for
                // every item.
                SCOPED_TRACE(a->objectName().toStdString());
                EXPECT_FALSE(a->icon().isNull());
                EXPECT_TRUE(a->shortcut().isEmpty());
                EXPECT_FALSE(a->isCheckable());
                // The items are enabled even though no athlete is listed yet: a command that needs
                // one finds that out when it runs, and does nothing or warns.
                EXPECT_TRUE(a->isEnabled());
            }
}

TEST_F(MainCommandsTest, ToolBarButtonsInGroupsWithTheDiaryPageMenu) {
    QStringList row;
    for (const QAction* a : window->Toolbar1->actions()) {
        // Separators become "|", so the grouping is compared along with the order. An action with
        // neither a separator's role nor a name is left out of the row.
        if (a->isSeparator())
            row << "|";
        else if (!a->objectName().isEmpty())
            row << a->objectName() + ':' + a->toolTip();
    }
    // Both sides are joined into one text, so a single comparison covers names, tooltips, order
    // and groups.
    EXPECT_EQ(row.join(' '), QStringList({"tlbExit:Выход",
                                          "|",
                                          "tlbSave:Сохранить карточку спортсмена",
                                          "|",
                                          "tbrSendMail:Групповая рассылка",
                                          "|",
                                          "tlbAdd:Добавить спортсмена",
                                          "tlbLoadList:Загрузить список из Excel",
                                          "|",
                                          "tlbOpenSaved:Открыть сохраненные приказы",
                                          "tlbMakeOrder:Новый приказ",
                                          "|",
                                          "tlbEvent:Все соревнования",
                                          "tlbEditEvent:Новое соревнование",
                                          "tlbAnalize:Календарь-анализ соревнований",
                                          "|",
                                          "tlbPaymentsAll:Все оплаты",
                                          "|",
                                          "tlbExcel:Отчеты в Excel",
                                          "tlbCard:Карточка спортсмена",
                                          "|",
                                          "tlbDiary:Дневник спортсмена",
                                          "|",
                                          "tlbView:Настроить вид формы",
                                          "|",
                                          "tlbCheckChanges:Проверить обновления",
                                          "|",
                                          "tlbAboute:О программе",
                                          "|"})
                                 .join(' '));
    const auto* diary = window->Toolbar1->findChild<QToolButton*>("tlbDiary");
    ASSERT_NE(diary, nullptr);
    // In this mode the button has two parts: the arrow opens the menu of pages, while the button
    // itself runs its own action.
    EXPECT_EQ(diary->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(
        itemsOf(action("tlbDiary")->menu()),
        (QStringList{"tlbDiary1:Важная информация", "tlbDiary2:Календарь-анализ  соревнований",
                     "tlbDiary3:Физическая форма", "tlbDiary4:Комплексы ОФП и СФП", "tlbDiary5:Тренировки",
                     "tlbDiary6:Заметки", "tlbDiary7:Комплексы предметной подготовки",
                     "tlbDiary8:Комплекы Хореографии", "tlbDiary9:Набор Элементов",
                     "tlbDiary10:Предметная подготовка", "tlbDiary11:Элементы"}));
    // Each item shows the page it names, wherever that page stands.
    action("tlbDiary11")->trigger();
    // Tab 4 of the main window holds the diary. The number in an item's name is not its page's
    // index: item 11 leads to page 5, item 4 to page 8 and item 6 to page 10.
    EXPECT_EQ(window->SSTab1->currentIndex(), 4);
    EXPECT_EQ(window->diary().SSTab2->currentIndex(), 5);
    action("tlbDiary4")->trigger();
    EXPECT_EQ(window->diary().SSTab2->currentIndex(), 8);
    action("tlbDiary6")->trigger();
    EXPECT_EQ(window->diary().SSTab2->currentIndex(), 10);
    // Leaves the diary first, so that the button is seen to bring it back. It keeps the page last
    // shown, 10, rather than going to a fixed one.
    window->SSTab1->setCurrentIndex(0);
    window->commands().Toolbar1_ButtonClick("tlbDiary");
    EXPECT_EQ(window->SSTab1->currentIndex(), 4);
    EXPECT_EQ(window->diary().SSTab2->currentIndex(), 10);
    // The menu's analysis command chooses its own page, 1, whichever page was open before.
    click("mnuAnalize");
    EXPECT_EQ(window->diary().SSTab2->currentIndex(), 1);
    // The section picker stands on the tool bar with its label and button.
    EXPECT_EQ(window->Label23->text(), "Спортивная секция:");
    EXPECT_EQ(window->Command12->text(), "V");
}

TEST_F(MainCommandsTest, ReferenceBooksAskForTheCardFirst) {
    // The order matters: the windows expected below are listed in the same order as these items.
    const QStringList books = {"mnuClub",     "mnuSections", "mnuSetGrades", "mnuSetCoach",
                               "mnuBases",    "mnuSetGroup", "mnuSetVid",    "mnuSetType",
                               "mnuSetLevel", "mnuSymSet",   "mnuSetOrder"};
    for (const QString& item : books) {
        // Set again on each round, because the answer No clears the mark and the next book would
        // then open without a question.
        window->state().CardChanged = true;
        env.prompt.answer(Answer::No);
        click(item);
        EXPECT_FALSE(window->state().CardChanged) << item.toStdString();
    }
    // One question for each book, eleven in all, and none of any other kind.
    EXPECT_EQ(env.prompt.messages(), QStringList(QList<QString>(books.size(), kAsk)));
    EXPECT_EQ(calls->opened, (QStringList{"frmClub", "frmSections", "frmSetGrade", "frmSetCoach",
                                          "frmSetBase", "frmSetGroup", "frmSetVid", "frmSetType",
                                          "frmSetLevel", "frmSetSymbols", "frmSetOrder"}));
    // The element catalogue opens for browsing, without a question.
    window->state().ToAddEl = true;
    // The mark is set and no answer is queued: the count of questions below must still equal the
    // number of books. The other flag, set just before, must be cleared by the command.
    window->state().CardChanged = true;
    click("mnuElements");
    EXPECT_FALSE(window->state().ToAddEl);
    EXPECT_EQ(calls->opened.last(), "frmSymboles");
    EXPECT_EQ(env.prompt.asked.size(), books.size());
}

TEST_F(MainCommandsTest, CommandsThatNeedAthletes) {
    // Empty list: the reports do nothing (two ask for the card first), the
    // registers warn.
    window->state().CardChanged = true;
    // One answer is enough for the five commands: No clears the mark, so the later ones find
    // nothing to ask about.
    env.prompt.answer(Answer::No);
    for (const char* item : {"mnuMainInfo", "mnuEvents", "mnuOrders", "mnuPayments", "mnuSave"})
        click(item);
    click("mnuSavedOrders");
    click("mnuPaymentsAll");
    window->commands().Toolbar1_ButtonClick("tlbOpenSaved");
    window->commands().Toolbar1_ButtonClick("tlbExcel");
    window->commands().Toolbar1_ButtonClick("tlbCard");
    // One card question, then three warnings: from the saved orders, from all payments and from
    // the tool bar's saved orders button. The export and card buttons stay silent on an empty
    // list.
    EXPECT_EQ(env.prompt.messages(), (QStringList{kAsk, kEmpty, kEmpty, kEmpty}));
    // Entry 0 is the card question, so entry 1 is the first of the warnings.
    EXPECT_EQ(env.prompt.asked[1].icon, ui::Icon::Warning);
    EXPECT_TRUE(calls->opened.isEmpty());

    // With an athlete: the question names the card's athlete (empty until the
    // card is built) twice; Yes means every athlete, No the selected one.
    listAthlete("Иванова Анна", "5");
    // The answers are used up in this order: Yes for the general report, No for the payments,
    // Cancel for the competitions.
    env.prompt.answer(Answer::Yes).answer(Answer::No).answer(Answer::Cancel);
    click("mnuMainInfo");
    EXPECT_FALSE(window->state().OnlySel);
    EXPECT_EQ(window->state().ShowOrders, 1);
    click("mnuPayments");
    EXPECT_TRUE(window->state().OnlySel);
    click("mnuEvents");
    // Still true from the payments command before it, since Cancel follows; that nothing was
    // exported is seen from the list of opened reports below.
    EXPECT_TRUE(window->state().OnlySel);
    // The record still holds the four prompts of the empty list at 0 to 3, so the three report
    // questions are 4, 5 and 6.
    EXPECT_EQ(env.prompt.asked[4].text,
              "Выгрузить данные по всем спортсменам или только по  ? (Да-Для всех, Нет-Для )");
    EXPECT_EQ(env.prompt.asked[4].buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(env.prompt.asked[6].text,
              "Выгрузить Соревнования по всем спортсменам или только по  ? (Да-Для всех, Нет-Для )");
    // Two exports for three commands: the cancelled one adds none.
    EXPECT_EQ(calls->opened, (QStringList{"ToExcelMain", "ToExcelPayment"}));

    // The save command takes the selected athlete, without a question.
    window->state().CardChanged = true;
    window->commands().Toolbar1_ButtonClick("tlbSave");
    // The selected athlete's number, given as the text "5" when the athlete was listed, arrives
    // here as a number.
    EXPECT_EQ(window->athletes().GirlID, 5);
    // The count covers the whole test, so it also shows that the save command tried earlier on the
    // empty list saved nothing.
    EXPECT_EQ(window->calls.count("SaveCard"), 1);

    // The export chooser: its report runs when it was confirmed.
    calls->opened.clear();
    // Stands in for the user in the chooser: it confirms and picks report 2, which the expected
    // list shows to be the orders export.
    calls->onUnload = [this] {
        window->state().UnOK = true;
        window->state().RepType = 2;
    };
    window->commands().Toolbar1_ButtonClick("tlbExcel");
    // Only the confirmation is taken back; the report chosen before is not touched here. The
    // second run must therefore stop at the chooser, leaving "frmUnload" last in the list.
    calls->onUnload = [this] { window->state().UnOK = false; };
    window->commands().Toolbar1_ButtonClick("tlbExcel");
    EXPECT_EQ(calls->opened, (QStringList{"frmUnload", "ToExcelOrder", "frmUnload"}));
}

TEST_F(MainCommandsTest, ToolBarAsksForTheCardOnlyWithAthletesAndNotForSave) {
    window->state().CardChanged = true;
    window->commands().Toolbar1_ButtonClick("tlbLoadList");
    EXPECT_TRUE(env.prompt.asked.isEmpty()); // empty list: no question
    listAthlete("Иванова Анна", "5");
    window->commands().Toolbar1_ButtonClick("tlbSave");
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    // Set again so that the next question does not depend on what the save left of the mark.
    window->state().CardChanged = true;
    env.prompt.answer(Answer::No);
    window->commands().Toolbar1_ButtonClick("tlbPaymentsAll");
    EXPECT_EQ(env.prompt.messages(), QStringList{kAsk});
    // Both windows open: the first without a question, the second after the answer No.
    EXPECT_EQ(calls->opened, (QStringList{"frmLoadList", "frmPaymentsAll"}));
}

TEST_F(MainCommandsTest, LoadListAndAddGirlKeepTheCardsMark) {
    window->state().CardChanged = true;
    click("mnuLoadList");
    EXPECT_TRUE(window->state().CardChanged);
    window->state().CardChanged = false;
    // Called directly, with the mark off, to show that loading a list does not set the mark
    // either; the click above showed that it does not clear it.
    window->mnuLoadList_Click();
    EXPECT_FALSE(window->state().CardChanged);
    window->state().CardChanged = true;
    // The new-athlete window opens modally; it is closed as soon as it shows.
    QTimer::singleShot(0, [] {
        if (QWidget* open = QApplication::activeModalWidget())
            open->close();
    });
    click("mnuAddGirl1");
    EXPECT_TRUE(window->state().CardChanged);
    // Two entries, both from loading a list. The new-athlete window is a real modal one and leaves
    // no entry in this record.
    EXPECT_EQ(calls->opened, (QStringList{"frmLoadList", "frmLoadList"}));
}

TEST_F(MainCommandsTest, WebLinksFolderAndUpdateCheck) {
    // A stored address takes the place of the built-in one. The settings count videos from 1 and
    // the menu from 0, so "Video3" belongs to item 2, while item 0, with nothing stored, uses its
    // default ending in 1.
    sys::SettingsStore().setValue("Links", "Video3", "https://video.example.net/3");
    click("mnuSite");
    click("mnuVideo(2)");
    click("mnuVideo(0)");
    EXPECT_EQ(env.shell.opened, (QStringList{"https://velkora.example.org/", "https://video.example.net/3",
                                             "https://velkora.example.org/video/1"}));
    click("mnuWorkFolder");
    EXPECT_EQ(env.shell.folders, QStringList{env.home()});
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    // A video address that cannot be opened: one error box; the site link says nothing.
    env.shell.succeed = false;
    click("mnuVideo(4)");
    click("mnuSite");
    // Two links fail but only the video's is reported. The check is an ASSERT because the lines
    // below read the last prompt, which must exist.
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(env.prompt.last().text.startsWith("Ошибка "));
    EXPECT_TRUE(env.prompt.last().text.contains("https://velkora.example.org/video/5"));
    EXPECT_EQ(env.prompt.last().icon, ui::Icon::Warning);

    click("mnuCheckUpdates");
    window->commands().Toolbar1_ButtonClick("tlbCheckChanges");
    // The menu item and the tool bar button lead to the same window, once each.
    EXPECT_EQ(calls->opened, (QStringList{"frmCheckUpdates", "frmCheckUpdates"}));
}

TEST_F(MainCommandsTest, GroupMailNeedsTheSendersAccount) {
    // No is for the menu item and Yes for the tool bar button, so of the two attempts only the
    // second opens the mail settings.
    env.prompt.answer(Answer::No).answer(Answer::Yes);
    click("mnuSendMail");
    window->commands().Toolbar1_ButtonClick("tbrSendMail");
    EXPECT_EQ(env.prompt.messages(),
              QStringList(2, QStringLiteral("Не настроена почта отправителя! Перейти к настройкам сейчас?")));
    EXPECT_EQ(calls->opened, QStringList{"frmMailSet"});

    // The mail account is kept in a store named after the running program, not in the default
    // store that the video links use. Server, user and password are all filled in before the
    // command is tried again.
    sys::SettingsStore mail(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    mail.setValue("mail", "smtpserver", "smtp.example.org");
    mail.setValue("mail", "sendusername", "club");
    mail.setValue("mail", "sendpassword", "secret");
    click("mnuSendMail");
    EXPECT_EQ(window->state().MailFrom, "GroupMail");
    // Only the last entry is compared, as the record still holds the settings window opened above.
    EXPECT_EQ(calls->opened.last(), "frmMailSingle");
    click("mnuSetMail");
    EXPECT_EQ(calls->opened.last(), "frmMailSet");
}

TEST_F(MainCommandsTest, AppearanceAndAboutOpenModallyAfterTheQuestion) {
    window->state().CardChanged = true;
    env.prompt.answer(Answer::No);
    // Each of the three windows needs a call of its own, made before the command that opens it.
    closeNextModal();
    click("mnuSetView");
    EXPECT_EQ(env.prompt.messages(), QStringList{kAsk});
    closeNextModal();
    click("mnuAboute");
    closeNextModal();
    window->commands().Toolbar1_ButtonClick("tlbAboute");
    // Still the one question from the first command: neither way of opening the about window added
    // another.
    EXPECT_EQ(env.prompt.asked.size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainCommandsTest, ExitClosesTheMainWindow) {
    window->show();
    click("mnuExit");
    EXPECT_FALSE(window->isVisible());
    // Shown again so that the tool bar's exit is tested on a visible window; otherwise the last
    // check would pass without it.
    window->show();
    window->commands().Toolbar1_ButtonClick("tlbExit");
    // Closing is the program's end: it is done once.
    EXPECT_FALSE(window->isVisible());
}

} // namespace
