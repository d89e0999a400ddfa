/*
 * Builds the editor's menu, toolbar, framed controls and lists, and places them in twips for a
 * window size and a splitter position. build() makes the three blocks of controls first, then
 * derives the window's least size from them and connects the signals last. The blocks inside
 * m_form have no Qt layout, so SizeControls() places them, and Form_Resize() calls it with the
 * last splitter position. PaneLayout works out the positions from the window size and the panes'
 * least widths, and the splitter position it returns is kept in m_splitterLeft for the next call.
 */
#include "competitions/frmEventEdit.h"

#include "athletes/HistoryListView.h"
#include "competitions/PaneLayout.h"
#include "competitions/ParticipantRow.h"
#include "competitions/ParticipantsList.h"
#include "competitions/SplitterHandle.h"
#include "competitions/TwipPlacement.h"
#include "core/ElidingComboBox.h"
#include "core/ElidingStatusBar.h"
#include "core/ListColumns.h"
#include "core/VisibleRows.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// The editor's controls and their places: building them and laying them out
// for a window size and a splitter position.
namespace competitions {
namespace {

constexpr double kTw = TwipPlacement::kTwipsPerPixel;
constexpr double kFrameTop = 1260;
constexpr double kFrameLeft = 60;
constexpr double kButton = 360;
// The three frames in Picture3 fill this width exactly: the date frame starts at 4920 and is 3780
// wide, which ends at 8700. Widening one of them means changing this constant too.
constexpr double kPicture3Width = 8700;

int px(double twips) {
    return TwipPlacement::px(twips);
}

void place(QWidget* w, double left, double top, double width, double height) {
    TwipPlacement::place(w, left, top, width, height);
}

// A label at least as wide as its text needs in the window's font.
QLabel* label(const QString& text, QWidget* parent, double left, double top, double width = 0) {
    // The text is measured once, when the label is made. A later setText() does not widen it, so
    // labels that show a changing count pass a width with room for more digits.
    auto* l = new QLabel(text, parent);
    place(l, left, top, std::max(width, l->sizeHint().width() * kTw), 285);
    return l;
}

// The width, in twips, a frame needs to show its caption whole.
double captionTwips(const QGroupBox* frame) {
    // The 24 is in pixels and is added before the conversion: a caption of 300 pixels asks for 324
    // * kTw twips.
    return (frame->fontMetrics().horizontalAdvance(frame->title()) + 24) * kTw;
}

// The left edge, in twips, just right of a control and a gap.
double after(const QWidget* w, double gap = 90) {
    // Uses the control's real pixel geometry, so the control must already be placed. A control at
    // x 10 and 80 pixels wide gives 90 * kTw plus the gap.
    return (w->x() + w->width()) * kTw + gap;
}

} // namespace

// Runs once for each window. The order matters: the least sizes near the end measure controls that
// the three build functions make, and connectControls() comes last, so the starting values set
// here reach none of the handlers it connects.
void frmEventEdit::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    outer->setMenuBar(menuBar);
    mnuFile = menuBar->addMenu(QStringLiteral("Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Makes an entry of the "Файл" menu and gives it its object name. It connects nothing; the
    // toolbar buttons below are connected as they are made.
    const auto item = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon) {
        QAction* a = mnuFile->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuSaveEvent =
        item("mnuSaveEvent", QStringLiteral("Сохранить соревнование"), QStyle::SP_DialogSaveButton);
    mnuFile->addSeparator();
    mnuEventCard = item("mnuEventCard", QStringLiteral("Карточка соревнования в Word"), QStyle::SP_FileIcon);
    mnuReq = item("mnuReq", QStringLiteral("Заявка на участие"), QStyle::SP_FileDialogContentsView);
    mnuUnload = item("mnuUnload", QStringLiteral("Выгрузить список участников (для Ferrandol)"),
                     QStyle::SP_DialogApplyButton);
    // The team's representatives: kept hidden, as the window always kept them.
    mnuEventRep = item("mnuEventRep", QStringLiteral("Представители Команды"), QStyle::SP_FileDialogInfoView);
    mnuEventRep->setVisible(false);
    mnuFile->addSeparator();
    mnuExit = item("mnuExit", QStringLiteral("Выход"), QStyle::SP_DialogCloseButton);

    m_form = new QWidget(this);
    m_form->setObjectName(QStringLiteral("form"));
    m_form->installEventFilter(this);
    // The layout holds only the menu bar and this one widget, which takes all the remaining room.
    // Coordinates in SizeControls() therefore start below the menu bar.
    outer->addWidget(m_form, 1);

    Toolbar1 = new QToolBar(m_form);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    const std::array<std::tuple<const char*, const char*, QStyle::StandardPixmap>, 7> buttons = {{
        {"tlbExit", "Выход", QStyle::SP_DialogCloseButton},
        {"tlbSaveEvent", "Сохранить соревнование", QStyle::SP_DialogSaveButton},
        {"tlbEventCard", "Карточка соревнования в Word", QStyle::SP_FileIcon},
        {"tlbReq", "Заявка на участие", QStyle::SP_FileDialogContentsView},
        {"tlbUnload", "Выгрузить список участников (для Ferrandol)", QStyle::SP_DialogApplyButton},
        {"tlbRes", "Показать результаты", QStyle::SP_FileDialogDetailedView},
        {"tlbEventRep", "Представители Команды", QStyle::SP_FileDialogInfoView},
    }};
    for (const auto& [key, tip, icon] : buttons) {
        QAction* a = Toolbar1->addAction(style()->standardIcon(icon), QString());
        a->setObjectName(QString::fromLatin1(key));
        a->setToolTip(QString::fromUtf8(tip));
        // Each connection keeps its own copy of the key, so one handler, Toolbar1_ButtonClick(),
        // serves all seven buttons and tells them apart by this text.
        const QString k = QString::fromLatin1(key);
        connect(a, &QAction::triggered, this, [this, k] { Toolbar1_ButtonClick(k); });
        // The representatives' button is made and connected like the others but stays hidden, in
        // step with its menu entry above.
        a->setVisible(k != QLatin1String("tlbEventRep"));
    }

    buildHeader();
    buildAthletes();
    buildParticipants();

    // Made after the frames, so Qt stacks the handle above them and it receives the mouse where
    // they meet.
    imgSplitter = new SplitterHandle(m_form);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    picSplitter = new QWidget(m_form);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    StatusBar1 = new core::ElidingStatusBar(m_form);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Needs Text6, Option1, Frame1, Frame2 and the caption Label11 to exist, because the least
    // width is added up from their measured sizes.
    setMinimumWidth(px(leastWidth()));
    // The athletes' list is 3420 twips lower than the window's inside: it
    // keeps a few rows however low the window is made.
    m_form->setMinimumHeight(px(3420) + core::VisibleRows::height(ListView1, core::VisibleRows::kRows));
    connectControls();
}

void frmEventEdit::buildHeader() {
    Frame6 = new QGroupBox(QStringLiteral("Название соревнования"), m_form);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    // The name, the city and the level read from their first letters and
    // end with "…" where they are longer than their boxes.
    auto* competition = new core::ElidingComboBox(Frame6);
    // makeEditable() belongs to ElidingComboBox, while the member Combo1 is a plain QComboBox
    // pointer. That is why the box is set up through a local variable of its own type first.
    competition->makeEditable();
    Combo1 = competition;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    // With NoInsert, a name typed and confirmed with Enter stays in the edit field and is not
    // added to the drop-down list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    place(Combo1, 120, 270, 3000, 345);

    Picture3 = new QWidget(m_form);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    const auto frame = [this](const char* name, const QString& caption, double left, double width) {
        auto* f = new QGroupBox(caption, Picture3);
        f->setObjectName(QString::fromLatin1(name));
        place(f, left, 0, width, 720);
        return f;
    };
    // The level box as wide as the city's, so "Республиканские" reads whole.
    Frame4 = frame("Frame4", QStringLiteral("Город"), 0, 2400);
    Frame5 = frame("Frame5", QStringLiteral("Уровень"), 2460, 2400);
    Frame3 = frame("Frame3", QStringLiteral("Дата соревнования"), 4920, 3780);
    auto* city = new core::ElidingComboBox(Frame4);
    auto* level = new core::ElidingComboBox(Frame5);
    Combo2 = city;
    Combo3 = level;
    for (core::ElidingComboBox* c : {city, level}) {
        c->makeEditable();
        c->setInsertPolicy(QComboBox::NoInsert);
        place(c, 120, 270, 2160, 345);
    }
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3->setObjectName(QStringLiteral("Combo3"));
    // Each label ends where its date box begins: 120 + 300 = 420 and 1920 + 360 = 2280. A font
    // that needs more than these widths makes the label wider, but the boxes stay where they are.
    label(QStringLiteral("C:"), Frame3, 120, 300, 300);
    label(QStringLiteral("По:"), Frame3, 1920, 300, 360);
    for (int i = 0; i < 2; ++i) {
        auto* d = new QDateEdit(Frame3);
        d->setObjectName(QStringLiteral("DTPicker1(%1)").arg(i));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        place(d, i == 0 ? 420 : 2280, 270, 1400, 345);
        // Index 0 is the first day of the competition and index 1 the last.
        DTPicker1[static_cast<size_t>(i)] = d;
    }
}

void frmEventEdit::buildAthletes() {
    Frame1 = new QGroupBox(QStringLiteral("Все спортсмены (отметтье спортсменов, перенесите в соревнование)"),
                           m_form);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Picture1 = new QWidget(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Makes a button and stores it in Command2 under its index. Only 0, 1, 2 and 6 are filled,
    // here and in buildParticipants(); slots 3 to 5 stay null, so a loop over Command2 has to test
    // for that.
    const auto toolButton = [this](QWidget* parent, int index, const QString& tip,
                                   QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QStringLiteral("Command2(%1)").arg(index));
        b->setToolTip(tip);
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        // A starting place only. The untick button stays here, while SizeControls() moves the add
        // button to the right end of the bar.
        place(b, 0, 30, kButton, kButton);
        Command2[static_cast<size_t>(index)] = b;
        return b;
    };
    toolButton(Picture1, 1, QStringLiteral("Снять все отметки"), QStyle::SP_DialogResetButton);
    // From here to the search box each control starts where the one before it ends, so the row
    // adapts to the font without overlaps. Moving or widening one shifts all that follow it.
    QLabel* untick = label(QStringLiteral("Снять все отметки"), Picture1, 420, 75);
    QLabel* ticked = label(QStringLiteral("Отмечено:"), Picture1, after(untick, 180), 75);
    Label4 = label(QStringLiteral("0"), Picture1, after(ticked, 60), 75, 480);
    Label4->setObjectName(QStringLiteral("Label4"));
    QLabel* search = label(QStringLiteral("Найти:"), Picture1, after(Label4), 75);
    Text6 = new QLineEdit(Picture1);
    Text6->setObjectName(QStringLiteral("Text6"));
    place(Text6, after(search, 60), 45, 1000, 330);
    // The left edge is kept in twips because x() would give it back rounded to whole pixels.
    // leftPaneLeast() and SizeControls() both read this property, so it has to change along with
    // the placement above.
    Text6->setProperty("leftTwips", after(search, 60));
    Text6->installEventFilter(this);
    toolButton(Picture1, 0, QStringLiteral("Добавить в список участников >>"), QStyle::SP_ArrowRight);

    // KEY, № and Date_Int get no width and are left out of the column rules below. They still take
    // indexes 6 to 8, so a new column put before them shifts those numbers.
    const std::vector<athletes::HistoryListView::Column> columns = {{"Спортсмен", 2500},
                                                                    {"Год", 800, Qt::AlignHCenter},
                                                                    {"Д/Р", 1000, Qt::AlignHCenter},
                                                                    {"Группа", 1000},
                                                                    {"Тренер", 1440},
                                                                    {"Разряд", 1000, Qt::AlignHCenter},
                                                                    {"KEY", 0},
                                                                    {"№", 0, Qt::AlignHCenter},
                                                                    {"Date_Int", 0}};
    ListView1 = new athletes::HistoryListView(QStringLiteral("ListView1"), columns,
                                              {0, 1, 2, 3, 4, 5, 6, 7, 8}, Frame1);
    ListView1->header()->setSortIndicatorShown(true);
    ListView1->header()->setSectionsClickable(true);
    // Agrees with the starting values of m_sortColumn and m_sortOrder in the class: column 0,
    // ascending.
    ListView1->header()->setSortIndicator(0, Qt::AscendingOrder);
    // Years, dates and grades whole; the names take what is left.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(ListView1, {{0, Kind::Name, px(PaneLayout::kNameColumnLeast)},
                                           {1, Kind::Value},
                                           {2, Kind::Value},
                                           {3, Kind::Text},
                                           {4, Kind::Text},
                                           {5, Kind::Value}});

    Frame11 = new QWidget(Frame1);
    Frame11->setObjectName(QStringLiteral("Frame11"));
    Option1[0] = new QRadioButton(QStringLiteral("Все спортсмены"), Frame11);
    Option1[1] = new QRadioButton(QStringLiteral("Только действующие"), Frame11);
    for (int i = 0; i < 2; ++i) {
        Option1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // Sized to its text before it is placed, because the second option starts 240 twips after
        // the real right edge of the first. Both share the parent Frame11, which makes Qt treat
        // them as one exclusive pair.
        Option1[static_cast<size_t>(i)]->adjustSize();
        place(Option1[static_cast<size_t>(i)], i == 0 ? 0 : after(Option1[0], 240), 30, -1, 300);
    }
    Option1[0]->setChecked(true);
    auto* total = label(QStringLiteral("Всего в списке:"), Frame11, 0, 45);
    // SizeControls() finds this caption by its object name and uses the result without a null
    // test, so the name must stay the same in both places.
    total->setObjectName(QStringLiteral("Label14"));
    Label15 = label(QStringLiteral("0"), Frame11, 1400, 45, 500);
    Label15->setObjectName(QStringLiteral("Label15"));
}

void frmEventEdit::buildParticipants() {
    Frame2 = new QGroupBox(QStringLiteral("Участники соревнования"), m_form);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Picture2 = new QWidget(Frame2);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    const std::array<std::tuple<int, const char*, QStyle::StandardPixmap>, 2> buttons = {
        {{6, "<< Удалить из списка участников", QStyle::SP_ArrowLeft},
         {2, "Очистить список участников", QStyle::SP_TrashIcon}}};
    for (const auto& [index, tip, icon] : buttons) {
        auto* b = new QToolButton(Picture2);
        b->setObjectName(QStringLiteral("Command2(%1)").arg(index));
        b->setToolTip(QString::fromUtf8(tip));
        b->setIcon(style()->standardIcon(icon));
        b->setAutoRaise(true);
        // Both buttons start at the left. The remove button stays there, and SizeControls() moves
        // the clear button to the right.
        place(b, 0, 30, kButton, kButton);
        Command2[static_cast<size_t>(index)] = b;
    }
    auto* caption = label(QStringLiteral("Всего в участников:"), Picture2, 0, 75);
    // rightPaneLeast() and SizeControls() look this caption up by name and use its width, so it
    // must exist before either of them runs.
    caption->setObjectName(QStringLiteral("Label11"));
    Label12 = label(QStringLiteral("0"), Picture2, 0, 75, 420);
    Label12->setObjectName(QStringLiteral("Label12"));
    ListView2 = new ParticipantsList(Frame2);
}

void frmEventEdit::Form_Resize() {
    SizeControls(m_splitterLeft);
}

double frmEventEdit::leftPaneLeast() const {
    // The button bar: its captions, a search box of 1000 and the add button;
    // the options row: both options, the count's caption and the count.
    const double bar = Text6->property("leftTwips").toDouble() + 1000 + 60 + kButton + 60;
    const double options = after(Option1[1], 240) + 1900;
    // The 180 is the margin of 90 on each side of the rows inside the frame. The widest of the two
    // rows and the frame's own caption decides.
    return std::max({bar + 180, options + 180, captionTwips(Frame1)});
}

double frmEventEdit::rightPaneLeast() const {
    // The remove button, the count's caption, the count and the clear button.
    const QLabel* caption = Picture2->findChild<QLabel*>(QStringLiteral("Label11"));
    // The first 420 is the remove button of 360 and a gap of 60. A caption 1700 twips wide gives
    // 1700 + 1520 = 3220, unless the frame's title needs more.
    return std::max(420 + caption->width() * kTw + 60 + 440 + kButton + 60 + 180, captionTwips(Frame2));
}

double frmEventEdit::leastWidth() const {
    // The name frame keeps 2000 beside the city, level and dates.
    return std::max(PaneLayout::leastWidth(leftPaneLeast(), rightPaneLeast()), kPicture3Width + 400 + 2000);
}

void frmEventEdit::SizeControls(double x) {
    const double w = m_form->width() * kTw;
    const double h = m_form->height() * kTw;
    // Without a height there is nothing to lay out, and the splitter position asked for is not
    // stored.
    if (h <= 0)
        return;
    const PaneLayout::Editor e =
        PaneLayout::editor(x, w, h, kFrameLeft, kButton, kPicture3Width, leftPaneLeast(), rightPaneLeast());
    // Keeps the position PaneLayout settled on, which need not be the x passed in, so the next
    // resize starts from what is on screen.
    m_splitterLeft = e.x;
    place(Toolbar1, 0, 0, w, 420);
    place(Frame6, kFrameLeft, 480, e.frame6Width, 720);
    place(Combo1, 120, 270, e.combo1Width, 345);
    place(Picture3, e.picture3Left, 480, kPicture3Width, 720);

    place(Frame1, kFrameLeft, kFrameTop, e.frame1Width, e.frame1Height);
    place(Picture1, 90, 240, e.picture1Width, 420);
    place(Command2[0], e.addButtonLeft, 30, kButton, kButton);
    // The search box keeps its place after its label, and stops short of the add button.
    const double searchLeft = Text6->property("leftTwips").toDouble();
    // With the add button at 5000 and the search box starting at 3500, the box gets at most 5000 -
    // 60 - 3500 = 1440, however wide e.searchWidth is.
    place(Text6, searchLeft, 45, std::min(e.searchWidth, e.addButtonLeft - 60 - searchLeft), 330);
    place(ListView1, 90, 660, e.list1Width, e.list1Height);
    place(Frame11, 90, e.frame11Top, e.frame11Width, 360);
    QWidget* caption = Frame11->findChild<QLabel*>(QStringLiteral("Label14"));
    place(caption, e.listCountCaptionLeft, 45, -1, 285);
    // Placed from the caption's real width, so the count follows the caption directly in whatever
    // font is used.
    place(Label15, e.listCountCaptionLeft + caption->width() * kTw, 45, 500, 285);

    place(Frame2, e.frame2Left, kFrameTop, e.frame2Width, e.frame2Height);
    place(Picture2, 90, 240, e.picture2Width, 420);
    place(Command2[2], e.clearButtonLeft, 30, kButton, kButton);
    // The caption ends where the count begins, whatever its width in this font.
    QLabel* countCaption = Picture2->findChild<QLabel*>(QStringLiteral("Label11"));
    // With the count at 3000 and a caption of 1700, the caption starts at 1240. With the count at
    // 2000 the result would be 240, so 420 is used instead and the caption stays clear of the
    // remove button, which ends at 360.
    place(countCaption, std::max(420.0, e.countLeft - 60 - countCaption->width() * kTw), 75, -1, 285);
    place(Label12, e.countLeft, 75, 420, 285);
    place(ListView2, 90, 660, e.list2Width, e.list2Height);

    place(imgSplitter, e.x, kFrameTop, PaneLayout::kSplitterWidth, e.frame1Height);
    // The drag bar keeps its horizontal place and takes only the new height, so a resize does not
    // move it.
    place(picSplitter, picSplitter->x() * kTw, kFrameTop, -1, e.frame1Height);
    place(StatusBar1, 0, h - 330, w, 330);
}

} // namespace competitions
