/*
 * Keeps the window's commands as constant tables and turns them into Qt menus, actions and tool
 * buttons. Captions, tooltips and object names come from the tables, and the object name is what
 * identifies an action afterwards, since nothing is connected here. A command that stands both in
 * a menu and on the tool bar gets two separate actions with different names, so a change to one,
 * such as disabling it, does not reach the other. Both builders give these actions to the owner
 * passed in.
 */
#include "app/MainMenu.h"

#include "core/MenuPictures.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace app {

const std::vector<MainMenu::Menu>& MainMenu::menus() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An entry without a third value keeps picture -1; the separators rely on that. Their
    // names differ in form ("Sep1", "SepC1", "mnuSep1"), so it is the caption "-" that marks them.
    static const std::vector<Menu> list = {
        {"mnuFile",
         "Файл",
         {{"mnuAddGirl1", "Добавить спортсмена", 0},
          {"mnuLoadList", "Загрузить список из Excel", 1},
          {"Sep1", "-"},
          {"mnuSave", "Сохранить карточку спортсмена", 2},
          {"Sep7", "-"},
          {"mnuCheckUpdates", "Проверить обновления", 53},
          {"Sep13", "-"},
          {"mnuExit", "Выход", 3}}},
        {"mnuReports",
         "Отчеты",
         {{"mnuCard", "Личная карточка", 4},
          {"Sep2", "-"},
          {"mnuMainInfo", "Общая информация", 5},
          {"mnuEvents", "Соревнования", 5},
          {"mnuOrders", "Приказы", 5},
          {"mnuPayments", "Оплаты", 5}}},
        {"mnuPrnOrder",
         "Приказы",
         {{"mnuSavedOrders", "Сохраненные приказы", 6},
          {"mnuAddOrder1", "Сформировать новый приказ", 7},
          {"Sep12", "-"},
          {"mnuSetOrder", "Настройка приказов", 8}}},
        {"mnuEventsEdit",
         "Соревнования",
         {{"mnuEventsAll", "Сохраненные соревнования", 9},
          {"mnuAddEvent1", "Добавить соревнование", 10},
          {"SepC1", "-"},
          {"mnuAnalize", "Анализ соревнований", 46}}},
        {"mnuPayment", "Оплата", {{"mnuPaymentsAll", "Все оплаты", 11}}},
        {"mnuRegisters",
         "Справочники",
         {{"mnuClub", "О Клубе", 12},
          {"Sep10", "-"},
          {"mnuSections", "Спортивные секции", 13},
          {"mnuSetGrades", "Спортивные разряды", 14},
          {"mnuSetCoach", "Тренеры", 17},
          {"mnuBases", "Тренировочные базы", 15},
          {"mnuSetGroup", "Группы", 16},
          {"Sep11", "-"},
          {"mnuSetVid", "Виды выступлений", 20},
          {"mnuSetType", "Типы выступлений", 21},
          {"mnuSetLevel", "Уровень соревнований", 18},
          {"mnuSep1", "-"},
          {"mnuSymSet", "Наборы Элементов", 38},
          {"mnuElements", "Таблицы Элементов", 19}}},
        {"mnuView", "Вид", {{"mnuSetView", "Настроить вид формы", 22}}},
        {"mnuHelp",
         "Справка",
         {{"mnuAboute", "О программе", 12},
          {"mnuWorkFolder", "Рабочая папка программы", 23},
          {"mnuSite", "Сайт программы", 24}}},
        {"mnuVideoAll",
         "Видео гид",
         {{"mnuVideo(0)", "1.Справочники, добавление спортсменов", 45},
          {"mnuVideo(1)", "2.Формирование приказов", 45},
          {"mnuVideo(2)", "3.Соревнования", 45},
          {"mnuVideo(3)", "4.Прием оплат", 45},
          {"mnuVideo(4)", "5.Дневник спортсмена", 45}}},
        {"mnuMail",
         "Почта",
         {{"mnuSendMail", "Групповая рассылка", 51}, {"mnuSetMail", "Настройка почты", 52}}},
    };
    return list;
}

const std::vector<MainMenu::Button>& MainMenu::buttons() {
    // The third value is the group, the fourth the picture. Buttons of one group must stand next
    // to each other, because buildToolBar compares a button with its predecessor only: groups 4,
    // 4, 5 give one separator, before the 5.
    static const std::vector<Button> list = {
        {"tlbExit", "Выход", 1, 3},
        {"tlbSave", "Сохранить карточку спортсмена", 2, 2},
        {"tbrSendMail", "Групповая рассылка", 3, 51},
        {"tlbAdd", "Добавить спортсмена", 4, 0},
        {"tlbLoadList", "Загрузить список из Excel", 4, 1},
        {"tlbOpenSaved", "Открыть сохраненные приказы", 5, 6},
        {"tlbMakeOrder", "Новый приказ", 5, 7},
        {"tlbEvent", "Все соревнования", 6, 9},
        {"tlbEditEvent", "Новое соревнование", 6, 10},
        {"tlbAnalize", "Календарь-анализ соревнований", 6, 46},
        {"tlbPaymentsAll", "Все оплаты", 7, 11},
        {"tlbExcel", "Отчеты в Excel", 8, 5},
        {"tlbCard", "Карточка спортсмена", 8, 4},
        {"tlbDiary", "Дневник спортсмена", 9, kDiaryPicture},
        {"tlbView", "Настроить вид формы", 10, 22},
        {"tlbCheckChanges", "Проверить обновления", 11, 53},
        {"tlbAboute", "О программе", 12, 12},
    };
    return list;
}

const std::vector<MainMenu::DiaryPage>& MainMenu::diaryPages() {
    // The order here is the order of the entries in the diary button's menu; each key becomes the
    // object name of its entry.
    static const std::vector<DiaryPage> list = {
        {"tlbDiary1", "Важная информация"},
        {"tlbDiary2", "Календарь-анализ  соревнований"},
        {"tlbDiary3", "Физическая форма"},
        {"tlbDiary4", "Комплексы ОФП и СФП"},
        {"tlbDiary5", "Тренировки"},
        {"tlbDiary6", "Заметки"},
        {"tlbDiary7", "Комплексы предметной подготовки"},
        {"tlbDiary8", "Комплекы Хореографии"},
        {"tlbDiary9", "Набор Элементов"},
        {"tlbDiary10", "Предметная подготовка"},
        {"tlbDiary11", "Элементы"},
    };
    return list;
}

void MainMenu::buildMenuBar(QMenuBar* bar, QWidget* owner) {
    for (const Menu& m : menus()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(m.caption));
        menu->setObjectName(QString::fromUtf8(m.name));
        // The menu's entry in the bar is an object of its own, apart from the QMenu; it gets the
        // same name so that either can be found by it.
        menu->menuAction()->setObjectName(QString::fromUtf8(m.name));
        for (const Item& item : m.items) {
            // Adding an existing action to a menu does not transfer ownership, so the action lives
            // as long as the owner, not the menu.
            auto* action = new QAction(owner);
            action->setObjectName(QString::fromUtf8(item.name));
            // Comparing as Latin-1 is enough to recognise the ASCII "-"; for the Cyrillic captions
            // the comparison merely fails, and they are then decoded as UTF-8.
            if (QLatin1String(item.caption) == QLatin1String("-"))
                action->setSeparator(true);
            else
                action->setText(QString::fromUtf8(item.caption));
            menu->addAction(action);
        }
    }
}

void MainMenu::buildToolBar(QToolBar* toolbar, QWidget* owner) {
    // 0 means that no button has been added yet, which prevents a separator at the very start; the
    // group numbers in the table therefore have to be other than 0.
    int group = 0;
    for (const Button& b : buttons()) {
        if (group != 0 && b.group != group)
            toolbar->addSeparator();
        group = b.group;
        auto* action = new QAction(owner);
        action->setObjectName(QString::fromUtf8(b.key));
        action->setToolTip(QString::fromUtf8(b.tooltip));
        // kDiaryPicture is a negative marker and not an index, so it must be sorted out before
        // image1 is asked for a picture.
        action->setIcon(b.picture == kDiaryPicture ? core::MenuPictures::diary()
                                                   : core::MenuPictures::image1(b.picture));
        if (b.picture == kDiaryPicture) {
            // The owner is the menu's parent because setMenu below does not take ownership; the
            // page entries belong to the menu that creates them.
            auto* pages = new QMenu(owner);
            pages->setObjectName(QStringLiteral("tlbDiaryMenu"));
            for (const DiaryPage& page : diaryPages()) {
                QAction* entry = pages->addAction(QString::fromUtf8(page.text));
                entry->setObjectName(QString::fromUtf8(page.key));
            }
            action->setMenu(pages);
        }
        toolbar->addAction(action);
        // The tool bar creates the button when the action is added, so it can be looked up only
        // after addAction. The cast gives null if the widget is not a QToolButton, and the
        // settings are then skipped.
        if (auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(action))) {
            button->setObjectName(QString::fromUtf8(b.key));
            // In this mode the arrow opens the page menu while a click on the button itself still
            // triggers the action.
            if (action->menu())
                button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    // Divides the last button from the widgets that MainFrame::buildToolBar adds next.
    toolbar->addSeparator();
}

} // namespace app
