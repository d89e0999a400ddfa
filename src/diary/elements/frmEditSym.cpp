/*
 * Edits one catalogue element in a modal window: its name, score, symbol (image 0) and picture
 * (image 1). The constructor builds the controls, fixes add or edit mode from the catalogue's
 * state and, when editing, loads the element of the grid's current row. Edits raise PictureChanged
 * or TextChanged, which settleChanges checks before a move to another row and before the window
 * closes. SaveElement writes the database first and then brings the catalogue's grid into line.
 */
#include "diary/elements/frmEditSym.h"

#include "core/AppError.h"
#include "core/ErrorReport.h"
#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "core/OffThread.h"
#include "core/frmMenuPic.h"
#include "diary/elements/ElementCatalogue.h"
#include "diary/elements/ElementGrid.h"
#include "diary/elements/ElementPicture.h"
#include "diary/elements/ElementsPanel.h"
#include "diary/elements/ImageFit.h"
#include "diary/elements/ScoreBox.h"
#include "diary/elements/frmSymboles.h"
#include "platform/ui/Prompt.h"

#include <QAction>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace elements {
namespace {

// Must agree with the 3px border in the style sheet of Shape1, as Picture1 is inset by this much
// on each side.
constexpr int kShapeWidth = 3; // pixels

// An exception must not travel from a slot or event handler into Qt's event loop, so whatever the
// action throws is reported here and the caller carries on after it.
template <typename Action> void guarded(Action action) {
    try {
        action();
    } catch (...) {
        core::showCurrentError();
    }
}

QToolButton* button(QWidget* parent, const QString& name, const char* tip, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(tip));
    b->setIcon(icon);
    b->setAutoRaise(true);
    return b;
}

// Decides only whether the paste item of the menu is enabled; PasteImage reads the clipboard for
// itself.
bool clipboardHasBitmap() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

// The image buttons of one frame, top to bottom, and what each does.
struct ImageButton {
    // Number of the button in Command2, on which Command2_Click switches; it is not the place in
    // the column.
    int index;
    const char* tip;
    int picture;
};
// The order of entries is the order on screen, which is why 9 can stand between 2 and 3.
const ImageButton kSymbolButtons[] = {{0, "Загрузить значок из файла", 31},
                                      {1, "Вставить значок из буфера", 32},
                                      {2, "Копировать значок в буфер", 33},
                                      {9, "Сохранить значок как", 34},
                                      {3, "Очистить", 35}};
const ImageButton kPictureButtons[] = {{4, "Загрузить картинку из файла", 31},
                                       {5, "Вставить картинку из буфера", 32},
                                       {6, "Копировать картинку в буфер", 33},
                                       {8, "Сохранить картинку как", 34},
                                       {7, "Очистить", 35}};

} // namespace

// The catalogue is kept by reference and must outlive the window; it also serves as the parent
// when none is given.
frmEditSym::frmEditSym(frmSymboles& catalogue, QWidget* parent)
    : QDialog(parent ? parent : &catalogue), m_catalogue(catalogue) {
    setObjectName(QStringLiteral("frmEditSym"));
    setWindowTitle(QStringLiteral("Элемент"));
    core::FixedWindow::setFlags(this);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    Command1[1] = button(this, QStringLiteral("Command1(1)"), "Выход", core::MenuPictures::image1(3));
    Command1[0] = button(this, QStringLiteral("Command1(0)"), "Сохранить", core::MenuPictures::image1(2));
    Command4[2] = button(this, QStringLiteral("Command4(2)"), "Первый",
                         style()->standardIcon(QStyle::SP_MediaSkipBackward));
    Command4[0] = button(this, QStringLiteral("Command4(0)"), "Предыдущий",
                         style()->standardIcon(QStyle::SP_MediaSeekBackward));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setMinimumWidth(ElementGrid::px(1200));
    Command4[1] = button(this, QStringLiteral("Command4(1)"), "Следующий",
                         style()->standardIcon(QStyle::SP_MediaSeekForward));
    Command4[3] = button(this, QStringLiteral("Command4(3)"), "Последний",
                         style()->standardIcon(QStyle::SP_MediaSkipForward));
    for (QWidget* w : std::initializer_list<QWidget*>{Command1[1], Command1[0], Command4[2], Command4[0],
                                                      Label1, Command4[1], Command4[3]})
        strip->addWidget(w);
    strip->addStretch(1);
    outer->addLayout(strip);
    for (int i = 0; i < 2; ++i)
        connect(Command1[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { Command1_Click(i); }); });
    // The index names the move, not the place on the strip: 2 is first, 0 previous, 1 next and 3
    // last.
    for (int i = 0; i < 4; ++i)
        connect(Command4[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { Command4_Click(i); }); });

    auto* frames = new QHBoxLayout;
    Frame2 = new QGroupBox(QStringLiteral("Элемент"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame3 = new QGroupBox(QStringLiteral("Картинка"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    frames->addWidget(Frame2, 1);
    frames->addWidget(Frame3);
    outer->addLayout(frames);

    auto* element = new QVBoxLayout(Frame2);
    element->addWidget(new QLabel(QStringLiteral("Название элнемента"), Frame2));
    Text1 = new QPlainTextEdit(Frame2);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setFixedHeight(ElementGrid::px(1000));
    element->addWidget(Text1);
    auto* scoreFrame = new QGroupBox(QStringLiteral("Баллы"), Frame2);
    scoreFrame->setObjectName(QStringLiteral("Frame1"));
    Text2 = new ScoreBox(scoreFrame);
    Text2->setObjectName(QStringLiteral("Text2"));
    (new QVBoxLayout(scoreFrame))->addWidget(Text2);
    element->addWidget(scoreFrame);

    // Builds one image area with its column of buttons. The holder is the image box plus the
    // border on both sides: a box of 100 by 80 pixels gets a holder of 106 by 86, with Picture1 at
    // (3, 3). The parameter type accepts only tables of exactly five buttons.
    const auto imageBox = [this](int i, QWidget* frame, const ImageButton(&buttons)[5]) {
        const QSize box = ImageFit::pixelsOf(ImageFit::box(i));
        auto* holder = new QWidget(frame);
        holder->setFixedSize(box + QSize(2 * kShapeWidth, 2 * kShapeWidth));
        Shape1[static_cast<size_t>(i)] = new QFrame(holder);
        Shape1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        Shape1[static_cast<size_t>(i)]->setGeometry(holder->rect());
        Shape1[static_cast<size_t>(i)]->setStyleSheet(QStringLiteral("border: 3px solid #000080;"));
        // Lets a click on the border fall through to the holder behind it.
        Shape1[static_cast<size_t>(i)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Picture1[static_cast<size_t>(i)] = new QFrame(holder);
        Picture1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        Picture1[static_cast<size_t>(i)]->setGeometry(QRect(QPoint(kShapeWidth, kShapeWidth), box));
        Picture1[static_cast<size_t>(i)]->setAutoFillBackground(true);
        Image1[static_cast<size_t>(i)] = new QLabel(Picture1[static_cast<size_t>(i)]);
        Image1[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        // The label stretches its pixmap to its own rectangle, so JustifyImage needs to set only
        // the geometry to show the image fitted.
        Image1[static_cast<size_t>(i)]->setScaledContents(true);
        // The label lies over part or all of Picture1 and would take clicks meant for it, so both
        // are watched and eventFilter treats them alike.
        Picture1[static_cast<size_t>(i)]->installEventFilter(this);
        Image1[static_cast<size_t>(i)]->installEventFilter(this);
        auto* row = new QHBoxLayout;
        row->addWidget(holder, 0, Qt::AlignTop);
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        for (const ImageButton& b : buttons) {
            QToolButton* t = button(frame, QStringLiteral("Command2(%1)").arg(b.index), b.tip,
                                    core::MenuPictures::image1(b.picture));
            Command2[static_cast<size_t>(b.index)] = t;
            column->addWidget(t);
            connect(t, &QToolButton::clicked, this,
                    [this, n = b.index] { guarded([this, n] { Command2_Click(n); }); });
        }
        column->addStretch(1);
        row->addLayout(column);
        return row;
    };
    element->addLayout(imageBox(0, Frame2, kSymbolButtons));
    (new QVBoxLayout(Frame3))->addLayout(imageBox(1, Frame3, kPictureButtons));
    Frame2->installEventFilter(this);
    Frame3->installEventFilter(this);
    // The picture starts as the selected image; from here on selectImage keeps one border shown
    // and the other hidden.
    Shape1[0]->hide();
    Shape1[1]->show();

    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { TextChanged = true; });
    connect(Text2, &QLineEdit::textChanged, this, [this] { TextChanged = true; });

    // The actions belong to the panel's menu, not to this window. With this window as the context
    // object Qt drops the connections when it is destroyed, so opening the editor again does not
    // run a handler twice.
    if (frmMenuPic* menus = m_catalogue.panel().menus()) {
        const auto item = [this, menus](const char* name, void (frmEditSym::*op)()) {
            connect(menus->item(QLatin1String(name)), &QAction::triggered, this,
                    [this, op] { guarded([this, op] { (this->*op)(); }); });
        };
        item("mnuPicLoad_EL", &frmEditSym::mnuPicLoad_Click);
        item("mnuPicPaste_EL", &frmEditSym::mnuPicPaste_Click);
        item("mnuPicCopy_EL", &frmEditSym::mnuPicCopy_Click);
        item("mnuSaveAs_EL", &frmEditSym::mnuSaveAs_Click);
        item("mnuPicClear_EL", &frmEditSym::mnuPicClear_Click);
    }

    // Form_Load: the mode is fixed now.
    m_addMode = m_catalogue.state().frmSymboles.AddEl;
    // Moving through the rows belongs to edit mode; Command4_Click tests the mode as well.
    for (QToolButton* b : Command4)
        b->setEnabled(!m_addMode);
    JustifyImage(0);
    JustifyImage(1);
    if (m_addMode) {
        Label1->clear();
    } else {
        showPosition();
        // Guarded so that a failed load is reported here instead of leaving the constructor and
        // stopping the window from opening.
        guarded([this] { LoadElement(); });
    }
    PictureChanged = false;
    TextChanged = false;
    setFixedSize(sizeHint());
}

// exec returns only when the window has closed, so the window can live on the stack.
void frmEditSym::showModal(frmSymboles& catalogue) {
    frmEditSym w(catalogue);
    w.exec();
}

// Elements start at row 1 and MaxRow is one past the last of them: with MaxRow 11 and current row
// 3 the label reads "3 из 10".
void frmEditSym::showPosition() {
    Label1->setText(QString::number(ElementGrid::row(m_catalogue.MSFlexGrid1)) + QStringLiteral(" из ") +
                    QString::number(m_catalogue.state().frmSymboles.MaxRow - 1));
}

// Takes the ID from the grid's current row, so the caller sets that row first. When the catalogue
// has no such element the fields go blank and both images become null, without an error.
void frmEditSym::LoadElement() {
    QTableWidget* grid = m_catalogue.MSFlexGrid1;
    const int column = ElementGrid::column(grid);
    const int row = ElementGrid::row(grid);
    CurrentElementID = ElementGrid::text(grid, row, frmSymboles::ColId).toLongLong();
    const auto e = ElementCatalogue(m_catalogue.database()).element(CurrentElementID);
    // Both images are decoded in one call and come back in the order given, symbol first; the
    // indices used below rely on that.
    const std::vector<QImage> pictures =
        ElementGrid::pictures({{e ? e->symbol : QByteArray(), ImageFit::box(0)},
                               {e ? e->picture : QByteArray(), ImageFit::box(1)}});
    setImage(0, pictures[0]);
    Text1->setPlainText(e ? e->name : QString());
    Text2->setText(e ? e->score : QString());
    setImage(1, pictures[1]);
    ElementGrid::setCurrent(grid, row, column);
    // Filling the text boxes has just raised TextChanged through their signals, so the flags are
    // lowered last. Otherwise settleChanges would ask about an element nobody has touched.
    PictureChanged = false;
    TextChanged = false;
}

// Replaces the image and then has its rectangle worked out anew, since m_shown depends on the
// image's size. PictureChanged is left to the caller, because LoadElement and SaveElement also
// come through here without an edit by the user.
void frmEditSym::setImage(int index, const QImage& picture) {
    m_images.at(static_cast<size_t>(index)) = picture;
    QLabel* label = Image1.at(static_cast<size_t>(index));
    if (picture.isNull())
        label->clear();
    else
        label->setPixmap(QPixmap::fromImage(picture));
    JustifyImage(index);
}

// Works in twips: the image's size is converted, fitted to the box and centred, and only the
// label's rectangle goes back to pixels. The twips stay in m_shown, from which shownPixmap and
// SaveElement take the displayed size.
void frmEditSym::JustifyImage(int index) {
    const QSize box = ImageFit::box(index);
    const QImage& picture = m_images.at(static_cast<size_t>(index));
    const QSize fitted = ImageFit::fitted(ImageFit::twipsOf(picture.size()), box);
    const QRect twips(ImageFit::centred(fitted, box), fitted);
    m_shown.at(static_cast<size_t>(index)) = twips;
    Image1.at(static_cast<size_t>(index))
        ->setGeometry(QRect(ImageFit::pixelsOf(twips.topLeft()), ImageFit::pixelsOf(twips.size())));
}

// The size in m_shown has already been fitted by JustifyImage, so it is applied as it stands, not
// fitted a second time. A null image gives a null pixmap, which SaveElement passes on to the
// grid's cell.
QPixmap frmEditSym::shownPixmap(int index) const {
    const QImage& picture = m_images.at(static_cast<size_t>(index));
    if (picture.isNull())
        return {};
    return QPixmap::fromImage(
        picture.scaled(ImageFit::pixelsOf(m_shown.at(static_cast<size_t>(index)).size()),
                       Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Cancelling the file dialog, stopping the read and a failed read all leave the present image and
// PictureChanged as they were; only the failure shows a message.
void frmEditSym::OpenPicture(int index) {
    const QString file = ui::prompt().openFile(QStringLiteral("Open"), ui::BoundedImageReader::fileFilter());
    if (file.isEmpty())
        return;
    const QSize box = ImageFit::box(index);
    // The lambda may hold the file name by reference, because run hands back the finished result
    // and the name outlives the call.
    const auto read = core::OffThread::run<ElementPicture::Result>(
        [&file, box](const core::OffThread::Progress&) { return ElementPicture::fromFile(file, box); },
        core::OffThread::Stop::ByUser);
    if (read.failure == ElementPicture::Failure::Stopped)
        return;
    if (read.failure != ElementPicture::Failure::None) {
        ui::prompt().msgBox(ui::BoundedImageReader::errorMessage(read), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    setImage(index, read.picture);
    PictureChanged = true;
}

void frmEditSym::PasteImage(int index) {
    // Without a picture on the clipboard the image stays as it is.
    const ui::BoundedImageReader::Clipboard held = ui::BoundedImageReader::clipboard();
    const QSize box = ImageFit::box(index);
    // The clipboard was read above on the window's thread, where Qt requires it; only the work on
    // the copy held goes to the other thread.
    const auto read = core::OffThread::run<ElementPicture::Result>(
        [&held, box](const core::OffThread::Progress&) { return ElementPicture::fromClipboard(held, box); },
        core::OffThread::Stop::ByUser);
    if (read.failure == ElementPicture::Failure::Stopped)
        return;
    if (read.failure != ElementPicture::Failure::None) {
        ui::prompt().msgBox(ui::BoundedImageReader::errorMessage(read), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (read.picture.isNull())
        return;
    setImage(index, read.picture);
    PictureChanged = true;
    // Emptied only once the picture has been taken over, so a stopped or failed paste can be tried
    // again with the same contents.
    QGuiApplication::clipboard()->clear();
}

// Clearing comes before the test, so copying with no image here leaves the clipboard empty instead
// of keeping its earlier contents.
void frmEditSym::CopyImage(int index) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    if (!image(index).isNull())
        clipboard->setImage(image(index));
}

// Removing an image counts as an edit: the next save passes both images to the catalogue, the null
// one included.
void frmEditSym::ClearImage(int index) {
    setImage(index, QImage());
    PictureChanged = true;
}

void frmEditSym::SaveAsSym(int index) {
    if (image(index).isNull())
        return;
    const QString file =
        ui::prompt().saveFile(QStringLiteral("Save as"), QStringLiteral("Формат BMP (*.bmp)"));
    if (file.isEmpty())
        return;
    // The format is named outright, so the extension the user types does not choose it.
    // QImage::save tells of a failure only through its result.
    if (!image(index).save(file, "BMP"))
        ui::prompt().msgBox(QStringLiteral("Ошибка 75, не удалось записать файл ") + file + u'.',
                            ui::Buttons::Ok, ui::Icon::Critical);
}

// The database comes first: if it throws, the grid, MaxRow and the change flags are still as they
// were, and the user can correct the cause and save again.
void frmEditSym::SaveElement() {
    MainState& state = m_catalogue.state();
    const ElementCatalogue catalogue(m_catalogue.database());
    std::optional<ElementCatalogue::Pictures> pictures;
    // The optional stays empty when neither image was touched. One changed image is enough to send
    // both.
    if (PictureChanged) {
        // Each image as it is shown: no larger than its box.
        pictures = ElementCatalogue::Pictures{ElementPicture::stored(image(0), m_shown[0].size()),
                                              ElementPicture::stored(image(1), m_shown[1].size())};
    }
    const QString name = Text1->toPlainText();
    const QString score = Text2->text();
    if (m_addMode) {
        // A new element is added to the table chosen in the catalogue; without one the save stops
        // before anything is written.
        const auto table = m_catalogue.tableNumber();
        if (!table)
            throw core::AppError(3021, QStringLiteral("Не выбрана таблица элементов."));
        CurrentElementID = catalogue.add(*table, state.SectionKEY, state.ClubKey, name, score, pictures);
    } else if (!catalogue.save(CurrentElementID, name, score, pictures)) {
        throw core::AppError(3021, QStringLiteral("Элемент не найден: его удалили из справочника."));
    }
    // The picture is set again from the bytes just stored, so that the window and the grid cell
    // filled below show it as stored.
    if (pictures) {
        setImage(1, ElementPicture::fromStored(pictures->picture, ImageFit::box(1)));
    }

    QTableWidget* grid = m_catalogue.MSFlexGrid1;
    std::int16_t& maxRow = state.frmSymboles.MaxRow;
    if (m_addMode) {
        // MaxRow is the next free row, and elements do not use row 0. MaxRow 11 puts the new
        // element in row 11 and ends at 12; MaxRow 0 is raised to row 1 and ends at 2.
        const int row = std::max<int>(maxRow, 1);
        ElementGrid::setRows(grid, row, frmSymboles::kRows, 2000);
        ElementGrid::setCurrent(grid, row, ElementGrid::column(grid));
    }
    const int row = ElementGrid::row(grid);
    ElementGrid::setPicture(grid, row, frmSymboles::ColSymbol, shownPixmap(0));
    ElementGrid::setText(grid, row, frmSymboles::ColName, name);
    ElementGrid::setText(grid, row, frmSymboles::ColScore, score);
    ElementGrid::setPicture(grid, row, frmSymboles::ColPicture, shownPixmap(1));
    if (m_addMode) {
        // LoadElement finds an element through this column, so a new row needs its ID; an edited
        // row has it already.
        ElementGrid::setText(grid, row, frmSymboles::ColId, QString::number(CurrentElementID));
        ElementGrid::setCurrent(grid, row, frmSymboles::ColSymbol);
        maxRow = static_cast<std::int16_t>(std::max<int>(maxRow, 1) + 1);
    }
    PictureChanged = false;
    TextChanged = false;
    // A new element is on no athlete's page yet.
    if (!m_addMode)
        m_catalogue.panel().elementsChanged();
}

// Returns whether the caller may go on: yes when nothing has changed, after a save, and after
// "No", which merely lowers the flags. Any other answer returns false. An exception from
// SaveElement passes through, so the caller does not go on then either.
bool frmEditSym::settleChanges() {
    if (!PictureChanged && !TextChanged)
        return true;
    switch (ui::prompt().msgBox(QStringLiteral("Элемент изменен. Сохранить изменения?"),
                                ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    case ui::Answer::Yes:
        SaveElement();
        return true;
    case ui::Answer::No:
        PictureChanged = false;
        TextChanged = false;
        return true;
    default:
        return false;
    }
}

// After adding, the window closes, while in edit mode it stays open for more changes. The save has
// lowered the flags, so closing asks no question; if it throws, close is not reached.
void frmEditSym::Command1_Click(int index) {
    if (index == 0) {
        SaveElement();
        if (m_addMode)
            close();
    } else {
        close();
    }
}

void frmEditSym::Command4_Click(int index) {
    // Edits must be settled before the row changes, because SaveElement writes to the grid's
    // current row; moving first would put this element's texts into another one's row.
    if (m_addMode || !settleChanges())
        return;
    QTableWidget* grid = m_catalogue.MSFlexGrid1;
    const int last = m_catalogue.state().frmSymboles.MaxRow - 1;
    const int row = ElementGrid::row(grid);
    int to = row;
    switch (index) {
    case 0: // "Предыдущий"
        if (row <= 1)
            return;
        to = row - 1;
        break;
    case 1: // "Следующий"
        if (row >= last)
            return;
        to = row + 1;
        break;
    case 2: // "Первый"
        to = 1;
        break;
    case 3: // "Последний"
        to = last;
        break;
    default:
        return;
    }
    // With MaxRow 1 there are no elements and "Последний" arrives at 0, which must not become the
    // current row.
    if (to < 1)
        return;
    // LoadElement and showPosition both read the current row, so it is set before them.
    ElementGrid::setCurrent(grid, to, ElementGrid::column(grid));
    LoadElement();
    showPosition();
}

// The index must be 0 or 1, since 1 - index is taken as the other image.
void frmEditSym::selectImage(int index) {
    Shape1[static_cast<size_t>(index)]->show();
    Shape1[static_cast<size_t>(1 - index)]->hide();
}

void frmEditSym::Command2_Click(int index) {
    // Buttons 0 to 3 and 9 act on the symbol, 4 to 8 on the picture.
    const int image = (index <= 3 || index == 9) ? 0 : 1;
    selectImage(image);
    // The paired numbers do the same work on different images: 0 opens a file for the symbol, 4
    // for the picture.
    switch (index) {
    case 0:
    case 4:
        OpenPicture(image);
        break;
    case 1:
    case 5:
        PasteImage(image);
        break;
    case 2:
    case 6:
        CopyImage(image);
        break;
    case 3:
    case 7:
        ClearImage(image);
        break;
    case 8:
    case 9:
        SaveAsSym(image);
        break;
    default:
        break;
    }
}

void frmEditSym::Frame_MouseUp(int index) {
    selectImage(index);
}

// Any mouse button selects the image, and the right one also opens the menu when the panel has
// one.
void frmEditSym::Picture1_MouseUp(int index, Qt::MouseButton button) {
    selectImage(index);
    if (button != Qt::RightButton)
        return;
    frmMenuPic* menus = m_catalogue.panel().menus();
    if (!menus)
        return;
    const bool hasPicture = !image(index).isNull();
    // The actions keep their enabled state from one opening to the next, so all five are set each
    // time.
    menus->item(QStringLiteral("mnuPicLoad_EL"))->setEnabled(true);
    menus->item(QStringLiteral("mnuPicPaste_EL"))->setEnabled(clipboardHasBitmap());
    menus->item(QStringLiteral("mnuSaveAs_EL"))->setEnabled(hasPicture);
    menus->item(QStringLiteral("mnuPicClear_EL"))->setEnabled(hasPicture);
    menus->item(QStringLiteral("mnuPicCopy_EL"))->setEnabled(hasPicture);
    // Set before the menu opens, because its handlers take no argument that would tell them which
    // image was clicked.
    MenuImageIndex = index;
    menus->PopupMenu(QStringLiteral("mnuPupUp17"));
}

// A release on an image is consumed here, so it does not travel on to the group box and get
// handled twice. One on a group box only selects its image and then goes through the usual
// handling.
bool frmEditSym::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const Qt::MouseButton b = static_cast<QMouseEvent*>(event)->button();
        for (int i = 0; i < 2; ++i)
            if (watched == Picture1[static_cast<size_t>(i)] || watched == Image1[static_cast<size_t>(i)]) {
                guarded([this, i, b] { Picture1_MouseUp(i, b); });
                return true;
            }
        if (watched == Frame2)
            Frame_MouseUp(0);
        else if (watched == Frame3)
            Frame_MouseUp(1);
    }
    return QDialog::eventFilter(watched, event);
}

// The close button, Escape and close() all end up here in a QDialog, so unsaved edits are asked
// about in one place.
void frmEditSym::done(int result) {
    // Cancel keeps the window open; a failed save keeps it open too.
    bool leave = false;
    // The value stays false unless settleChanges returns, so an exception caught by guarded counts
    // as a refusal to leave.
    guarded([&] { leave = settleChanges(); });
    if (leave)
        QDialog::done(result);
}

} // namespace elements
