/*
 * Edits a single picture in a modal dialog and stores it through ClubCard. The toolbar and the
 * right-click popup lead to the same operations, the popup by way of the thin mnu…_Click wrappers.
 * Loading, pasting and clearing each pass through showPicture(), which updates both m_picture and
 * the label, and then set m_changed. That flag decides whether saving writes anything and whether
 * closing asks first.
 */
#include "refbooks/frmClubHeader.h"

#include "core/FixedWindow.h"
#include "core/OffThread.h"
#include "core/WindowRoom.h"
#include "core/frmMenuPic.h"
#include "platform/ui/Prompt.h"
#include "refbooks/ClubPicture.h"
#include "refbooks/RefBookText.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace refbooks {
namespace {

constexpr int kTwipsPerPixel = 15;

// This window's words for a file or a paste that is no readable picture.
QString notAPicture() {
    return QStringLiteral("Ошибка 481, недопустимый формат изображения.");
}

} // namespace

frmClubHeader::frmClubHeader(db::Database& database, frmMenuPic& menus, QWidget* parent)
    : QDialog(parent), m_card(database), m_menus(menus) {
    setObjectName(QStringLiteral("frmClubHeader"));
    setWindowTitle(QStringLiteral("Логотип для заголовка документов"));
    core::FixedWindow::setFlags(this);
    setModal(true);
    // In pixels this is 957 by 303; the picture frame below comes to 933 by 237.
    core::WindowRoom::resize(this, QSize(14355 / kTwipsPerPixel, 4545 / kTwipsPerPixel));

    auto* outer = new QVBoxLayout(this);
    Picture3 = new QWidget(this);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    auto* bar = new QHBoxLayout(Picture3);
    bar->setContentsMargins(0, 0, 0, 0);
    // One toolbar button. The index is its place in Command1 and in its object name, not its
    // position on the bar: number 4 is added last and so stands rightmost. A null op marks the
    // button that closes the window.
    struct Button {
        int index;
        const char* tip;
        QStyle::StandardPixmap icon;
        void (frmClubHeader::*op)();
    };
    // Left to right: 0, 1, 2, 3, 5, 6, 4.
    for (const Button& b :
         {Button{0, "Выход", QStyle::SP_DialogCloseButton, nullptr},
          Button{1, "Сохранить", QStyle::SP_DialogSaveButton, &frmClubHeader::SaveLogo},
          Button{2, "Загрузить из файла", QStyle::SP_DialogOpenButton, &frmClubHeader::OpenPicture},
          Button{3, "Вставить из буфера", QStyle::SP_FileDialogStart, &frmClubHeader::PasteLogo},
          Button{5, "Сохранить как", QStyle::SP_DriveFDIcon, &frmClubHeader::SaveAsLogo},
          Button{6, "Копировать в буфер", QStyle::SP_FileDialogContentsView, &frmClubHeader::CopyLogo},
          Button{4, "Удалить изображение", QStyle::SP_TrashIcon, &frmClubHeader::ClearLogo}}) {
        auto* button = new QToolButton(Picture3);
        button->setObjectName(QStringLiteral("Command1(%1)").arg(b.index));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(style()->standardIcon(b.icon));
        bar->addWidget(button);
        Command1[static_cast<size_t>(b.index)] = button;
        if (b.op)
            connect(button, &QToolButton::clicked, this, b.op);
        else
            connect(button, &QToolButton::clicked, this, &QDialog::close);
    }
    bar->addStretch(1);
    outer->addWidget(Picture3);

    auto* Frame1 = new QGroupBox(QStringLiteral("Заголовок"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    Picture1 = new QFrame(Frame1);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(13995 / kTwipsPerPixel, 3555 / kTwipsPerPixel);
    // A plain child widget lets its parent's background show through. Auto-fill makes the frame
    // paint its own Window colour, which is set here to the Button colour.
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    Picture1->setPalette(pal);
    const QString tip = QStringLiteral("Для загрузки заголовка нажмите правую кнопку мыши");
    Picture1->setToolTip(tip);
    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(tip);
    frameLayout->addWidget(Picture1);
    outer->addWidget(Frame1, 1);
    // Both widgets are watched because the label shrinks to 0 by 0 when there is no picture, and
    // then only the frame can receive the right click.
    Picture1->installEventFilter(this);
    Image1->installEventFilter(this);

    // The popup host's items call this window's operations while it lives.
    QMenu* popup = m_menus.popup(QStringLiteral("mnuPopUp14"));
    auto item = [this, popup](const char* name, void (frmClubHeader::*op)()) {
        QAction* a = popup->findChild<QAction*>(QLatin1String(name));
        connect(a, &QAction::triggered, this, op);
        return a;
    };
    mnuLoad2 = item("mnuLoad2", &frmClubHeader::mnuLoad_Click);
    mnuPaste2 = item("mnuPaste2", &frmClubHeader::mnuPaste_Click);
    mnuCopy2 = item("mnuCopy2", &frmClubHeader::mnuCopy_Click);
    mnuSaveAs2 = item("mnuSaveAs2", &frmClubHeader::mnuSaveAs_Click);
    mnuClear2 = item("mnuClear2", &frmClubHeader::mnuClear_Click);

    // showPicture() does not touch m_changed, so the stored picture appears without counting as an
    // edit.
    reportErrors([this] { showPicture(ClubPicture::fromBytes(m_card.header())); });
    m_changed = false;
    core::FixedWindow::apply(this);
}

void frmClubHeader::showModal(db::Database& database, frmMenuPic& menus, QWidget* parent) {
    frmClubHeader w(database, menus, parent);
    w.exec();
}

// The label is in no layout, so it has to be sized by hand to match the picture. This must precede
// JustPicture(), which centres it by its current size.
void frmClubHeader::showPicture(const QImage& picture) {
    m_picture = picture;
    if (picture.isNull()) {
        Image1->clear();
        Image1->resize(0, 0);
    } else {
        Image1->setPixmap(QPixmap::fromImage(picture));
        Image1->resize(picture.size());
    }
    JustPicture();
}

// In the 933-pixel frame a picture 133 wide starts at (933 - 133) / 2 = 400; one 1033 wide starts
// at -50 and loses 50 pixels on each side.
void frmClubHeader::JustPicture() {
    // Centred; a picture larger than the frame gets negative offsets and is cut at the edges.
    Image1->move((Picture1->width() - Image1->width()) / 2, (Picture1->height() - Image1->height()) / 2);
}

void frmClubHeader::OpenPicture() {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), ClubPicture::openFilter());
    if (path.isEmpty())
        return;
    const auto loaded = core::OffThread::run<ClubPicture::Loaded>(
        [&path](const core::OffThread::Progress&) { return ClubPicture::loadFile(path); },
        core::OffThread::Stop::ByUser);
    // The check comes before any change, so an unreadable file leaves the present picture and the
    // flag untouched.
    if (!ClubPicture::readable(loaded, notAPicture()))
        return;
    showPicture(loaded.image);
    m_changed = true;
}

void frmClubHeader::PasteLogo() {
    // Taken on the GUI thread, where Qt requires clipboard access; only the decoding of the held
    // content is handed to the worker.
    const ui::BoundedImageReader::Clipboard held = ui::BoundedImageReader::clipboard();
    const auto pasted = core::OffThread::run<ClubPicture::Loaded>(
        [&held](const core::OffThread::Progress&) { return ClubPicture::pasted(held); },
        core::OffThread::Stop::ByUser);
    if (!ClubPicture::readable(pasted, notAPicture()) || pasted.image.isNull())
        return;
    showPicture(pasted.image);
    m_changed = true;
}

// An empty picture is a change like any other: it reaches the database only with the next save.
void frmClubHeader::ClearLogo() {
    showPicture(QImage());
    m_changed = true;
}

void frmClubHeader::CopyLogo() {
    ClubPicture::copyToClipboard(m_picture);
}

void frmClubHeader::SaveAsLogo() {
    ClubPicture::saveAsAsked(m_picture);
}

// Does nothing while the picture is unchanged. After a database error m_changed stays set, so the
// save can be tried again.
void frmClubHeader::SaveLogo() {
    if (!m_changed)
        return;
    try {
        m_card.saveHeader(ClubPicture::toBytes(m_picture));
    } catch (const db::Error& e) {
        ui::prompt().msgBox(errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    m_changed = false;
}

// Saving, clearing and copying need a picture, while pasting depends on the clipboard alone.
// Called right before the popup opens, so both states are current.
void frmClubHeader::updatePictureMenu() {
    const bool shown = !m_picture.isNull();
    mnuSaveAs2->setEnabled(shown);
    mnuClear2->setEnabled(shown);
    mnuCopy2->setEnabled(shown);
    mnuPaste2->setEnabled(ClubPicture::clipboardHasImage());
}

bool frmClubHeader::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Image1 || watched == Picture1) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        updatePictureMenu();
        m_menus.PopupMenu(QStringLiteral("mnuPopUp14"),
                          static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        // The click is used up here; passed on from the label, it could reach the frame, which is
        // watched as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The question appears only when there is an unsaved change. Any answer but Yes closes the window
// and drops the new picture.
void frmClubHeader::reject() {
    if (m_changed && ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                         ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        SaveLogo();
    QDialog::reject();
}

} // namespace refbooks
