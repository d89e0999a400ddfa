/*
 * Builds a fixed set of popup menus from one static table and serves them, their items and the
 * menu pictures to the program's windows. The constructor walks the table once and turns each
 * entry into a QMenu with QAction children, whose object names are the keys by which the lookups
 * find them later. Showing a menu by name goes through the same lookup and blocks until the menu
 * closes. The attendance marks are the one popup whose choice is handled here: it goes into the
 * shared MainState, which must outlive this object.
 */
#include "core/frmMenuPic.h"

#include "core/MainState.h"
#include "core/MenuPictures.h"

#include <QAction>
#include <QMenu>

// The table is built on the first call and shared by reference afterwards. Popup names are spelled
// unevenly (`mnuPopUp1`, `mnuPopup2`, `mnuPupUp17`) and the lookups are case-sensitive, so a
// caller must use the exact spelling. Item names must be unique across all popups, not just within
// one, since `item` searches them together and returns a single match.
const std::vector<frmMenuPic::Popup>& frmMenuPic::popups() {
    static const std::vector<Popup> list = {
        {"mnuPopUp1",
         {{"mnuEditEvent", "Результаты", 1, 25},
          {"mnuAddEvent", "Открыть соревнование", 1, 26},
          {"mnuEdlEvent", "Все соревнования", 1, 9},
          {"Sep3", "-", 0, 0},
          {"mnuToExcelEvent", "Выгрузить в Excel", 1, 5}}},
        {"mnuPopup2",
         {{"mnuEditOrder", "Открыть приказ", 1, 27},
          {"Sep4", "-", 0, 0},
          {"mnuToExcelOrders", "Выгрузить в Excel", 1, 5}}},
        {"mnuPopup3",
         {{"mnuAddGirl", "Добавить спортсмена", 1, 0},
          {"mnuLoadEx", "Загрузить список из Excel", 1, 1},
          {"mnuDelGirl", "Удалить спортсмена", 1, 28},
          {"Sep5", "-", 0, 0},
          {"mnuToWordCard", "Карточка спортсмена", 1, 4}}},
        {"mnuPopup4",
         {{"mnuPaymensAll", "Все оплаты", 1, 11},
          {"mnuAddPayment", "Добавить оплату", 1, 50},
          {"mnuEditPayment", "Изменить оплату", 1, 29},
          {"Sep6", "-", 0, 0},
          {"mnuToExcelPayment", "Выгрузить в Excel", 1, 5}}},
        {"mnuPopup5",
         {{"mnuPicLoad", "Загрузить фото из файла", 1, 31},
          {"mnuPicPaste", "Вставить фото из буфера", 1, 32},
          {"mnuPicCopy", "Копировать фото в буфер", 1, 33},
          {"mnuSavePhotoAs", "Сохранить фото как", 1, 34},
          {"Sep8", "-", 0, 0},
          {"mnuPicClear", "Очистить фото", 1, 35}}},
        {"mnuPopup6",
         {{"mnuAdd", "Добавить Элемент в набор", 1, 36}, {"mnuDelEl", "Удалить Элемент из набора", 1, 37}}},
        {"mnuPopup7", {{"mnuAddEl", "Добавить Элемент", 1, 36}, {"mnuDelEl2", "Удалить Элемент", 1, 37}}},
        {"mnuPopUp8",
         {{"mnuOpen1", "Открыть приказ", 2, 0},
          {"mnuDelete1", "Удалить приказ", 2, 2},
          {"mnuSep1", "-", 0, 0},
          {"mnuMakeOrder1", "Сформировать Приказ в Word", 2, 3},
          {"mnuClipOrder1", "Прикрепить файл Приказа", 2, 4},
          {"mnuView1", "Открыть прикрепленный файл", 2, 5}}},
        {"mnuPopup9", {{"mnuToOrder", "В приказ", 1, 39}}},
        {"mnuPopup10",
         {{"mnuDelFrmOrder", "Удалить из приказа", 1, 40}, {"mnuClear", "Очистить список", 1, 35}}},
        {"mnuPopUp11", {{"mnuEventOut", "Из соревнования", 1, 40}, {"mnuRes", "Результаты", 1, 25}}},
        {"mnuPopUp12", {{"mnuEventIn", "В соревнование", 1, 39}}},
        {"mnuPopUp13",
         {{"mnuLoad", "Загрузить из файла", 1, 31},
          {"mnuPaste", "Вставить из буфера", 1, 32},
          {"mnuCopy", "Копировать в буфер", 1, 33},
          {"mnuSaveAs", "Сохранить как", 1, 34},
          {"Sep1", "-", 0, 0},
          {"mnuClear1", "Очистить изображение", 1, 35}}},
        {"mnuPopUp14",
         {{"mnuLoad2", "Загрузить из файла", 1, 31},
          {"mnuPaste2", "Вставить из буфера", 1, 32},
          {"mnuCopy2", "Копировать в буфер", 1, 33},
          {"mnuSaveAs2", "Сохранить как", 1, 34},
          {"mnuSepar", "-", 0, 0},
          {"mnuClear2", "Очистить изображение", 1, 35}}},
        {"mnuPopUp15", {{"mnuRes1", "Результаты", 1, 25}}},
        {"mnuPopUp16",
         {{"mnuAdd_El1", "Добавить Элемент", 1, 36},
          {"mnuDel_El1", "Удалить Элемент", 1, 37},
          {"mnuEdit_El1", "Редактировать Элемент", 1, 41},
          {"mnuSepEl1", "-", 0, 0},
          {"mnuElToList", "Добавть в набор", 1, 39}}},
        {"mnuPupUp17",
         {{"mnuPicLoad_EL", "Загрузить из файла", 1, 31},
          {"mnuPicPaste_EL", "Вставить из буфера", 1, 32},
          {"mnuPicCopy_EL", "Копировать в буфер", 1, 33},
          {"mnuSaveAs_EL", "Сохранить как", 1, 34},
          {"Sep1_EL", "-", 0, 0},
          {"mnuPicClear_EL", "Очистить", 1, 35}}},
        {"mnuPupUp18", {{"mnuCopy_HW", "Копировать в буфер", 1, 42}}},
        {"mnuPupUp19",
         {{"mnuVisit(0)", "Посещение", 1, 50},
          {"mnuVisit(1)", "Болезнь", 1, 49},
          {"mnuVisit(2)", "Уважительная причина", 1, 48},
          {"mnuVisit(3)", "Без уважительной причины", 1, 47},
          {"mnuVisit(4)", "-", 0, 0},
          {"mnuVisit(5)", "Удалить отметку", 1, 35}}},
    };
    return list;
}

frmMenuPic::frmMenuPic(MainState& state) : m_state(state) {
    setObjectName(QStringLiteral("frmMenuPic"));
    for (const Popup& p : popups()) {
        // The widget owns the menu and the menu owns its actions. This parentage frees them
        // together and is also what lets `findChild`, which searches recursively, reach the
        // actions.
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromUtf8(p.name));
        for (const Item& it : p.items) {
            auto* action = new QAction(menu);
            action->setObjectName(QString::fromUtf8(it.name));
            // A dash turns the action into a separator, which keeps its name and its place in the
            // menu: `mnuVisit(4)` is one, which is why the marks connected below skip from 3 to 5.
            if (QLatin1String(it.caption) == QLatin1String("-"))
                action->setSeparator(true);
            else
                action->setText(QString::fromUtf8(it.caption));
            // Picture 0 is a real index (`mnuAddGirl` uses it), so only `pictureSet` tells whether
            // an item has an icon.
            if (it.pictureSet != 0)
                action->setIcon(it.pictureSet == 1 ? Image1(it.picture) : Image2(it.picture));
            menu->addAction(action);
        }
    }
    // The attendance marks: the grid reads the choice once the menu has closed.
    for (std::int16_t i : {0, 1, 2, 3, 5})
        connect(item(QStringLiteral("mnuVisit(%1)").arg(i)), &QAction::triggered, this,
                [this, i] { m_state.PicIndex = i; });
}

// Gives null for an unknown name; `PopupMenu` accepts that and shows nothing.
QMenu* frmMenuPic::popup(const QString& name) const {
    return findChild<QMenu*>(name);
}

// Gives null for an unknown name. The constructor connects what it gets here, so the `mnuVisit`
// entries of the table and the indexes in its loop must agree.
QAction* frmMenuPic::item(const QString& name) const {
    return findChild<QAction*>(name);
}

QPixmap frmMenuPic::Image1(int index) const {
    return core::MenuPictures::image1(index);
}

QPixmap frmMenuPic::Image2(int index) const {
    return core::MenuPictures::image2(index);
}

// A menu closed without a choice triggers no action, so `PicIndex` then keeps the value it had
// before. `exec` runs its own event loop, and other handlers can run before it returns.
void frmMenuPic::PopupMenu(QMenu* menu, const QPoint& at) {
    if (menu)
        menu->exec(at);
}

void frmMenuPic::PopupMenu(const QString& name, const QPoint& at) {
    PopupMenu(popup(name), at);
}
