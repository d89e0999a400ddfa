/*
 * Runs the modal club card: it loads the stored texts and logo into widgets, notes edits and
 * writes them back on request or on closing. All texts sit in one array of boxes whose indices
 * match ClubCard::Texts, so loading, saving and the Word export are plain loops over the same
 * numbers. The logo is kept apart as an image with its own changed flag, which lets a save leave
 * the stored logo alone. The constructor must create every box before it fills the card, and
 * closing goes through reject(), which may keep the window open.
 */
#include "refbooks/frmClub.h"

#include "core/ElidingLineEdit.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/OffThread.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "platform/system/Shell.h"
#include "platform/ui/Prompt.h"
#include "refbooks/ClubDocument.h"
#include "refbooks/ClubPicture.h"
#include "refbooks/RefBookText.h"
#include "refbooks/frmClubHeader.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace refbooks {
namespace {

constexpr int kTwipsPerPixel = 15;

// This window's words for a file or a paste that is no readable picture.
QString notAPicture() {
    return QStringLiteral("Ошибка 481, недопустимый формат изображения!");
}

} // namespace

frmClub::frmClub(db::Database& database, MainState& state, MainHooks& hooks, frmMenuPic& menus,
                 QWidget* parent)
    : QDialog(parent), m_db(database), m_state(state), m_hooks(hooks), m_menus(menus), m_card(database) {
    setObjectName(QStringLiteral("frmClub"));
    setWindowTitle(QStringLiteral("О Клубе"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    // Integer division turns the sizes into pixels: 8130 / 15 = 542 wide and 7260 / 15 = 484 high.
    core::WindowRoom::resize(this, QSize(8130 / kTwipsPerPixel, 7260 / kTwipsPerPixel));

    auto* outer = new QVBoxLayout(this);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* bar = new QHBoxLayout(Picture1);
    bar->setContentsMargins(0, 0, 0, 0);
    const std::array<QString, 4> tips = {QStringLiteral("Выход"), QStringLiteral("Сохранить"),
                                         QStringLiteral("О Клубе в Word"),
                                         QStringLiteral("Логотип для заголовка документов")};
    const std::array<QStyle::StandardPixmap, 4> icons = {
        QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogContentsView,
        QStyle::SP_DirIcon};
    // The tips, the icons and Command1 share one index, so a new button needs an entry in all
    // three arrays and its own connect below.
    for (size_t i = 0; i < Command1.size(); ++i) {
        Command1[i] = new QToolButton(Picture1);
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setToolTip(tips[i]);
        Command1[i]->setIcon(style()->standardIcon(icons[i]));
        bar->addWidget(Command1[i]);
    }
    bar->addStretch(1);
    outer->addWidget(Picture1);
    // close() sends a close event, which QDialog passes to reject(); the button therefore asks
    // about unsaved edits just as the title bar's cross and Escape do.
    connect(Command1[0], &QToolButton::clicked, this, &QDialog::close);
    connect(Command1[1], &QToolButton::clicked, this, [this] { SaveCard(); });
    connect(Command1[2], &QToolButton::clicked, this, &frmClub::ToWord);
    connect(Command1[3], &QToolButton::clicked, this,
            [this] { frmClubHeader::showModal(m_db, m_menus, this); });

    // Names beside the logo.
    auto* top = new QHBoxLayout;
    auto* Frame3 = new QGroupBox(QStringLiteral("Логотип"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* logoLayout = new QVBoxLayout(Frame3);
    Image2 = new QLabel(Frame3);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setFixedSize(ClubPicture::kLogoBox);
    Image2->setFrameShape(QFrame::Box);
    // The label stretches its pixmap to the fixed box without keeping proportions; m_logo still
    // holds the unstretched picture for saving and copying.
    Image2->setScaledContents(true);
    Image2->setToolTip(QStringLiteral("Для загрузки логотипа нажмите правую кнопку мыши"));
    Image2->installEventFilter(this);
    logoLayout->addWidget(Image2);
    top->addWidget(Frame3);

    auto* names = new QVBoxLayout;
    auto* frame0 = new QGroupBox(QStringLiteral("Полное название (в заголовок приказов)"), this);
    frame0->setObjectName(QStringLiteral("Frame1(0)"));
    m_fullName = new QTextEdit(frame0);
    // Formatted text pasted here arrives as plain text, which is also all that boxText() reads
    // back.
    m_fullName->setAcceptRichText(false);
    m_fullName->setFixedHeight(48);
    (new QVBoxLayout(frame0))->addWidget(m_fullName);
    Text1[0] = m_fullName;
    auto* frame1 = new QGroupBox(QStringLiteral("Сокращенное название (в заголовок формы)"), this);
    frame1->setObjectName(QStringLiteral("Frame1(1)"));
    auto* shortName = new core::ElidingLineEdit(frame1);
    shortName->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(frame1))->addWidget(shortName);
    Text1[1] = shortName;
    names->addWidget(frame0);
    names->addWidget(frame1);
    top->addLayout(names, 1);
    outer->addLayout(top);

    auto* contacts = new QGroupBox(QStringLiteral("Контактная информация"), this);
    contacts->setObjectName(QStringLiteral("Frame1(2)"));
    auto* form = new QFormLayout(contacts);
    // Ties a caption to its box. The two numbers are independent: the first row puts Label1(5)
    // beside Text1(8). With boxes 0, 1 and 7 made separately, the rows fill indices 0 to 9 without
    // a gap, which the loops over Text1 rely on.
    struct Row {
        int label;
        const char* text;
        int box;
    };
    for (const Row& r : {Row{5, "Город:", 8}, Row{0, "Юридический адрес:", 2},
                         Row{1, "Фактический адрес:", 3}, Row{2, "Контактный Телефон:", 4},
                         Row{3, "Emai:", 5}, Row{4, "Сайт:", 6}, Row{6, "Ген. директор:", 9}}) {
        auto* label = new QLabel(QString::fromUtf8(r.text), contacts);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(r.label));
        auto* box = new core::ElidingLineEdit(contacts);
        Text1[static_cast<size_t>(r.box)] = box;
        form->addRow(label, box);
    }
    outer->addWidget(contacts);
    // The site reads as a link; it is opened by a double click, never by the click that edits it.
    auto* site = static_cast<QLineEdit*>(Text1[6]);
    site->setStyleSheet(QStringLiteral("color: #000080; text-decoration: underline;"));
    site->installEventFilter(this);

    auto* Frame2 = new QGroupBox(QStringLiteral("О Клубе"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    m_note = new QPlainTextEdit(Frame2);
    m_note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(Frame2))->addWidget(m_note);
    Text1[7] = m_note;
    outer->addWidget(Frame2, 1);

    // Runs once every entry of Text1 is set, since it dereferences each of them. The three kinds
    // of box have no common textChanged signal, so each kind is connected through its own class.
    for (size_t i = 0; i < Text1.size(); ++i) {
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        // Text set while FillCard() runs is not an edit by the user, so m_filling mutes the mark.
        auto mark = [this] {
            if (!m_filling)
                m_changed = true;
        };
        if (auto* line = qobject_cast<QLineEdit*>(Text1[i]))
            connect(line, &QLineEdit::textChanged, this, mark);
        else if (auto* rich = qobject_cast<QTextEdit*>(Text1[i]))
            connect(rich, &QTextEdit::textChanged, this, mark);
        else
            connect(static_cast<QPlainTextEdit*>(Text1[i]), &QPlainTextEdit::textChanged, this, mark);
    }

    // The popup host's items call this window's operations while it lives.
    QMenu* popup = m_menus.popup(QStringLiteral("mnuPopUp13"));
    // Finds a popup action by object name and binds it to a method. The name must exist in the
    // popup, because updateLogoMenu() uses the stored pointers without a null check. Having this
    // window as the connection's context makes Qt drop the link when the window is destroyed,
    // while the action lives on in the popup.
    auto item = [this, popup](const char* name, void (frmClub::*op)()) {
        QAction* a = popup->findChild<QAction*>(QLatin1String(name));
        connect(a, &QAction::triggered, this, op);
        return a;
    };
    mnuLoad = item("mnuLoad", &frmClub::mnuLoad_Click);
    mnuPaste = item("mnuPaste", &frmClub::mnuPaste_Click);
    mnuCopy = item("mnuCopy", &frmClub::mnuCopy_Click);
    mnuSaveAs = item("mnuSaveAs", &frmClub::mnuSaveAs_Click);
    mnuClear1 = item("mnuClear1", &frmClub::mnuClear_Click);

    // Filling comes after all boxes and connections exist, and the caption after the filling
    // because it is read from the boxes.
    reportErrors([this] { FillCard(); });
    MyCaption();
}

void frmClub::showModal(db::Database& database, MainState& state, MainHooks& hooks, frmMenuPic& menus,
                        QWidget* parent) {
    frmClub w(database, state, hooks, menus, parent);
    w.exec();
}

// Tests for the two other box types first; whatever remains must be a QPlainTextEdit, as the final
// cast is unchecked. An index outside the array makes at() throw.
QString frmClub::boxText(int box) const {
    QWidget* w = Text1.at(static_cast<size_t>(box));
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* rich = qobject_cast<QTextEdit*>(w))
        return rich->toPlainText();
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

void frmClub::setBoxText(int box, const QString& text) {
    QWidget* w = Text1.at(static_cast<size_t>(box));
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(text);
        // Replacing the plain text does not ensure centred paragraphs, so the alignment is merged
        // into every block after each change of text.
        QTextCursor all(rich->document());
        all.select(QTextCursor::Document);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        all.mergeBlockFormat(centred);
    } else {
        static_cast<QPlainTextEdit*>(w)->setPlainText(text);
    }
}

// Keeps m_logo and the label in step. It leaves the change flags alone, so that FillCard() can
// show the stored logo without marking it as edited; the menu operations set the flags themselves.
void frmClub::showLogo(const QImage& picture) {
    m_logo = picture;
    Image2->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

// Without a stored club the boxes and the logo keep what they hold. Either way the card then
// counts as unchanged.
void frmClub::FillCard() {
    m_filling = true;
    const auto club = m_card.load();
    if (club) {
        for (int i = 0; i < ClubCard::kTexts; ++i)
            setBoxText(i, club->texts[static_cast<size_t>(i)]);
        showLogo(ClubPicture::fromBytes(club->logo));
    }
    m_filling = false;
    m_changed = false;
}

// The short name is preferred, and the full name stands in only when the short one is empty.
void frmClub::MyCaption() {
    const QString shortName = boxText(1);
    setWindowTitle(QStringLiteral("О Клубе ") + (shortName.isEmpty() ? boxText(0) : shortName));
}

// Returns true only when the card was stored; queryClose() relies on this to decide whether the
// window may close. The texts are checked before anything is altered, so a refusal leaves the
// boxes as typed.
bool frmClub::SaveCard() {
    ClubCard::Texts texts;
    for (int i = 0; i < ClubCard::kTexts; ++i)
        texts[static_cast<size_t>(i)] = boxText(i);
    if (const auto refusal = ClubCard::refusal(texts)) {
        ui::prompt().msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // The boxes show exactly what is stored.
    for (int i = 0; i < ClubCard::kTexts; ++i) {
        // Writing the normalised text back can fire textChanged and set m_changed. A successful
        // save clears the flag below; after a database error it stays set, so closing asks again.
        texts[static_cast<size_t>(i)] = ClubCard::normalised(texts[static_cast<size_t>(i)]);
        setBoxText(i, texts[static_cast<size_t>(i)]);
    }
    try {
        // An empty optional means the logo was not touched. A cleared logo is different:
        // m_logoChanged is set, so the bytes made from the null image are passed on.
        m_card.save(texts,
                    m_logoChanged ? std::optional<QByteArray>(ClubPicture::toBytes(m_logo)) : std::nullopt);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    // The flags are reset only after the save has succeeded, and the main window is told last,
    // when the new name is already stored.
    m_logoChanged = false;
    m_changed = false;
    MyCaption();
    m_hooks.SetClubName();
    return true;
}

// Called just before each popup, because the clipboard can change in other programs while the
// window is open. The load item is left out, as it depends on neither the logo nor the clipboard.
void frmClub::updateLogoMenu() {
    mnuPaste->setEnabled(ClubPicture::clipboardHasImage());
    const bool shown = !m_logo.isNull();
    mnuSaveAs->setEnabled(shown);
    mnuClear1->setEnabled(shown);
    mnuCopy->setEnabled(shown);
}

void frmClub::mnuLoad_Click() {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), ClubPicture::openFilter());
    if (path.isEmpty())
        return;
    const auto loaded = core::OffThread::run<ClubPicture::Loaded>(
        [&path](const core::OffThread::Progress&) { return ClubPicture::loadFile(path); },
        core::OffThread::Stop::ByUser);
    // A load the user stopped leaves the logo as it was.
    if (loaded.stopped)
        return;
    showLogo(QImage());
    // Unreadable, the box stays empty, yet the stored logo is kept unless another logo action follows.
    if (!ClubPicture::readable(loaded, notAPicture()))
        return;
    // Only a picture from a file goes through fitLogo(), with the palette's Base colour passed
    // along; a pasted one is shown as it comes.
    showLogo(ClubPicture::fitLogo(loaded.image, palette().color(QPalette::Base)));
    m_changed = true;
    m_logoChanged = true;
}

void frmClub::mnuPaste_Click() {
    // Qt allows the clipboard to be used only from the GUI thread, so its content is taken here
    // and the worker gets just the captured copy.
    const ui::BoundedImageReader::Clipboard held = ui::BoundedImageReader::clipboard();
    const auto pasted = core::OffThread::run<ClubPicture::Loaded>(
        [&held](const core::OffThread::Progress&) { return ClubPicture::pasted(held); },
        core::OffThread::Stop::ByUser);
    // The null test covers a result that passes readable() but carries no image; in both cases the
    // current logo and the flags stay as they were.
    if (!ClubPicture::readable(pasted, notAPicture()) || pasted.image.isNull())
        return;
    showLogo(pasted.image);
    m_changed = true;
    m_logoChanged = true;
}

void frmClub::mnuCopy_Click() {
    ClubPicture::copyToClipboard(m_logo);
}

void frmClub::mnuSaveAs_Click() {
    ClubPicture::saveAsAsked(m_logo);
}

// Both flags are needed: m_changed makes closing ask, and m_logoChanged makes the next save
// replace the stored logo with the empty one.
void frmClub::mnuClear_Click() {
    showLogo(QImage());
    m_changed = true;
    m_logoChanged = true;
}

// An address that siteUrl() turns into an invalid URL is ignored without a message.
void frmClub::OpenSite() {
    const QUrl url = ClubCard::siteUrl(boxText(6));
    if (url.isValid())
        sys::OpenWithShell(url.toString());
}

void frmClub::ToWord() {
    // The card as it stands on screen, saved or not.
    ClubDocument::Inputs in;
    in.logo = m_logo;
    for (int i = 0; i < ClubCard::kTexts; ++i)
        in.texts[static_cast<size_t>(i)] = boxText(i);
    ClubDocument::make(in);
}

bool frmClub::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // The items must be brought up to date before the popup opens. Returning true then ends
        // the handling of this click.
        updateLogoMenu();
        m_menus.PopupMenu(QStringLiteral("mnuPopUp13"),
                          static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    if (watched == Text1[6] && event->type() == QEvent::MouseButtonDblClick) {
        OpenSite();
        // Returning false lets the line edit handle the double click too, so it still selects the
        // word under the cursor.
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Tells whether the window may close. Unchanged data and any answer but Yes let it go, the latter
// dropping the edits.
bool frmClub::queryClose() {
    if (!m_changed)
        return true;
    if (ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"), ui::Buttons::YesNo,
                            ui::Icon::Question) != ui::Answer::Yes)
        return true;
    // A refused save keeps the window open, so the edits are not lost.
    return SaveCard();
}

// Escape and close() both arrive here. Not calling the base class keeps the dialog visible, and
// QDialog then ignores the close event.
void frmClub::reject() {
    if (queryClose())
        QDialog::reject();
}

} // namespace refbooks
