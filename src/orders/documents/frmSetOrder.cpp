/*
 * Shows one order kind at a time in a modal dialog and lets the user edit, add, rename or delete
 * kinds through OrderKinds. Menu entries and tool buttons share one set of command numbers and
 * meet in Command2_Click(), which runs the storing commands through succeeded() so that a database
 * error becomes a message box. FillCombo() fills the kind list, Combo1_Click() deals with pending
 * edits and FillCard() loads the chosen kind; shownTemplate() goes the other way and collects the
 * boxes for a save or an add. m_shown remembers which entry the boxes belong to, even after the
 * list selection has moved on, and m_changed decides whether a switch or a close asks about
 * saving.
 */
#include "orders/documents/frmSetOrder.h"

#include "core/ElidingComboBox.h"
#include "core/MainState.h"
#include "core/WindowRoom.h"
#include "orders/documents/TemplateBoxes.h"
#include "platform/db/Error.h"
#include "platform/ui/Prompt.h"
#include "refbooks/ClubCard.h"
#include "refbooks/ClubPicture.h"
#include "refbooks/RefBookText.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace orders {
namespace {

// A twip is 1/1440 inch, so at 96 pixels per inch one pixel is 15 twips. The sizes below are
// written in twips and divided by this.
constexpr int kTwipsPerPixel = 15;
using FontSet = OrderKindTemplate::FontSet;

const QString kChangedQuestion = QStringLiteral("Данные изменены. Сохранить изменения?");

// The boxes show line breaks as the text control keeps them; the data file
// keeps a carriage return and a line feed, as the other boxes store them.
QString shownText(const QString& stored) {
    QString text = stored;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
// Existing pairs are reduced to a plain line feed first; otherwise the second step would turn
// "\r\n" into "\r\r\n". Text that already has pairs therefore comes out unchanged.
QString storedText(const QString& shown) {
    QString text = shown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// The alignment is held as the document's default option, one for the whole box, which fits the
// single code stored per text.
Qt::Alignment boxAlignment(const QTextEdit* box) {
    return box->document()->defaultTextOption().alignment();
}
void setBoxAlignment(QTextEdit* box, Qt::Alignment alignment) {
    // The present option is changed and set back whole, so its other settings, such as the wrap
    // mode, are kept.
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(alignment);
    box->document()->setDefaultTextOption(option);
}

QTextEdit* multiLineBox(const char* name, QWidget* parent) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    // Pasted text loses its formatting. The data file takes only plain text and one font per box,
    // so formatting inside the text could not be stored.
    box->setAcceptRichText(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next box instead of putting a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}

QLineEdit* lineBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    return box;
}

} // namespace

// Builds the widgets, gives the boxes their starting fonts and alignments, connects the signals
// and loads the first kind last. The starting values have to come before the loading, because a
// template that lacks a font name, a size or an alignment keeps what the box has.
frmSetOrder::frmSetOrder(db::Database& database, MainState& state, QWidget* parent)
    : QDialog(parent), m_kinds(database), m_db(database), m_state(state) {
    setObjectName(QStringLiteral("frmSetOrder"));
    setWindowTitle(QStringLiteral("Настройка приказов (для всех секций)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // 13605 / 15 by 9825 / 15 gives 907 by 655 pixels.
    core::WindowRoom::resize(this, QSize(13605 / kTwipsPerPixel, 9825 / kTwipsPerPixel));

    auto* outer = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    outer->setMenuBar(menuBar);
    QMenu* mnuFile = menuBar->addMenu(QStringLiteral("Файл"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    // Each menu entry carries the number of the tool button that does the same, so both take one
    // path through Command2_Click().
    auto action = [&](const char* name, const QString& text, int button) {
        QAction* a = mnuFile->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, button] { Command2_Click(static_cast<int>(button)); });
        return a;
    };
    mnuSave = action("mnuSave", QStringLiteral("Сохранить"), 4);
    mnuFile->addSeparator();
    mnuAdd = action("mnuAdd", QStringLiteral("Новый тип приказа"), 17);
    mnuEdit = action("mnuEdit", QStringLiteral("Изменить название типа приказа"), 18);
    mnuDel = action("mnuDel", QStringLiteral("Удалить тип приказа"), 19);
    mnuFile->addSeparator();
    mnuExit = action("mnuExit", QStringLiteral("Выход"), 13);

    auto* Picture5 = new QWidget(this);
    Picture5->setObjectName(QStringLiteral("Picture5"));
    buildToolStrip(Picture5);
    outer->addWidget(Picture5);

    // The kind, the document kind, the letterhead and the header caption.
    auto* Frame1 = new QGroupBox(QStringLiteral("Основные настройки"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* main = new QGridLayout(Frame1);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Верхний колонтитул (из \"Справочники\\О Клубе\")"), Frame1));
    top->addStretch(1);
    auto* Label5 = new QLabel(QStringLiteral("Вид документа:"), Frame1);
    Label5->setObjectName(QStringLiteral("Label5"));
    Combo2 = new QComboBox(Frame1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setFont(TemplateBoxes::listFont());
    Combo2->addItems({QStringLiteral("Приказ"), QStringLiteral("Распоряжение")});
    auto* Label4 = new QLabel(QStringLiteral("Тип документа:"), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    // An order kind's name ends with "…" where it is longer than the box.
    Combo1 = new core::ElidingComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(3495 / kTwipsPerPixel);
    for (QWidget* w : std::initializer_list<QWidget*>{Label5, Combo2, Label4, Combo1})
        top->addWidget(w);
    main->addLayout(top, 0, 0);
    Picture1 = new QFrame(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    // The area around the logo is painted in the palette's Mid colour, which needs the auto-fill
    // switched on above.
    pal.setColor(QPalette::Window, pal.color(QPalette::Mid));
    Picture1->setPalette(pal);
    Picture1->setToolTip(QStringLiteral("Логотип из \"Справочники\\О клубе\" (Логотип для документов)"));
    Picture1->setMinimumHeight(40);
    // Image1 is placed by hand and not by a layout, so the filter has to centre it again whenever
    // the panel changes size.
    Picture1->installEventFilter(this);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    main->addWidget(Picture1, 1, 0);
    main->setRowStretch(1, 1);
    auto* Label2 = new QLabel(QStringLiteral("Верхний колонтитул текстовый"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    main->addWidget(Label2, 2, 0);
    Text1 = multiLineBox("Text1", Frame1);
    Text1->setFixedHeight(1200 / kTwipsPerPixel);
    main->addWidget(Text1, 3, 0);
    outer->addWidget(Frame1, 1);

    // The subject, the basis and the paragraph text.
    auto* Frame3 = new QGroupBox(QStringLiteral("Настройки для типов приказов"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* texts = new QVBoxLayout(Frame3);
    texts->addWidget(new QLabel(QStringLiteral("Приказ о:"), Frame3));
    Text5 = lineBox(QStringLiteral("Text5"), Frame3);
    texts->addWidget(Text5);
    texts->addWidget(new QLabel(QStringLiteral("Основание:"), Frame3));
    Text3 = multiLineBox("Text3", Frame3);
    Text3->setFixedHeight(1000 / kTwipsPerPixel);
    texts->addWidget(Text3);
    auto* Label6 =
        new QLabel(QStringLiteral("Текст приказа для каждой группы спортсменов (значения между /...../ "
                                  "подставляются из соответствующих полей приказа)"),
                   Frame3);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setWordWrap(true);
    texts->addWidget(Label6);
    Text4 = multiLineBox("Text4", Frame3);
    Text4->setFixedHeight(1000 / kTwipsPerPixel);
    texts->addWidget(Text4);
    outer->addWidget(Frame3);

    // The signatory.
    auto* Frame2 = new QGroupBox(QStringLiteral("Подпись"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* sign = new QGridLayout(Frame2);
    sign->addWidget(new QLabel(QStringLiteral("Должность:"), Frame2), 0, 0);
    sign->addWidget(new QLabel(QStringLiteral("Ф.И.О.:"), Frame2), 0, 1);
    // The two boxes form a pair addressed by index: 0 is the position and 1 the name, in the
    // columns under their labels.
    for (int i = 0; i < 2; ++i) {
        Text2[static_cast<size_t>(i)] = lineBox(QStringLiteral("Text2(%1)").arg(i), Frame2);
        sign->addWidget(Text2[static_cast<size_t>(i)], 1, i);
    }
    outer->addWidget(Frame2);

    Text1->setFont(TemplateBoxes::initialFont(FontSet::T1));
    Text5->setFont(TemplateBoxes::initialFont(FontSet::T5));
    Text3->setFont(TemplateBoxes::initialFont(FontSet::T3));
    Text4->setFont(TemplateBoxes::initialFont(FontSet::T4));
    for (QLineEdit* box : Text2)
        box->setFont(TemplateBoxes::initialFont(FontSet::T2));
    // The multi-line boxes need the helper, as their alignment lives in the document; Text5 is a
    // line edit and takes it directly.
    for (QTextEdit* box : {Text1, Text3, Text4})
        setBoxAlignment(box, Qt::AlignHCenter);
    Text5->setAlignment(Qt::AlignHCenter);

    // The signals cannot tell typing from filling by code, so FillCard() sets off the same marks
    // and has to clear them afterwards.
    for (QTextEdit* box : {Text1, Text3, Text4})
        connect(box, &QTextEdit::textChanged, this, &frmSetOrder::markChanged);
    for (QLineEdit* box : {Text5, Text2[0], Text2[1]})
        connect(box, &QLineEdit::textChanged, this, &frmSetOrder::markChanged);
    connect(Combo2, &QComboBox::currentIndexChanged, this, &frmSetOrder::markChanged);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmSetOrder::Combo1_Click);

    // Nothing of an earlier opening is pending, so opening asks nothing.
    m_changed = false;
    m_pictureChanged = false;
    // An exception must not leave the constructor: an error is shown, and the window still opens.
    succeeded([this] { FillCombo(); });
    // If loading breaks off midway, the boxes may already have marked themselves as changed;
    // closing the window should not then ask about edits that nobody made.
    m_changed = false;
}

// The dialog lives on the stack: exec() returns when it is closed, and it is destroyed before the
// caller goes on.
void frmSetOrder::showModal(db::Database& database, MainState& state, QWidget* parent) {
    frmSetOrder w(database, state, parent);
    w.exec();
}

// Lays out two groups: the commands on the left, the font and alignment buttons on the right, with
// a stretch between them. The buttons are also kept in Command2 under their command number.
void frmSetOrder::buildToolStrip(QWidget* strip) {
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    auto* Picture4 = new QWidget(strip);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    auto* Picture3 = new QWidget(strip);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    auto* left = new QHBoxLayout(Picture4);
    auto* right = new QHBoxLayout(Picture3);
    left->setContentsMargins(0, 0, 0, 0);
    right->setContentsMargins(0, 0, 0, 0);

    // The number is captured by value, since the lambda outlives this call. It is also part of the
    // object name, for example "Command2(13)".
    auto button = [this](QWidget* group, QHBoxLayout* layout, int index, const QString& tip) {
        auto* b = new QToolButton(group);
        b->setObjectName(QStringLiteral("Command2(%1)").arg(index));
        b->setToolTip(tip);
        b->setAutoRaise(true);
        layout->addWidget(b);
        Command2[index] = b;
        connect(b, &QToolButton::clicked, this, [this, index] { Command2_Click(index); });
        return b;
    };
    // The order of the rows is the order on screen; the numbers only select the command.
    const struct {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
    } commands[] = {{13, "Выход", QStyle::SP_DialogCloseButton},
                    {4, "Сохранить", QStyle::SP_DialogSaveButton},
                    {17, "Новый тип приказа", QStyle::SP_FileDialogNewFolder},
                    {18, "Изменить название типа приказа", QStyle::SP_FileDialogDetailedView},
                    {19, "Удалить тип приказа", QStyle::SP_TrashIcon}};
    for (const auto& c : commands)
        button(Picture4, left, c.index, QString::fromUtf8(c.tip))->setIcon(style()->standardIcon(c.icon));

    // Each text's font button, after its label, and its alignment buttons.
    const struct {
        const char* label;
        int font;
        const char* fontTip;
        int centre;
        int left;
    } texts[] = {{"В. колонтитул:", 5, "Шрифт:", 0, 0},
                 {"Приказ о:", 16, "Шрифт", 15, 14},
                 {"Основание:", 7, "Шрифт", 8, 9},
                 {"Текст приказа:", 10, "Шрифт", 11, 12},
                 {"Подпись:", 6, "Шрифт:", 0, 0}};
    for (const auto& t : texts) {
        right->addWidget(new QLabel(QString::fromUtf8(t.label), Picture3));
        button(Picture3, right, t.font, QString::fromUtf8(t.fontTip))->setText(QStringLiteral("A"));
        if (t.centre) {
            button(Picture3, right, t.centre, QStringLiteral("По центру"))->setText(QStringLiteral("≡"));
            button(Picture3, right, t.left, QStringLiteral("По левому краю"))->setText(QStringLiteral("⇤"));
        }
    }
    row->addWidget(Picture4);
    row->addStretch(1);
    row->addWidget(Picture3);
}

// Only db::Error is turned into a message; any other exception passes through. The result lets a
// caller hold back what must not happen after a failed step, such as leaving the kind or closing
// the window.
bool frmSetOrder::succeeded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const db::Error& e) {
        ui::prompt().msgBox(refbooks::errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
}

// The one entry point for menu and tool strip. Fonts and alignments change only the boxes and
// reach the data file with the next save, so they run without succeeded().
void frmSetOrder::Command2_Click(int index) {
    switch (index) {
    case 13:
        // For a visible dialog Qt turns close() into reject(), so this way out also asks about
        // pending edits.
        close();
        break;
    case 4:
        succeeded([this] { SaveCard(); });
        break;
    case 17:
        succeeded([this] { AddOrder(); });
        break;
    case 18:
        succeeded([this] { RenameOrder(); });
        break;
    case 19:
        succeeded([this] { DelOrder(); });
        break;
    case 5:
    case 16:
    case 7:
    case 10:
    case 6:
        chooseFont(index);
        break;
    case 15:
    case 14:
    case 8:
    case 9:
    case 11:
    case 12:
        align(index);
        break;
    default:
        break;
    }
}

// Rebuilds the list and shows its first entry. Kinds without a name are left out. Each entry
// carries its row id as data, and FillCard() loads by that id.
void frmSetOrder::FillCombo() {
    {
        // Clearing and refilling would change the current index several times and start
        // Combo1_Click() on a half-built list. The signals are held back, and the handler is
        // called once by hand afterwards.
        const QSignalBlocker blocker(Combo1);
        Combo1->clear();
        for (const OrderKinds::Entry& e : m_kinds.list())
            if (!e.name.isEmpty())
                Combo1->addItem(e.name, QVariant::fromValue<qlonglong>(e.id));
        Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    }
    // With an empty list there is nothing to load, and the boxes stay as they are.
    if (Combo1->count() > 0)
        Combo1_Click();
}

// Runs after the list selection has moved, while m_shown still points to the entry the boxes were
// filled from. Going from entry 2 to entry 5 with edits pending, SaveCard() writes to 2, and only
// then does m_shown become 5. Answering No drops the edits, because FillCard() overwrites the
// boxes.
void frmSetOrder::Combo1_Click() {
    if (m_changed &&
        ui::prompt().msgBox(kChangedQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        // The edits go into the kind they were made on; if they cannot be
        // stored, that kind stays on screen with them.
        if (!succeeded([this] { SaveCard(); })) {
            // Without the blocker, going back to the old entry would call this handler again and
            // repeat the question.
            const QSignalBlocker blocker(Combo1);
            Combo1->setCurrentIndex(m_shown);
            return;
        }
    }
    // Must come after the save above, which still needs the old value, and before anything that
    // works on the newly shown kind.
    m_shown = Combo1->currentIndex();
    succeeded([this] { FillCard(); });
}

// Empties the text boxes first, so a row that is no longer found leaves them blank and not with
// the previous kind's texts. Texts, document kind, fonts and alignments follow, then the logo, and
// the change marks are cleared at the very end.
void frmSetOrder::FillCard() {
    for (QTextEdit* box : {Text1, Text3, Text4})
        box->clear();
    for (QLineEdit* box : {Text5, Text2[0], Text2[1]})
        box->clear();
    const auto t = m_kinds.templateById(Combo1->currentData().toLongLong());
    if (t) {
        // A kind without a caption is shown with the club's full name, which
        // a save then stores; a stored caption is always shown as it is.
        QString caption = t->caption;
        // The club card is read only when it is needed. Filling in the name does not count as an
        // edit, since the marks are cleared below.
        if (caption.isEmpty()) {
            if (const auto club = refbooks::ClubCard(m_db).load())
                caption = club->texts[0];
        }
        Text1->setPlainText(shownText(caption));
        Text3->setPlainText(shownText(t->basis));
        Text4->setPlainText(shownText(t->text));
        Text2[0]->setText(t->signPosition);
        Text2[1]->setText(t->signName);
        Text5->setText(t->subject);
        // The box has the entries 0 and 1. A missing or other stored number is not passed on, as
        // an index out of range would leave the box with no selection.
        if (t->documentKind && *t->documentKind >= 0 && *t->documentKind < Combo2->count())
            Combo2->setCurrentIndex(*t->documentKind);

        Text1->setFont(TemplateBoxes::shownFont(Text1->font(), t->font(FontSet::T1)));
        // Both signature boxes get the one stored set T2.
        for (QLineEdit* box : Text2)
            box->setFont(TemplateBoxes::shownFont(box->font(), t->font(FontSet::T2)));
        Text3->setFont(TemplateBoxes::shownFont(Text3->font(), t->font(FontSet::T3)));
        Text4->setFont(TemplateBoxes::shownFont(Text4->font(), t->font(FontSet::T4)));
        Text5->setFont(TemplateBoxes::shownFont(Text5->font(), t->font(FontSet::T5)));

        // The box's present alignment is handed in as the fallback for a missing or unknown code.
        setBoxAlignment(Text3, TemplateBoxes::alignment(t->basisAlignment, boxAlignment(Text3)));
        setBoxAlignment(Text4, TemplateBoxes::alignment(t->paragraphAlignment, boxAlignment(Text4)));
        Text5->setAlignment(TemplateBoxes::alignment(t->subjectAlignment, Text5->alignment()));
    }
    LoadHeader();
    // Has to stay behind the filling: the boxes report their new texts as changes, and clearing
    // the marks earlier would make the next switch ask about edits that nobody made.
    m_changed = false;
    m_pictureChanged = false;
}

// The logo comes from the club card each time and not from the template's own stored picture.
// m_picture keeps the bytes made from the decoded image, which shownTemplate() passes on as the
// header.
void frmSetOrder::LoadHeader() {
    Image1->clear();
    const QImage picture = refbooks::ClubPicture::fromBytes(refbooks::ClubCard(m_db).header());
    m_picture = refbooks::ClubPicture::toBytes(picture);
    if (picture.isNull()) {
        // Without a picture the label shrinks to nothing, so no empty rectangle remains on the
        // panel.
        Image1->resize(0, 0);
    } else {
        Image1->setPixmap(QPixmap::fromImage(picture));
        // The label takes the picture's own size, without scaling, and the centring depends on it:
        // on a panel 600 wide a picture of 200 starts at 300 - 100 = 200, and one of 800 starts at
        // 300 - 400 = -100, cut off on both sides.
        Image1->resize(picture.size());
    }
    // Centred at its own size: a larger picture is cut off at the edges.
    Image1->move(Picture1->width() / 2 - Image1->width() / 2, Picture1->height() / 2 - Image1->height() / 2);
}

// Collects what is on screen, unsaved edits included. Id, number, name, club and key are not set
// here; OrderKinds::save() and add() do not take them from the template.
OrderKindTemplate frmSetOrder::shownTemplate() const {
    OrderKindTemplate t;
    // Without a selection the index is -1; the document kind then stays unset and is stored as
    // NULL.
    if (Combo2->currentIndex() >= 0)
        t.documentKind = Combo2->currentIndex();
    // The multi-line texts go back to carriage return and line feed; the one-line boxes below hold
    // no line breaks and need no conversion.
    t.caption = storedText(Text1->toPlainText());
    t.basis = storedText(Text3->toPlainText());
    t.text = storedText(Text4->toPlainText());
    t.signPosition = Text2[0]->text();
    t.signName = Text2[1]->text();
    t.subject = Text5->text();
    t.font(FontSet::T1) = TemplateBoxes::storedFont(Text1->font());
    // One box is enough, because FillCard() and chooseFont() give both signature boxes the same
    // font.
    t.font(FontSet::T2) = TemplateBoxes::storedFont(Text2[0]->font());
    t.font(FontSet::T3) = TemplateBoxes::storedFont(Text3->font());
    t.font(FontSet::T4) = TemplateBoxes::storedFont(Text4->font());
    t.font(FontSet::T5) = TemplateBoxes::storedFont(Text5->font());
    t.basisAlignment = TemplateBoxes::alignmentCode(boxAlignment(Text3));
    t.paragraphAlignment = TemplateBoxes::alignmentCode(boxAlignment(Text4));
    t.subjectAlignment = TemplateBoxes::alignmentCode(Text5->alignment());
    t.header = m_picture;
    return t;
}

// Writes to m_shown and not to the list's current entry, which may already be another one when
// Combo1_Click() calls this. The marks are cleared only after the save has returned: if it throws,
// the edits still count as pending.
void frmSetOrder::SaveCard() {
    m_kinds.save(m_shown, shownTemplate(), m_pictureChanged);
    m_pictureChanged = false;
    m_changed = false;
}

// A cancelled input box is treated as an empty answer, for which add() does nothing and gives no
// warning. After a successful add the new kind is selected and loaded like any other choice.
void frmSetOrder::AddOrder() {
    const QString answer =
        ui::prompt().inputBox(OrderKinds::addPrompt(), ui::applicationTitle()).value_or(QString());
    // The new kind copies the signatory, fonts and alignments from the boxes as they stand, so
    // unsaved edits to these go into it too.
    const OrderKinds::Outcome outcome =
        m_kinds.add(answer, shownTemplate(), m_state.ClubKey, m_state.ClubFullName);
    if (!outcome.warning.isEmpty())
        ui::prompt().msgBox(outcome.warning, ui::Buttons::Ok, ui::Icon::Warning);
    if (!outcome.done)
        return;
    // Raised only after a change has been stored, here as well as in RenameOrder() and DelOrder();
    // refused and cancelled commands leave it alone.
    ++m_state.OrderKindsRevision;
    {
        // Adding the first entry to an empty box selects it by itself, and so does the line that
        // follows; neither should start the handler before the list is complete.
        const QSignalBlocker blocker(Combo1);
        // Appending fits the sort order of the list, because add() gives the new kind the highest
        // number.
        Combo1->addItem(outcome.entry.name, QVariant::fromValue<qlonglong>(outcome.entry.id));
        Combo1->setCurrentIndex(Combo1->count() - 1);
    }
    // Pending edits of the kind shown before are offered for that kind.
    Combo1_Click();
}

// Asks for the refusal first, so nobody types a name that cannot be used. The card is not
// reloaded, so pending edits in the boxes stay pending.
void frmSetOrder::RenameOrder() {
    if (const auto refusal = OrderKinds::renameRefusal(m_shown)) {
        ui::prompt().msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    const QString current = Combo1->itemText(m_shown);
    const QString answer = ui::prompt()
                               .inputBox(OrderKinds::renamePrompt(current), ui::applicationTitle(), current)
                               .value_or(QString());
    // rename() makes its own checks again and also tests whether the name is taken, which can only
    // be known after the answer.
    const OrderKinds::Outcome outcome = m_kinds.rename(m_shown, answer);
    if (!outcome.warning.isEmpty())
        ui::prompt().msgBox(outcome.warning, ui::Buttons::Ok, ui::Icon::Warning);
    if (!outcome.done)
        return;
    ++m_state.OrderKindsRevision;
    // Uses the name from the outcome, which has been trimmed, and not the raw answer. Changing an
    // entry's text leaves the selection where it is, so the card is not loaded again.
    Combo1->setItemText(m_shown, outcome.entry.name);
}

// The refusal comes before the question, so the user is not asked to confirm something that cannot
// be done. remove() tests it again and may still return a warning.
void frmSetOrder::DelOrder() {
    if (const auto refusal = m_kinds.deleteRefusal(m_shown)) {
        ui::prompt().msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (ui::prompt().msgBox(OrderKinds::deleteQuestion(Combo1->itemText(m_shown)), ui::Buttons::YesNo,
                            ui::Icon::Question) != ui::Answer::Yes)
        return;
    const OrderKinds::Outcome outcome = m_kinds.remove(m_shown);
    if (!outcome.warning.isEmpty())
        ui::prompt().msgBox(outcome.warning, ui::Buttons::Ok, ui::Icon::Warning);
    if (!outcome.done)
        return;
    ++m_state.OrderKindsRevision;
    // The deleted kind's edits go with it: nothing is asked or saved into another kind.
    m_changed = false;
    // Rebuilds the whole list, since the kinds after the deleted one have new numbers, and shows
    // the first kind.
    FillCombo();
    m_changed = false;
}

// Maps the button to its box: 5 header caption, 16 subject, 7 basis, 10 paragraph text, and the
// default, reached with 6, the signature.
void frmSetOrder::chooseFont(int button) {
    QWidget* box = nullptr;
    QString title;
    switch (button) {
    case 5:
        box = Text1;
        title = QStringLiteral("Шрифт верхнего колонтитула");
        break;
    case 16:
        box = Text5;
        title = QStringLiteral("Шрифт 'Приказ о'");
        break;
    case 7:
        box = Text3;
        title = QStringLiteral("Шрифт 'Основание'");
        break;
    case 10:
        box = Text4;
        title = QStringLiteral("Шрифт 'Текст приказа'");
        break;
    default:
        box = Text2[0];
        title = QStringLiteral("Шрифт Подписи");
        break;
    }
    if (const auto chosen = ui::prompt().chooseFont(box->font(), title)) {
        // Takes over just the four properties that a font set stores. Anything else chosen in the
        // font dialog, such as underline, would be lost on the next load and is therefore not
        // shown.
        QFont font = box->font();
        font.setFamily(chosen->family());
        font.setBold(chosen->bold());
        font.setItalic(chosen->italic());
        font.setPointSizeF(chosen->pointSizeF());
        box->setFont(font);
        // The signature's two boxes share one font.
        if (button == 6)
            Text2[1]->setFont(font);
    }
    // Also after Cancel, as the window always did.
    markChanged();
}

// 15, 8 and 11 centre; 14, 9 and 12 align left. The pairs 15 and 14, 8 and 9, 11 and 12 belong to
// subject, basis and paragraph text.
void frmSetOrder::align(int button) {
    const Qt::Alignment alignment =
        (button == 15 || button == 8 || button == 11) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (button == 15 || button == 14)
        Text5->setAlignment(alignment);
    else if (button == 8 || button == 9)
        setBoxAlignment(Text3, alignment);
    else
        setBoxAlignment(Text4, alignment);
    // Called directly, because an alignment is not a text change and Text5 sends no textChanged
    // for it.
    markChanged();
}

// Keeps the logo centred when the panel is resized, with the same calculation as LoadHeader(). The
// event is still passed on, so the panel handles it as usual.
bool frmSetOrder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Picture1 && event->type() == QEvent::Resize)
        Image1->move(Picture1->width() / 2 - Image1->width() / 2,
                     Picture1->height() / 2 - Image1->height() / 2);
    return QDialog::eventFilter(watched, event);
}

// Escape, the title bar's close button and the exit command all end here, so this is the one place
// that asks before closing. Returning without the base call leaves the dialog open; answering No
// closes it and drops the edits.
void frmSetOrder::reject() {
    if (m_changed &&
        ui::prompt().msgBox(kChangedQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        // Edits that cannot be stored keep the window open, so they are not lost unseen.
        if (!succeeded([this] { SaveCard(); }))
            return;
    }
    QDialog::reject();
}

} // namespace orders
