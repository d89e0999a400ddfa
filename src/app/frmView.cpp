/*
 * Lets the user try fonts and colours on sample widgets before the main window takes them. The
 * samples themselves hold the look being edited: GetSettings puts the looks now in force on them,
 * the pick buttons restyle them, and the Apply command reads the looks back off them and hands
 * them to frmMain and its AthleteRegister. Until then nothing outside the dialog changes. The
 * reset command takes another path: it writes fixed looks straight to the main window and doesn't
 * read the samples.
 */
#include "app/frmView.h"

#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "core/FixedWindow.h"
#include "core/LookStyle.h"
#include "core/MenuPictures.h"
#include "core/Settings.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The font dialogs offer sizes from 8 to 16 points.
constexpr double kSmallest = core::kLookFontSizeMin;
constexpr double kLargest = core::kLookFontSizeMax;

// UTF-8 bytes, so they go through fromUtf8 before display. The row loop in GetSettings runs to 5
// and depends on this length; the first name also fills the card's name field.
const char* const kNames[5] = {"Иванова Анна Сергеевна", "Козлова Мария Петровна", "Морозова Елена Игоревна",
                               "Новикова Ольга Андреевна", "Смирнова Дарья Олеговна"};

// The button starts without a parent. It gets an owner when tab() puts it in a row and that row
// joins the layout of a frame.
QPushButton* button(const QString& name, const QString& text) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    return b;
}

// Wraps samples and their three buttons in a captioned frame. `order` lists indices into `buttons`
// from left to right, so a button can be shown in any place while its index, which decides what a
// click does, stays the same. The array reference makes the compiler refuse a set of any size but
// three.
QWidget* tab(const QString& frameCaption, QWidget* samples, QPushButton* const (&buttons)[3],
             std::initializer_list<int> order) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* frame = new QGroupBox(frameCaption);
    auto* inner = new QVBoxLayout(frame);
    // Stretch 1 gives the spare height to the samples; the button row, added without stretch,
    // keeps its natural height.
    inner->addWidget(samples, 1);
    auto* row = new QHBoxLayout;
    for (int i : order)
        row->addWidget(buttons[i]);
    inner->addLayout(row);
    layout->addWidget(frame);
    return page;
}

// Builds the looks used by ResetMainView: they differ only in size and text colour, and share the
// font name, the regular style and the system window background.
core::Look mainLook(double size, std::int32_t fore) {
    return core::Look{QStringLiteral("MS Sans Serif"), false, false, size, fore, core::kSysWindowBackground};
}
} // namespace

// The main window is the Qt parent, so it deletes the dialog with itself and the m_main reference
// stays usable for the dialog's life. The samples have to be built before the load steps, which
// fill and style them.
frmView::frmView(frmMain& main) : QDialog(&main), m_main(main) {
    setObjectName(QStringLiteral("frmView"));
    setWindowTitle(QStringLiteral("Настроить вид"));
    core::FixedWindow::setFlags(this);

    auto* layout = new QVBoxLayout(this);
    Toolbar1 = new QToolBar;
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(16, 16));
    const struct {
        const char* key;
        const char* tip;
        int picture;
    } buttons[] = {
        {"tlbExit", "Выход", 3}, {"tlbSys", "Вернуть системные настройки", 53}, {"tlbSet", "Применить", 22}};
    // One key string serves as the action's object name and as the value Toolbar1_ButtonClick
    // compares. The lambda holds its own QString copy, because `b` is gone by the time a button is
    // clicked.
    for (const auto& b : buttons) {
        QAction* action = Toolbar1->addAction(core::MenuPictures::image1(b.picture), QString());
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromUtf8(b.tip));
        connect(action, &QAction::triggered, this,
                [this, key = QString::fromLatin1(b.key)] { Toolbar1_ButtonClick(key); });
    }
    Toolbar1->addSeparator();
    Check1 = new QCheckBox(QStringLiteral("Плоские кнопки панели инструментов"));
    Check1->setObjectName(QStringLiteral("Check1"));
    Toolbar1->addWidget(Check1);
    layout->addWidget(Toolbar1);
    connect(Check1, &QCheckBox::toggled, this, [this](bool flat) { setOwnToolbarFlat(flat); });

    buildSamples();
    layout->addWidget(SSTab1, 1);

    // Load.
    Check1->setChecked(m_main.toolbarFlat());
    // Needed besides the toggled connection: a new check box is unchecked, so setChecked(false)
    // changes nothing and emits no signal. Without this call a main window with raised buttons
    // would not be mirrored on this tool bar.
    setOwnToolbarFlat(m_main.toolbarFlat());
    Combo1->addItems({QStringLiteral("Петров И.В."), QStringLiteral("Сидорова Н.А.")});
    Combo1->setCurrentIndex(0);
    SSTab1->setCurrentIndex(0);
    GetSettings();
    resize(401, 306);
    core::FixedWindow::apply(this);
}

// Creates the three sample tabs and connects their buttons. Each button names one widget whose
// current look opens the chooser, then the widgets that receive the result.
void frmView::buildSamples() {
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));

    auto* card = new QWidget;
    auto* form = new QFormLayout(card);
    Text1_0 = new QLineEdit;
    Text1_0->setObjectName(QStringLiteral("Text1(0)"));
    DTPicker1 = new QDateEdit(QDate(2012, 3, 14));
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DTPicker1->setCalendarPopup(true);
    Combo1 = new QComboBox;
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Text1_1 = new QPlainTextEdit;
    Text1_1->setObjectName(QStringLiteral("Text1(1)"));
    Text1_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1_1->setMaximumHeight(48);
    form->addRow(QStringLiteral("Ф.И.О.:"), Text1_0);
    form->addRow(QStringLiteral("Дата рождения:"), DTPicker1);
    form->addRow(QStringLiteral("Тренер:"), Combo1);
    form->addRow(QStringLiteral("Примечания:"), Text1_1);
    auto* note =
        new QLabel(QStringLiteral("* Для календаря установка цвета и фона не действует (только шрифт)"));
    note->setObjectName(QStringLiteral("Label9"));
    note->setWordWrap(true);
    form->addRow(note);
    // Here index 0 is the background, 1 the text colour and 2 the font, unlike Command2 and
    // Command3 below, where the font comes first. The click connections follow these indices.
    for (int i = 0; i < 3; ++i) {
        static const char* const texts[3] = {"Цвет фона", "Цвет текста", "Шрифт"};
        Command4[i] = button(QStringLiteral("Command4(%1)").arg(i), QString::fromUtf8(texts[i]));
        Command2[i] = button(QStringLiteral("Command2(%1)").arg(i), QString());
        Command3[i] = button(QStringLiteral("Command3(%1)").arg(i), QString());
    }
    for (QPushButton* const* set : {Command2, Command3}) {
        set[0]->setText(QStringLiteral("Шрифт"));
        set[1]->setText(QStringLiteral("Цвет фона"));
        set[2]->setText(QStringLiteral("Цвет текста"));
    }
    Command2[1]->setToolTip(QStringLiteral("Фон списка спортсменов (левая панель)"));
    // The order {2, 0, 1} shows font, background, text colour, the same sequence the other two
    // tabs get from {0, 1, 2}.
    SSTab1->addTab(tab(QStringLiteral("Личная карточка (примеры полей)"), card, Command4, {2, 0, 1}),
                   QStringLiteral("Личная карточка"));

    ListView1 = new QTreeWidget;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("N"), QStringLiteral("Спортсмен")});
    SSTab1->addTab(tab(QStringLiteral("Список спортсменов (левая панель)"), ListView1, Command2, {0, 1, 2}),
                   QStringLiteral("Список спортсменов"));

    ListView2 = new QTreeWidget;
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->setRootIsDecorated(false);
    ListView2->setHeaderLabels(
        {QStringLiteral("Колонка 1"), QStringLiteral("Колонка 2"), QStringLiteral("Колонка 3")});
    SSTab1->addTab(tab(QStringLiteral("Таблицы сведений (приказы, соревнования, оплаты и т.д.)"), ListView2,
                       Command3, {0, 1, 2}),
                   QStringLiteral("Таблицы сведений"));

    connect(Command2[0], &QPushButton::clicked, this,
            [this] { pickFont(ListView1, {ListView1}, QStringLiteral("Шрифт списка спортсменов")); });
    connect(Command2[1], &QPushButton::clicked, this, [this] {
        pickColor(ListView1, {ListView1}, true, QStringLiteral("Цвет фона списка спортсменов"));
    });
    connect(Command2[2], &QPushButton::clicked, this, [this] {
        pickColor(ListView1, {ListView1}, false, QStringLiteral("Цвет текста списка спортсменов"));
    });
    connect(Command3[0], &QPushButton::clicked, this,
            [this] { pickFont(ListView2, {ListView2}, QStringLiteral("Шрифт таблиц данных")); });
    connect(Command3[1], &QPushButton::clicked, this,
            [this] { pickColor(ListView2, {ListView2}, true, QStringLiteral("Цвет фона таблиц данных")); });
    connect(Command3[2], &QPushButton::clicked, this, [this] {
        pickColor(ListView2, {ListView2}, false, QStringLiteral("Цвет текста таблиц данных"));
    });
    // The date field is left out of both colour lists and appears only in the font list, as the
    // note on this tab tells the user.
    connect(Command4[0], &QPushButton::clicked, this, [this] {
        pickColor(Text1_0, {Text1_0, Text1_1, Combo1}, true, QStringLiteral("Цвет фона основных сведений"));
    });
    connect(Command4[1], &QPushButton::clicked, this, [this] {
        pickColor(Text1_0, {Text1_0, Text1_1, Combo1}, false,
                  QStringLiteral("Цвет текста в карточке спортсмена"));
    });
    connect(Command4[2], &QPushButton::clicked, this, [this] {
        pickFont(Text1_0, {Text1_0, Text1_1, Combo1, DTPicker1}, QStringLiteral("Шрифт Карточки спортсмена"));
    });
}

// Refills the samples from scratch, so a repeated call adds no duplicate rows, then gives them the
// looks the main window has now. Picks not yet applied are overwritten.
void frmView::GetSettings() {
    ListView1->clear();
    ListView2->clear();
    int counter = 0;
    for (int i = 1; i <= 5; ++i) {
        // Passing the tree to the constructor appends the row and makes the tree its owner, so the
        // pointer need not be kept.
        new QTreeWidgetItem(ListView1, {QStringLiteral(" %1").arg(i), QString::fromUtf8(kNames[i - 1])});
        // The counter runs on across rows: row 1 gets numbers 1 and 2, row 5 gets 9 and 10.
        const QString a = QStringLiteral("Текст%1").arg(++counter);
        const QString b = QStringLiteral("Текст%1").arg(++counter);
        new QTreeWidgetItem(ListView2, {QStringLiteral("Запись %1").arg(i), a, b});
    }
    Text1_0->setText(QString::fromUtf8(kNames[0]));
    Text1_1->setPlainText(QStringLiteral("Текст примечаня\n"));

    const core::Look card = m_main.athletes().cardLook();
    // The casts give the braced list a single element type; without them the loop would not
    // compile.
    for (QWidget* w :
         {static_cast<QWidget*>(Text1_0), static_cast<QWidget*>(Text1_1), static_cast<QWidget*>(Combo1)})
        core::LookStyle::apply(w, card);
    core::LookStyle::applyFont(DTPicker1, card);
    core::LookStyle::apply(ListView1, m_main.listLook());
    core::LookStyle::apply(ListView2, m_main.tablesLook());
}

// Opens the chooser on the source's font and gives the result to every target. Cancelling returns
// before any target is touched.
void frmView::pickFont(QWidget* source, std::initializer_list<QWidget*> targets, const QString& title) {
    const core::Look current = core::LookStyle::of(source);
    QFont initial = source->font();
    // A size outside the limits is pulled to the nearest one first: with limits 8 and 16, a sample
    // at 20 points opens the chooser at 16.
    initial.setPointSizeF(std::clamp(current.size, kSmallest, kLargest));
    const std::optional<QFont> chosen = ui::prompt().chooseFont(initial, title);
    if (!chosen)
        return;
    core::Look look = current;
    look.fontName = chosen->family();
    look.bold = chosen->bold();
    look.italic = chosen->italic();
    // Clamped again because the chooser's answer may lie outside the limits. Qt reports -1 for a
    // font sized in pixels, which ends up as the smallest size.
    look.size = std::clamp(chosen->pointSizeF(), kSmallest, kLargest);
    for (QWidget* w : targets)
        core::LookStyle::applyFont(w, look);
}

// Changes one colour of the pair, the background or the text. The stored number is resolved to a
// colour for the chooser, and the pick is converted back to a number. Cancelling leaves the
// targets as they were.
void frmView::pickColor(QWidget* source, std::initializer_list<QWidget*> targets, bool background,
                        const QString& title) {
    const core::Look current = core::LookStyle::of(source);
    const std::int32_t number = background ? current.backColor : current.foreColor;
    const std::optional<QColor> chosen = ui::prompt().chooseColor(core::LookStyle::resolve(number), title);
    if (!chosen)
        return;
    const std::int32_t picked = core::colorToNumber(*chosen);
    for (QWidget* w : targets) {
        // Read per target, not from the source, so each widget keeps its own other colour.
        const core::Look look = core::LookStyle::of(w);
        core::LookStyle::applyColors(w, background ? look.foreColor : picked,
                                     background ? picked : look.backColor);
    }
}

// Previews the setting on this dialog's tool bar alone; the main window's follows on Apply. It
// works on the buttons the tool bar has already made, so the actions must be added first.
void frmView::setOwnToolbarFlat(bool flat) {
    for (QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        b->setAutoRaise(flat);
}

// Apply leaves the dialog open, so the user can go on adjusting; closing passes nothing to the
// main window. A key that matches no branch is ignored.
void frmView::Toolbar1_ButtonClick(const QString& key) {
    if (key == QLatin1String("tlbExit")) {
        close();
    } else if (key == QLatin1String("tlbSet")) {
        m_main.setToolbarFlat(Check1->isChecked());
        ApplyListView();
        ApplyTablesView();
        ApplyCardView();
    } else if (key == QLatin1String("tlbSys")) {
        ResetMainView();
    }
}

void frmView::ApplyListView() {
    m_main.setListLook(core::LookStyle::of(ListView1));
}

void frmView::ApplyTablesView() {
    m_main.setTablesLook(core::LookStyle::of(ListView2));
}

// Text1_0 speaks for the whole card. This holds because the card's pick buttons start from it and
// include it among their targets. Combo2 and Combo8 are styled by separate calls after the card
// fields.
void frmView::ApplyCardView() {
    const core::Look look = core::LookStyle::of(Text1_0);
    m_main.athletes().setCardLook(look, 12, true);
    core::LookStyle::apply(m_main.Combo2, look);
    core::LookStyle::apply(m_main.athletes().Combo8, look);
}

// Takes effect at once, with no Apply needed: 11 points for the athlete list, 10 for the tables, 9
// for the card.
void frmView::ResetMainView() {
    m_main.setListLook(mainLook(11, core::kColorDarkBlue));
    m_main.setTablesLook(mainLook(10, core::kSysWindowText));
    // The card fields come back at 9 points, and only up to Text4(9); of the
    // dates only the birth date takes the font.
    const core::Look card = mainLook(9, core::kSysWindowText);
    m_main.athletes().setCardLook(card, 9, false);
    core::LookStyle::applyFont(m_main.Combo2, card);
    core::LookStyle::applyFont(m_main.athletes().Combo8, card);
    // Flat is also the value frmMain starts with.
    m_main.setToolbarFlat(true);
}
