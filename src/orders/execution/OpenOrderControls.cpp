/*
 * Creates the widgets of the order register window, names them, and stacks menu, tool bar, filter
 * strip, content area and status bar in one vertical layout. The build helpers fill the member
 * pointers, and later steps use what earlier ones made, so their order matters: the menu bar must
 * exist before the layout takes it, and both frames before the lists are put inside them. Qt
 * parents own the widgets, so the struct only points at them. No slots are connected here. Once
 * built, the struct can also work out how wide the orders frame has to be.
 */
#include "orders/execution/OpenOrderControls.h"

#include "core/ListColumns.h"
#include "core/MenuPictures.h"
#include "core/VisibleRows.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/ExecutionTexts.h"
#include "orders/execution/RegisterLayout.h"
#include "orders/execution/RegisterRows.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orders {
namespace {

// Returns the pointer it was given with its type kept, so a widget can be created, named and
// stored in one expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Describes one list column. The header is UTF-8 text held by pointer, so it must outlive the call
// to list; string literals do.
struct Column {
    const char* header;
    int width; // twips; 0 hidden
    Qt::Alignment alignment;
};

// Makes a flat list from a column table. Cells keep the index of their place in columns, while
// shownFirst gives those indexes in the order they appear from the left; columns it leaves out
// follow after them.
QTreeWidget* list(const QString& name, const std::vector<Column>& columns, const std::vector<int>& shownFirst,
                  QWidget* parent) {
    auto* view = named(new QTreeWidget(parent), name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);
    view->setColumnCount(static_cast<int>(columns.size()));
    QStringList headers;
    for (const Column& c : columns)
        headers << QString::fromUtf8(c.header);
    view->setHeaderLabels(headers);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const Column& c = columns[static_cast<size_t>(i)];
        // A hidden column still holds its cell text, so a row can carry keys and other data the
        // user doesn't see.
        if (c.width == 0)
            view->setColumnHidden(i, true);
        else
            view->setColumnWidth(i, RegisterLayout::pixels(c.width));
        view->headerItem()->setTextAlignment(i, c.alignment | Qt::AlignVCenter);
    }
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    // Each step looks up where the column stands now, because earlier moves have shifted it. With
    // {1, 0, 15}, column 1 moves from place 1 to 0, which pushes column 0 to place 1, where the
    // second step leaves it; column 15 then moves from 15 to 2. Places already filled stay as they
    // are, since each later column comes from their right.
    for (int visual = 0; visual < static_cast<int>(shownFirst.size()); ++visual)
        header->moveSection(header->visualIndex(shownFirst[static_cast<size_t>(visual)]), visual);
    return view;
}

} // namespace

// Meant to run once for a window, since it sets the window's layout and overwrites every pointer.
void OpenOrderControls::build(QDialog* window) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    buildMenu(window);
    layout->setMenuBar(menuBar);
    buildToolbar(window);
    layout->addWidget(Toolbar1);
    buildStrip(window);
    layout->addWidget(Picture2);

    // The content widget gets no layout, so the two frames and the splitter parts have no geometry
    // from here and must be placed by whoever handles its size.
    content = named(new QWidget(window), QStringLiteral("content"));
    Frame1 = named(new QGroupBox(QStringLiteral("Приказы"), content), QStringLiteral("Frame1"));
    Frame2 = named(new QGroupBox(QStringLiteral("Спортсмены в приказ"), content), QStringLiteral("Frame2"));
    buildLists();
    imgSplitter = named(new QWidget(content), QStringLiteral("imgSplitter"));
    imgSplitter->setCursor(Qt::SplitHCursor);
    picSplitter = named(new QFrame(content), QStringLiteral("picSplitter"));
    // Without this the frame would not paint its own background, and the grey set below would not
    // show.
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    picSplitter->hide();
    // The stretch of 1 gives the content all the spare height; the bars around it keep their own.
    layout->addWidget(content, 1);

    StatusBar1 = named(new QStatusBar(window), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusPanel1 = named(new QLabel(StatusBar1), QStringLiteral("StatusBar1Panel1"));
    StatusBar1->addWidget(StatusPanel1, 1);
    layout->addWidget(StatusBar1);
}

void OpenOrderControls::buildMenu(QDialog* window) {
    menuBar = named(new QMenuBar(window), QStringLiteral("MenuBar"));
    mnuFile = named(menuBar->addMenu(QStringLiteral("Файл")), QStringLiteral("mnuFile"));
    // Adds to mnuFile, so that menu must be set first. The captions are Cyrillic and go through
    // UTF-8, while the object names are plain ASCII.
    const auto item = [this](const char* name, const char* caption, int picture) {
        QAction* a = mnuFile->addAction(core::MenuPictures::image2(picture), QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuOpen = item("mnuOpen", "Открыть приказ", 0);
    mnuNew = item("mnuNew", "Новый приказ", 1);
    mnuDelete = item("mnuDelete", "Удалить приказ", 2);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("Sep1"));
    mnuMakeOrder = item("mnuMakeOrder", "Сформировать Приказ в Word", 3);
    mnuClipOrder = item("mnuClipOrder", "Прикрепить файл Приказа", 4);
    mnuView = item("mnuView", "Открыть прикрепленный файл", 5);
    mnuFile->addSeparator()->setObjectName(QStringLiteral("Sep2"));
    mnuExit = item("mnuExit", "Выход", 6);
}

void OpenOrderControls::buildToolbar(QDialog* window) {
    Toolbar1 = named(new QToolBar(window), QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    // The picture numbers are those of the matching menu items, for example 0 for both tlbOpen and
    // mnuOpen and 6 for both exits. Only the order differs: the tool bar starts with the exit, the
    // menu ends with it.
    const struct {
        const char* key;
        const char* tip;
        int picture;
    } buttons[] = {{"tlbExit", "Выход", 6},
                   {"tlbOpen", "Открыть приказ", 0},
                   {"tlbNew", "Новый приказ", 1},
                   {"tlbDelete", "Удалить из сохраненных приказов", 2},
                   {"tlbMakeOrder", "Сформировать Приказ в Word", 3},
                   {"tlbClipOrder", "Прикрепить файл Приказа", 4},
                   {"tlbView", "Открыть прикрепленный файл", 5}};
    for (const auto& b : buttons) {
        // The action has no text, so the tip set below is what tells the user its purpose.
        QAction* a = Toolbar1->addAction(core::MenuPictures::image2(b.picture), QString());
        a->setObjectName(QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
    }
    Toolbar1->addSeparator();
    Check2 = named(new QCheckBox(QStringLiteral("Использовать бланк приказа"), Toolbar1),
                   QStringLiteral("Check2"));
    Toolbar1->addWidget(Check2);
    // The empty expanding widget takes the spare width and so pushes the execute toggle to the
    // right end of the bar.
    auto* spacer = new QWidget(Toolbar1);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    Check1 = named(new ExecuteToggle(Toolbar1), QStringLiteral("Check1"));
    Check1->setCursor(Qt::PointingHandCursor);
    // This tip stands only until the window first sets the toggle for an order.
    Check1->setToolTip(ExecutionTexts::initialTip());
    Toolbar1->addWidget(Check1);
}

// Lays out three groups in a row: kind filter, search and status. The two equal stretches between
// them share the spare width, which keeps the first group at the left, the last at the right and
// the search between them.
void OpenOrderControls::buildStrip(QDialog* window) {
    Picture2 = named(new QWidget(window), QStringLiteral("Picture2"));
    auto* strip = new QHBoxLayout(Picture2);
    // The status options keep clear of the window's edge.
    strip->setContentsMargins(0, 0, 8, 0);

    // Each group is a widget of its own with zero margins, so it can be handled as a whole and
    // adds no gaps inside the strip.
    Picture3 = named(new QWidget(Picture2), QStringLiteral("Picture3"));
    auto* kind = new QHBoxLayout(Picture3);
    kind->setContentsMargins(0, 0, 0, 0);
    Label19 = named(new QLabel(QStringLiteral("Тип приказа:"), Picture3), QStringLiteral("Label19"));
    Combo1 = named(new QComboBox(Picture3), QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(RegisterLayout::pixels(3500));
    kind->addWidget(Label19);
    kind->addWidget(Combo1);

    Picture4 = named(new QWidget(Picture2), QStringLiteral("Picture4"));
    auto* search = new QHBoxLayout(Picture4);
    search->setContentsMargins(0, 0, 0, 0);
    Label2 = named(new QLabel(QStringLiteral("Найти приказ по №/Дате:"), Picture4), QStringLiteral("Label2"));
    Text1 = named(new QLineEdit(Picture4), QStringLiteral("Text1"));
    search->addWidget(Label2);
    search->addWidget(Text1);

    Picture1 = named(new QWidget(Picture2), QStringLiteral("Picture1"));
    auto* status = new QHBoxLayout(Picture1);
    status->setContentsMargins(0, 0, 0, 0);
    Label1 = named(new QLabel(QStringLiteral("Статус:"), Picture1), QStringLiteral("Label1"));
    status->addWidget(Label1);
    const char* const captions[3] = {"Все приказы", "Проведенные", "Не проведенные"};
    for (int i = 0; i < 3; ++i) {
        // Radio buttons under one parent exclude each other, so all three must stay children of
        // Picture1 for the filter to hold a single choice.
        Option1[static_cast<size_t>(i)] = named(new QRadioButton(QString::fromUtf8(captions[i]), Picture1),
                                                QStringLiteral("Option1(%1)").arg(i));
        status->addWidget(Option1[static_cast<size_t>(i)]);
    }
    // Starts the filter at all orders, so that one option is checked from the beginning.
    Option1[0]->setChecked(true);

    strip->addWidget(Picture3);
    strip->addStretch(1);
    strip->addWidget(Picture4);
    strip->addStretch(1);
    strip->addWidget(Picture1);
}

// Fills Frame1 and Frame2, which build must have created. In both lists the columns that aren't
// shown have width 0 and only carry data.
void OpenOrderControls::buildLists() {
    const Qt::Alignment left = Qt::AlignLeft;
    const Qt::Alignment centre = Qt::AlignHCenter;
    // Of the 20 columns 8 have a width, and exactly these are listed in the display order below.
    // Cells are reached by their index in this table, so a column inserted in the middle would
    // shift all those after it, along with the numbers in that order list.
    ListView1 = list(QStringLiteral("ListView1"),
                     {{"Приказ", 3528, left},
                      {"№", 706, centre},
                      {"Номер", 1764, left},
                      {"Дата", 1764, centre},
                      {"Создан (изменен)", 2999, centre},
                      {"KEY", 0, left},
                      {"Проказ о:", 0, left},
                      {"На основании:", 0, left},
                      {"Должность", 0, left},
                      {"Имя", 0, left},
                      {"Бланк", 0, left},
                      {"INDEX", 0, left},
                      {"SortKey", 0, left},
                      {"DateKey", 0, left},
                      {"Blocked", 0, left},
                      {"Тип приказа", 3528, left},
                      {"Путь к файлу", 3528, left},
                      {"SectionKEY", 0, left},
                      {"VID", 0, left},
                      {"Статус", 2540, left}},
                     {1, 0, 15, 2, 3, 4, 19, 16}, Frame1);
    // Sorting by the view itself was switched off in list, so the header only displays the arrow;
    // a click on it doesn't reorder the rows by itself.
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->setToolTip(
        QStringLiteral("Для объединения нескольких приказов в один (в Word) отметьте приказы ") +
        QStringLiteral("\"v\"") + QStringLiteral("  (приказы должны иметь одинаковые номера и даты) "));
    using Kind = core::ListColumns::Kind;
    // Both lists use this least width for their name column.
    const int nameLeast = RegisterLayout::pixels(RegisterLayout::kNameColumnLeast);
    // Gives a rule to the shown columns only. ordersFrameShowingDates needs this rule to be
    // installed, as it asks it for the width.
    core::ListColumns::install(ListView1, {{RegisterRows::Name, Kind::Name, nameLeast},
                                           {RegisterRows::Position, Kind::Value},
                                           {RegisterRows::Number, Kind::Value},
                                           {RegisterRows::Date, Kind::Value},
                                           {RegisterRows::Created, Kind::Value},
                                           {RegisterRows::KindName, Kind::Text},
                                           {RegisterRows::Path, Kind::Text},
                                           {RegisterRows::Status, Kind::Value}});
    core::VisibleRows::keep(ListView1);
    auto* left1 = new QVBoxLayout(Frame1);
    left1->setContentsMargins(4, 4, 4, 4);
    left1->addWidget(ListView1);

    // Two visible columns, then 17 hidden ones that are appended in the loop, so the indexes run
    // from 0 to 18: GIRL_KEY is 2 and Base is 18. The order of the names is therefore part of the
    // data layout.
    std::vector<Column> lines{{"Таблицы\\Спортсмены", 4000, left}, {"№", 1058, centre}};
    for (const char* h : {"GIRL_KEY", "Год", "Д/Р", "Группа", "Тренер", "Разряд", "Этап подготовки",
                          "Из группы", "В группу", "От тренера", "К тренеру", "Вступает в силу с",
                          "Присвоить разряд", "ORDER_KEY", "SIGN_POS", "SIGN_FIO", "Base"})
        lines.push_back({h, 0, left});
    // The number column is shown first although its index is 1; the text stays in cell 0.
    ListView2 = list(QStringLiteral("ListView2"), lines, {1, 0}, Frame2);
    core::ListColumns::install(ListView2, {{0, Kind::Name, nameLeast}, {1, Kind::Value}});
    core::VisibleRows::keep(ListView2);
    Label3 = named(new QLabel(QStringLiteral("0"), Frame2), QStringLiteral("Label3"));
    Label3->setFrameShape(QFrame::Box);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setMinimumWidth(RegisterLayout::pixels(600));
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 4, 4, 4);
    // The count is created after the list but added to the layout first, so it stands above it.
    right->addWidget(Label3, 0, Qt::AlignHCenter);
    right->addWidget(ListView2);
}

// Adds to the width of the columns everything that surrounds them inside Frame1. It needs the
// layout made in buildLists, and gives 0 when the list has no column rule.
int OpenOrderControls::ordersFrameShowingDates() const {
    core::ListColumns* rule = core::ListColumns::of(ListView1);
    if (!rule)
        return 0;
    // The frame's own edges and its layout's, the list's frame, and room for
    // its scroll bar, which a long register shows.
    const QMargins edges = Frame1->contentsMargins() + Frame1->layout()->contentsMargins();
    // The scroll bar's width is counted whether or not it is showing, so the dates stay whole when
    // it appears. If the columns need 400 pixels, the edges are 5 on each side, the list's frame
    // is 1 and the scroll bar 17, the result is 400 + 10 + 2 + 17 = 429.
    return rule->widthShowing(RegisterRows::Date) + edges.left() + edges.right() +
           2 * ListView1->frameWidth() +
           ListView1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ListView1);
}

} // namespace orders
