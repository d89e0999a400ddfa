/*
 * Creates the widgets of the order editor's window, names them and lays them out, and leaves the
 * pointers in the members for the other editor classes. It connects no signals; the one behaviour
 * added here is the filter that locks the companion lists. The window is built from top to bottom:
 * menus, tool bar, header frames, paragraph parameters, paragraph text, the two athlete lists and
 * the status bar, which a root layout stacks at the end. The numbers in Combo2, Combo3, Combo5,
 * Text3 and Command2 are part of the contract with the handlers, so a control may move on screen
 * but must keep its index.
 */
#include "orders/editor/PrintOrderControls.h"

#include "core/ComboWidth.h"
#include "core/ElidingComboBox.h"
#include "core/ElidingLabel.h"
#include "core/ListColumns.h"
#include "core/MenuPictures.h"
#include "core/VisibleRows.h"
#include "orders/editor/EditorLayout.h"
#include "orders/editor/EditorSplitter.h"
#include "orders/execution/ExecuteToggle.h"
#include "orders/execution/ExecutionTexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orders {
namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <typename W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// Gives names in the form of array elements: "Combo2" and 3 become "Combo2(3)".
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

QDateEdit* datePicker(QWidget* parent, const QString& name) {
    auto* d = named(new QDateEdit(parent), name);
    // The same pattern that ParameterLists::restore uses to read a stored effective date.
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// A list as wide as its longest group, coach, base or kind.
QComboBox* dropDown(QWidget* parent, const QString& name) {
    auto* c = named(new core::ElidingComboBox(parent), name);
    core::ComboWidth::fitItems(c);
    return c;
}

// A list that follows another one: it cannot be opened, chosen from or
// scrolled, and still shows its whole item as the tooltip.
class Locked : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true swallows the event before the list sees it. Other events pass, so painting
    // and tooltips still work, and code can still change the position because setCurrentIndex does
    // not go through these events.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
            return true;
        default:
            return false;
        }
    }
};

QGroupBox* frame(const QString& caption, QWidget* parent) {
    return new QGroupBox(caption, parent);
}

QPixmap picture(int set, int index) {
    // Any set other than 1 reads from the second picture list, so callers that mean no picture
    // must not come here; the menu uses set 0 for that and tests it first.
    return set == 1 ? core::MenuPictures::image1(index) : core::MenuPictures::image2(index);
}

} // namespace

// Qt's parent links make the window the owner of what is built here, so the member pointers hold
// as long as the window lives. The frames are collected in local variables and join the root
// layout in the last lines.
void PrintOrderControls::build(QDialog* window) {
    // ---- menu "Файл" -----------------------------------------------------------
    menuBar = named(new QMenuBar(window), QStringLiteral("menuBar"));
    mnuFile = named(menuBar->addMenu(QStringLiteral("Файл")), QStringLiteral("mnuFile"));
    // Entries appear in the order of the calls. A set of 0 means an entry without an icon.
    const auto item = [this, window](const char* name, const char* caption, int set, int index) {
        auto* a = named(new QAction(QString::fromUtf8(caption), window), QString::fromLatin1(name));
        if (set != 0)
            a->setIcon(picture(set, index));
        mnuFile->addAction(a);
        return a;
    };
    const auto separator = [this](const char* name) { named(mnuFile->addSeparator(), QLatin1String(name)); };
    mnuWord = item("mnuWord", "Сформировать приказ в Word", 2, 3);
    separator("Sep3");
    mnuOpen = item("mnuOpen", "Открыть сохраненный приказ", 0, 0);
    mnuNewOrder = item("mnuNewOrder", "Сформировать новый приказ", 0, 0);
    mnuClip = item("mnuClip", "Прикркпить файл Приказа", 2, 4);
    mnuOpenClip = item("mnuOpenClip", "Открыть прикрепленный файл", 2, 5);
    separator("Sep2");
    mnuSave = item("mnuSave", "Сохранить приказ", 1, 2);
    mnuSaveAs = item("mnuSaveAs", "Дублировать приказ", 1, 7);
    separator("Sep1");
    mnuWriteChanges =
        item("mnuWriteChanges", "Провести приказ (изменить данные гимнасток в соотв. с приказом)", 2, 0);
    separator("Sep4");
    mnuExit = item("mnuExit", "Выход", 1, 3);
    // Both actions exist and keep their place in the menu, but are not shown.
    mnuOpen->setVisible(false);
    mnuNewOrder->setVisible(false);

    // The two popups belong to the window and are not put into the menu bar, so they appear only
    // where code opens them.
    mnuPopup1 = named(new QMenu(window), QStringLiteral("mnuPopup1"));
    mnuToOrder = named(mnuPopup1->addAction(QStringLiteral("В приказ>>")), QStringLiteral("mnuToOrder"));
    mnuPopup2 = named(new QMenu(window), QStringLiteral("mnuPopup2"));
    mnuDelFrmOrder =
        named(mnuPopup2->addAction(QStringLiteral("<<Удалить из приказа")), QStringLiteral("mnuDelFrmOrder"));
    mnuClear = named(mnuPopup2->addAction(QStringLiteral("Очистить список")), QStringLiteral("mnuClear"));

    // ---- tool bar ----------------------------------------------------------------
    Toolbar1 = named(new QToolBar(window), QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    struct Button {
        const char* key;
        const char* tip;
        bool shown;
        int set;
        int index;
    };
    // The order of the rows is the order on the tool bar. These are actions of their own, separate
    // from the menu's, so enabling or hiding a menu entry does not change its button.
    const Button buttons[] = {
        {"tlbExit", "Выход", true, 1, 3},
        {"tlbSave", "Сохранить приказ", true, 1, 2},
        {"tlbSaveAs", "Дублировать приказ", true, 1, 7},
        {"tlbNewOrder", "Новый приказ", false, 1, 7},
        {"tlbOpen", "Сохраненные приказы", false, 1, 6},
        {"tlbUpdate", "Провести приказ (изменить данные гимнасток)", false, 2, 0},
        {"tlbClip", "Прикрепить файл Приказа", true, 2, 4},
        {"tlbOpenClip", "Открыть прикрепленный файл", true, 2, 5},
        {"tlbWord", "Сформировать приказ в Word", true, 2, 3},
    };
    for (const Button& b : buttons) {
        auto* a = named(new QAction(window), QString::fromLatin1(b.key));
        a->setToolTip(QString::fromUtf8(b.tip));
        a->setIcon(picture(b.set, b.index));
        Toolbar1->addAction(a);
        QAction* sep = Toolbar1->addSeparator();
        a->setVisible(b.shown);
        // The separator starts with the visibility of its button; otherwise hidden buttons would
        // leave several separators side by side. It is not kept, so a later change of the button
        // alone does not reach it.
        sep->setVisible(b.shown);
    }
    Check1 = named(new QCheckBox(QStringLiteral("Использовать бланк"), Toolbar1), QStringLiteral("Check1"));
    Label11 = named(new QLabel(QStringLiteral("Вид документа:"), Toolbar1), QStringLiteral("Label11"));
    Combo8 = dropDown(Toolbar1, QStringLiteral("Combo8"));
    Label17 = named(new QLabel(QStringLiteral("Изменить статус:"), Toolbar1), QStringLiteral("Label17"));
    // The execute toggle and the save button share one place; the save button
    // covers the toggle while the order has never been saved.
    auto* toggleHolder = new QWidget(Toolbar1);
    auto* toggleGrid = new QGridLayout(toggleHolder);
    toggleGrid->setContentsMargins(0, 0, 0, 0);
    Check2 = named(new ExecuteToggle(toggleHolder), QStringLiteral("Check2"));
    Check2->setToolTip(ExecutionTexts::initialTip());
    Command1 = named(new QPushButton(QStringLiteral("Сохранить (приказ не сохранен)"), toggleHolder),
                     QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Сохранить приказ"));
    Command1->setStyleSheet(QStringLiteral("QPushButton { background-color: #FFFFC0; font-weight: bold; }"));
    // Both go into the same cell, which grows to fit the larger of the two. The raise below
    // settles which one is on top.
    toggleGrid->addWidget(Check2, 0, 0);
    toggleGrid->addWidget(Command1, 0, 0);
    Command1->raise();
    Toolbar1->addWidget(Check1);
    auto* spacer = new QWidget(Toolbar1);
    // The expanding spacer takes the free width and pushes the document kind and the status
    // controls to the right edge.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(spacer);
    Toolbar1->addWidget(Label11);
    Toolbar1->addWidget(Combo8);
    Toolbar1->addSeparator();
    Toolbar1->addWidget(Label17);
    Toolbar1->addWidget(toggleHolder);

    // ---- header frames -----------------------------------------------------------
    auto* kindFrame = frame(QStringLiteral("Тип приказа"), window);
    Combo1 = dropDown(kindFrame, QStringLiteral("Combo1"));
    (new QHBoxLayout(kindFrame))->addWidget(Combo1);
    auto* numberFrame = frame(QStringLiteral("Номер приказа"), window);
    Text2 = named(new QLineEdit(numberFrame), QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(numberFrame))->addWidget(Text2);
    auto* dateFrame = frame(QStringLiteral("Дата приказа"), window);
    DTPicker1 = datePicker(dateFrame, QStringLiteral("DTPicker1"));
    (new QHBoxLayout(dateFrame))->addWidget(DTPicker1);
    auto* signFrame = frame(QStringLiteral("Подпись"), window);
    auto* signRow = new QHBoxLayout(signFrame);
    Label1 = named(new QLabel(QStringLiteral("Должность:"), signFrame), QStringLiteral("Label1"));
    Label2 = named(new QLabel(QStringLiteral("Имя:"), signFrame), QStringLiteral("Label2"));
    // Index 0 is the signer's position and 1 the name; the template card and the order rows use
    // the same numbering.
    for (int i = 0; i < 2; ++i)
        Text3[static_cast<size_t>(i)] = named(new QLineEdit(signFrame), indexed("Text3", i));
    signRow->addWidget(Label1);
    signRow->addWidget(Text3[0], 1);
    signRow->addWidget(Label2);
    signRow->addWidget(Text3[1], 1);
    auto* subjectFrame = frame(QStringLiteral("Приказ о:"), window);
    Text4 = named(new QPlainTextEdit(subjectFrame), QStringLiteral("Text4"));
    Text4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QHBoxLayout(subjectFrame))->addWidget(Text4);
    auto* basisFrame = frame(QStringLiteral("Основание:"), window);
    Text5 = named(new QPlainTextEdit(basisFrame), QStringLiteral("Text5"));
    Text5->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Combo6 = named(new QComboBox(basisFrame), QStringLiteral("Combo6"));
    Combo6->setEditable(true);
    // A typed basis must not become an entry of the list. ParameterLists tells a typed one from a
    // listed reason by looking it up there.
    Combo6->setInsertPolicy(QComboBox::NoInsert);
    Combo6->hide();
    auto* basisBox = new QVBoxLayout(basisFrame);
    // Text5 and Combo6 take turns in this frame. A hidden widget takes no room in the layout, so
    // the one that FillCard shows gets the whole place.
    basisBox->addWidget(Text5);
    basisBox->addWidget(Combo6);
    for (QPlainTextEdit* t : {Text4, Text5})
        t->setFixedHeight(40);

    auto* header = new QGridLayout;
    auto* firstRow = new QHBoxLayout;
    firstRow->addWidget(kindFrame, 1);
    firstRow->addWidget(numberFrame);
    firstRow->addWidget(dateFrame);
    header->addLayout(firstRow, 0, 0);
    header->addWidget(signFrame, 0, 1);
    header->addWidget(subjectFrame, 1, 0);
    header->addWidget(basisFrame, 1, 1);
    // Equal stretch gives the left and right halves of the header the same share of any spare
    // width.
    header->setColumnStretch(0, 1);
    header->setColumnStretch(1, 1);

    // ---- paragraph parameters ----------------------------------------------------
    auto* params = frame(QStringLiteral("Настройка текста приказа (для списка)"), window);
    auto* grid = new QGridLayout(params);
    // The index gives the meaning, as the grid below shows: 0 is the group to, 1 the coach to, 2
    // the coach from, 3 the group from and 4 the grade.
    for (int i = 0; i < 5; ++i)
        Combo2[static_cast<size_t>(i)] = dropDown(params, indexed("Combo2", i));
    // Only 0 and 3 are created, the indices of the two group lists in Combo2, so a handler can use
    // one index for both arrays.
    for (int i : {0, 3}) {
        auto* c = dropDown(params, indexed("Combo3", i));
        c->setEnabled(true);
        // Without this the Tab key would still stop at a list that ignores the keys. It stays
        // enabled so that its text is not greyed.
        c->setFocusPolicy(Qt::NoFocus);
        // The list is the filter's parent, so both are destroyed together.
        c->installEventFilter(new Locked(c));
        Combo3[static_cast<size_t>(i)] = c;
    }
    // The indices match the coach lists in Combo2. These two hold the plain names, which
    // settings() reads for a new row.
    for (int i : {1, 2})
        Combo5[static_cast<size_t>(i)] = named(new QComboBox(params), indexed("Combo5", i));
    Combo4 = named(new QComboBox(params), QStringLiteral("Combo4"));
    Combo7 = named(new QComboBox(params), QStringLiteral("Combo7"));
    // These lists are never shown. They hold a further form of the chosen group or coach at the
    // same position, and their current text is read when a text or a row is made.
    for (QComboBox* hidden : {Combo4, Combo7, Combo5[1], Combo5[2]})
        hidden->hide();
    DTPicker2 = datePicker(params, QStringLiteral("DTPicker2"));
    Frame13 = named(frame(QString(), params), QStringLiteral("Frame13"));
    Label16 = named(new QLabel(QStringLiteral("Тренровочная база"), Frame13), QStringLiteral("Label16"));
    Combo9 = dropDown(Frame13, QStringLiteral("Combo9"));
    auto* baseBox = new QVBoxLayout(Frame13);
    baseBox->setContentsMargins(4, 2, 4, 2);
    baseBox->addWidget(Label16);
    baseBox->addWidget(Combo9);
    Text7 = named(new QLineEdit(params), QStringLiteral("Text7"));
    // Text7 and Image1 are kept out of the grid; they are created hidden and take no room.
    Text7->hide();
    Image1 = named(new QLabel(params), QStringLiteral("Image1"));
    Image1->hide();
    const auto label = [params](const char* text) { return new QLabel(QString::fromUtf8(text), params); };
    // The groups with their forms and the base on the left, the coaches, the
    // grade and the date on the right: every group, coach and base reads whole.
    grid->addWidget(label("В группу:"), 0, 0);
    grid->addWidget(Combo2[0], 0, 1);
    grid->addWidget(Combo3[0], 0, 2);
    grid->addWidget(label("Из группы:"), 1, 0);
    grid->addWidget(Combo2[3], 1, 1);
    grid->addWidget(Combo3[3], 1, 2);
    // Covers rows 2 and 3 across the three left columns, beside the grade and the date on the
    // right.
    grid->addWidget(Frame13, 2, 0, 2, 3);
    grid->addWidget(label("К:"), 0, 3);
    grid->addWidget(Combo2[1], 0, 4);
    grid->addWidget(label("От:"), 1, 3);
    grid->addWidget(Combo2[2], 1, 4);
    grid->addWidget(label("Присвоить разряд:"), 2, 3);
    grid->addWidget(Combo2[4], 2, 4);
    grid->addWidget(label("Вступает в силу с:"), 3, 3);
    // The alignment keeps the date field at its own width, where it would otherwise fill the
    // stretched column.
    grid->addWidget(DTPicker2, 3, 4, Qt::AlignLeft);
    // The forms' and coaches' columns take the room left, once every list
    // has the width its names ask for (a column of stretch would be
    // evened out with the other below that).
    for (QComboBox* wide : {Combo3[0], Combo3[3], Combo2[1], Combo2[2], Combo2[4]})
        wide->setSizePolicy(QSizePolicy::Expanding, wide->sizePolicy().verticalPolicy());

    auto* paragraphFrame =
        frame(QStringLiteral("Текст пункта приказа (для списка). Установите требуемые параметры "
                             "приказа (выше): /Группы/Тренеры/Разряд/Дата/, тогда текст "
                             "изменится автоматически"),
              window);
    Text1 = named(new QPlainTextEdit(paragraphFrame), QStringLiteral("Text1"));
    Text1->setFixedHeight(44);
    (new QHBoxLayout(paragraphFrame))->addWidget(Text1);

    // ---- the lower frames, placed by the window at the splitter --------------------
    lowerArea = named(new QWidget(window), QStringLiteral("lowerArea"));
    athletesFrame =
        frame(QStringLiteral("Все спортсмены (отметтье спортсменов, перенесите в приказ, измените "
                             "параметры, повторите N раз)"),
              lowerArea);
    ListView1 = named(new QTreeWidget(athletesFrame), QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    // Several athletes can be selected together, which OrderRowsPane::add relies on when it ticks
    // the selection.
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The captions must stay in the order of the column constants used below, because items are
    // read by those numbers.
    ListView1->setHeaderLabels({QStringLiteral("Спортсмен"), QStringLiteral("Год"), QStringLiteral("Д/Р"),
                                QStringLiteral("Группа"), QStringLiteral("Тренер"), QStringLiteral("Разряд"),
                                QStringLiteral("KEY"), QStringLiteral("№"), QStringLiteral("Date_Int")});
    // Indexed by column, so the loop must not run past the six entries. The division by 15 is
    // whole-number: 1411 gives 94 pixels and 2540 gives 169.
    const int widths[] = {0, 1411, 1764, 1764, 2540, 1764};
    for (int c = Year; c <= Grade; ++c)
        ListView1->setColumnWidth(c, widths[c] / 15);
    for (int c : {Year, Birth, Grade, Number})
        ListView1->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    // Hidden columns still hold their text, so code can go on reading them from an item.
    ListView1->setColumnHidden(Key, true);
    ListView1->setColumnHidden(DayNumber, true);
    // Moves the number column to the front on screen only; its logical index stays, so items are
    // still filled and read under Number. moveSection takes visual places, which equal the logical
    // ones here because nothing has been moved before.
    ListView1->header()->moveSection(Number, 0);
    ListView1->setColumnWidth(Number, 30);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);

    Label9 = new QLabel(QStringLiteral("Найти:"), athletesFrame);
    Label9->setObjectName(QStringLiteral("Label9"));
    Text6 = named(new QLineEdit(athletesFrame), QStringLiteral("Text6"));
    // Stores the button under its index, which identifies it to other code. Placing it is left to
    // the bars below, so a button must be made before its bar asks for it.
    const auto button = [this](QWidget* parent, int i, const char* tip, const char* text) {
        auto* b = named(new QToolButton(parent), indexed("Command2", i));
        b->setToolTip(QString::fromUtf8(tip));
        b->setText(QString::fromUtf8(text));
        Command2[static_cast<size_t>(i)] = b;
        return b;
    };
    button(athletesFrame, 0, "Поместить отмеченных в приказ >>", ">>");
    button(athletesFrame, 1, "Снять все отметки", "x");
    Label10 =
        named(new QLabel(QStringLiteral("Снять все отметки"), athletesFrame), QStringLiteral("Label10"));
    auto* athleteBar = new QHBoxLayout;
    athleteBar->addWidget(Command2[1]);
    athleteBar->addWidget(Label10);
    athleteBar->addSpacing(8);
    athleteBar->addWidget(Label9);
    athleteBar->addWidget(Text6, 1);
    athleteBar->addWidget(Command2[0]);

    optionsRow = new QWidget(athletesFrame);
    auto* options = new QHBoxLayout(optionsRow);
    options->setContentsMargins(0, 0, 0, 0);
    Option1[0] = named(new QRadioButton(QStringLiteral("Все"), optionsRow), indexed("Option1", 0));
    Option1[1] = named(new QRadioButton(QStringLiteral("Действующие"), optionsRow), indexed("Option1", 1));
    // The two options exclude each other because they share optionsRow as parent, so checking one
    // here is enough.
    Option1[0]->setChecked(true);
    Label3 = named(new QLabel(QStringLiteral("Отмечено:"), optionsRow), QStringLiteral("Label3"));
    Label4 = named(new QLabel(QStringLiteral("0"), optionsRow), QStringLiteral("Label4"));
    Label14 = named(new QLabel(QStringLiteral("Всего:"), optionsRow), QStringLiteral("Label14"));
    Label15 = named(new QLabel(QStringLiteral("0"), optionsRow), QStringLiteral("Label15"));
    options->addWidget(Option1[0]);
    options->addWidget(Option1[1]);
    options->addSpacing(12);
    options->addWidget(Label3);
    options->addWidget(Label4);
    options->addStretch(1);
    options->addWidget(Label14);
    options->addWidget(Label15);
    auto* athletesBox = new QVBoxLayout(athletesFrame);
    athletesBox->addLayout(athleteBar);
    // Only the list has stretch, so it takes the spare height and the bar and options keep theirs.
    athletesBox->addWidget(ListView1, 1);
    athletesBox->addWidget(optionsRow);

    imgSplitter = named(new EditorSplitter(lowerArea), QStringLiteral("imgSplitter"));
    picSplitter = named(new QWidget(lowerArea), QStringLiteral("picSplitter"));
    // A plain child widget does not paint its background by itself; without this the grey set in
    // the palette would not show.
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    orderFrame = frame(QStringLiteral("Спортсмены в приказ"), lowerArea);
    ListView2 = named(new QTreeWidget(orderFrame), QStringLiteral("ListView2"));
    ListView2->setRootIsDecorated(false);
    // OrderRowsPane works with one selected row at a time, for removal as well as for restoring
    // parameters.
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    // Column 0 takes a row's text and the following ones its stored columns in order, so a new
    // column means changing these captions and kOrderColumns together.
    ListView2->setHeaderLabels(
        {QStringLiteral("Таблицы\\Спортсмены"), QStringLiteral("№"), QStringLiteral("GIRL_KEY"),
         QStringLiteral("Год"), QStringLiteral("Д/Р"), QStringLiteral("Группа"), QStringLiteral("Тренер"),
         QStringLiteral("Разряд"), QStringLiteral("Этап подготовки"), QStringLiteral("Из группы"),
         QStringLiteral("В группу"), QStringLiteral("От тренера"), QStringLiteral("К тренеру"),
         QStringLiteral("Вступает в силу с"), QStringLiteral("Присвоить разряд"), QStringLiteral("ORDER_KEY"),
         QStringLiteral("SIGN_POS"), QStringLiteral("SIGN_FIO"), QStringLiteral("Base")});
    // The number stands first on screen but remains logical column 1, the one
    // OrderRowsPane::select scrolls to.
    ListView2->header()->moveSection(1, 0);
    ListView2->setColumnWidth(1, 40);
    // Just the name and the number are visible. The rest of the row's data sits in the hidden
    // columns.
    for (int c = 2; c < kOrderColumns; ++c)
        ListView2->setColumnHidden(c, true);
    ListView2->header()->setStretchLastSection(false);
    button(orderFrame, 6, "<< Удалить из приказа", "<<");
    button(orderFrame, 2, "Очистить список спортсменок в приказ", "x");
    button(orderFrame, 5, "Изменить данные гимнасток в базе данных в соответствии с приказом", "!");
    // The button keeps its place in the bar below but takes no room while hidden.
    Command2[5]->hide();
    Label13 = named(new QLabel(QStringLiteral("Всего в приказ:"), orderFrame), QStringLiteral("Label13"));
    Label12 = named(new QLabel(QStringLiteral("0"), orderFrame), QStringLiteral("Label12"));
    auto* orderBar = new QHBoxLayout;
    orderBar->addWidget(Command2[6]);
    orderBar->addWidget(Command2[5]);
    orderBar->addStretch(1);
    orderBar->addWidget(Label13);
    orderBar->addWidget(Label12);
    orderBar->addWidget(Command2[2]);
    auto* orderBox = new QVBoxLayout(orderFrame);
    orderBox->addLayout(orderBar);
    orderBox->addWidget(ListView2, 1);

    // Dates, years, grades and numbers whole; the names take what is left.
    using Kind = core::ListColumns::Kind;
    // A lower limit for the name columns of both lists, so that the other columns cannot squeeze
    // the names away.
    const int nameLeast = EditorLayout::toPixels(EditorLayout::kNameColumnLeast);
    // The columns left out, Key and DayNumber, are the ones hidden above. A column shown later
    // would need an entry of its own here.
    core::ListColumns::install(ListView1, {{Name, Kind::Name, nameLeast},
                                           {Year, Kind::Value},
                                           {Birth, Kind::Value},
                                           {Group, Kind::Text},
                                           {Coach, Kind::Text},
                                           {Grade, Kind::Value},
                                           {Number, Kind::Value}});
    // The columns from 2 on are hidden, so the name and the number are enough here.
    core::ListColumns::install(ListView2, {{0, Kind::Name, nameLeast}, {1, Kind::Value}});
    core::VisibleRows::keep(ListView1);
    core::VisibleRows::keep(ListView2);

    // ---- status bar --------------------------------------------------------------
    StatusBar1 = named(new QStatusBar(window), QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Fixed widths for the first three panels, again divided by 15: 2000 gives 133 pixels and 3000
    // gives 200. The fourth is at least 96 wide and stretches over the rest.
    const int panelWidths[] = {2000, 3000, 3000};
    for (int i = 0; i < 4; ++i) {
        // The object names count from 1 and the array from 0, so Panel1 is Panels[0].
        auto* p = named(new core::ElidingLabel(QString(), StatusBar1), QStringLiteral("Panel%1").arg(i + 1));
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i < 3) {
            p->setFixedWidth(panelWidths[i] / 15);
            StatusBar1->addWidget(p);
        } else {
            p->setMinimumWidth(1440 / 15);
            StatusBar1->addWidget(p, 1);
        }
        Panels[static_cast<size_t>(i)] = p;
    }
    Panels[0]->setText(QStringLiteral("Новый Приказ:"));

    auto* root = new QVBoxLayout(window);
    root->setContentsMargins(4, 0, 4, 0);
    root->setSpacing(2);
    // A QDialog has no places of its own for a menu bar, tool bar or status bar. The layout puts
    // the menu above its margins, and the two bars are stacked like ordinary widgets.
    root->setMenuBar(menuBar);
    root->addWidget(Toolbar1);
    root->addLayout(header);
    root->addWidget(params);
    root->addWidget(paragraphFrame);
    // The one entry with stretch: when the window grows taller, the athlete lists get the extra
    // height and the parts above and below keep theirs.
    root->addWidget(lowerArea, 1);
    root->addWidget(StatusBar1);
}

} // namespace orders
