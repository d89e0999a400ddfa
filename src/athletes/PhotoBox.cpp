/*
 * Keeps the athlete's photo as one QImage and shows it in Image2, or the silhouette in Image4 when
 * there is none. Every new picture goes through showPicture, which switches the two labels. Load,
 * paste and clear call changed first, so that the card counts as edited; showStored does not,
 * since it only shows what is already saved. Loading and pasting decode through core::OffThread
 * and touch the photo only after a successful result. On a card save storedBitmap renders the
 * photo for the database.
 */
#include "athletes/PhotoBox.h"

#include "athletes/PhotoFit.h"
#include "athletes/PhotoReader.h"
#include "core/MainState.h"
#include "core/OffThread.h"
#include "core/StoredPictures.h"
#include "platform/ui/Prompt.h"

#include <QBuffer>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace athletes {
namespace {

const char* const kTip = "Для загрузки фото нажмите правую кнопку мыши";

// Drawn in code on a transparent 48 x 48 ground: an ellipse for the head and a closed curve for
// the shoulders. Image4 scales it up to its own size.
QPixmap silhouette() {
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(160, 160, 160));
    g.drawEllipse(QRectF(15, 6, 18, 20));
    QPainterPath body;
    body.moveTo(6, 48);
    body.cubicTo(6, 32, 14, 28, 24, 28);
    body.cubicTo(34, 28, 42, 32, 42, 48);
    body.closeSubpath();
    g.drawPath(body);
    return p;
}

// mimeData can return null, so the pointer is tested before it is asked for an image.
bool clipboardHasBitmap() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasImage();
}

} // namespace

// The state is held by reference and has to outlive the box. listHasRows may be an empty function;
// the popup then does not open.
PhotoBox::PhotoBox(MainState& state, std::function<bool()> listHasRows, QWidget* parent)
    : QWidget(parent), m_state(state), m_listHasRows(std::move(listHasRows)) {
    setObjectName(QStringLiteral("PhotoBox"));
    Picture4 = new QFrame(this);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    Picture4->setFixedSize(PhotoFit::pixels(PhotoFit::kFrameWidth), PhotoFit::pixels(PhotoFit::kFrameHeight));
    Image2 = new QLabel(Picture4);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setScaledContents(true);
    Image2->setToolTip(QString::fromUtf8(kTip));
    // With no picture yet, box gives 1320 x 1455 twips, which is 88 x 97 pixels at 15 twips each.
    Image2->setGeometry(PhotoFit::pixels(PhotoFit::box({})));
    Image4 = new QLabel(Picture4);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setScaledContents(true);
    Image4->setToolTip(QString::fromUtf8(kTip));
    Image4->setPixmap(silhouette());
    Image4->setGeometry(PhotoFit::pixels(QRectF(30, 0, 1260, 1440)));
    Image2->hide();
    // The labels' mouse releases reach eventFilter only through these two calls; without them the
    // popup would not open.
    Image2->installEventFilter(this);
    Image4->installEventFilter(this);

    // The index ties tips, marks, Command1 and the connections below together: 0 loads, 1 pastes,
    // 2 copies, 3 clears. Reordering one means reordering them all.
    const char* const tips[4] = {"Загрузить фото из файла", "Вставить фото из буфера",
                                 "Копировать фото в буфер", "Очистить фото"};
    const char* const marks[4] = {"...", "V", "C", "X"};
    auto* buttons = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        Command1[i] = new QPushButton(QString::fromLatin1(marks[i]));
        Command1[i]->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        Command1[i]->setToolTip(QString::fromUtf8(tips[i]));
        Command1[i]->setFixedWidth(28);
        buttons->addWidget(Command1[i]);
    }
    buttons->addStretch(1);
    connect(Command1[0], &QPushButton::clicked, this, &PhotoBox::mnuPicLoad_Click);
    connect(Command1[1], &QPushButton::clicked, this, &PhotoBox::mnuPicPaste_Click);
    connect(Command1[2], &QPushButton::clicked, this, &PhotoBox::mnuPicCopy_Click);
    connect(Command1[3], &QPushButton::clicked, this, &PhotoBox::mnuPicClear_Click);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Picture4);
    layout->addLayout(buttons);

    mnuPopup5 = new QMenu(this);
    mnuPopup5->setObjectName(QStringLiteral("mnuPopup5"));
    const auto item = [this](const char* name, const char* caption, void (PhotoBox::*slot)()) {
        QAction* a = mnuPopup5->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mnuPicLoad = item("mnuPicLoad", "Загрузить фото из файла", &PhotoBox::mnuPicLoad_Click);
    mnuPicPaste = item("mnuPicPaste", "Вставить фото из буфера", &PhotoBox::mnuPicPaste_Click);
    mnuPicCopy = item("mnuPicCopy", "Копировать фото в буфер", &PhotoBox::mnuPicCopy_Click);
    mnuSavePhotoAs = item("mnuSavePhotoAs", "Сохранить фото как", &PhotoBox::mnuSavePhotoAs_Click);
    mnuPopup5->addSeparator();
    mnuPicClear = item("mnuPicClear", "Очистить фото", &PhotoBox::mnuPicClear_Click);
}

// A null image means no photo. PicResize comes last because it measures m_picture, which has to be
// the new one by then.
void PhotoBox::showPicture(const QImage& picture) {
    m_picture = picture;
    if (m_picture.isNull()) {
        Image2->clear();
        Image2->hide();
        Image4->show();
        return;
    }
    Image2->setPixmap(QPixmap::fromImage(m_picture));
    Image4->hide();
    Image2->show();
    PicResize();
}

// PhotoReader::fromStored gives a null image for empty or unreadable bytes, and showPicture then
// brings up the placeholder.
void PhotoBox::showStored(const QByteArray& bytes) {
    showPicture(core::StoredPictures::decode({bytes, PhotoReader::fromStored}));
}

void PhotoBox::PicResize() {
    if (m_picture.isNull())
        return;
    Image2->setGeometry(PhotoFit::pixels(PhotoFit::box(m_picture.size())));
}

// Two flags with different readers: CardChanged makes AskSaveCard ask about saving, PhotoChanged
// makes SaveCard include the photo.
void PhotoBox::changed() {
    m_state.CardChanged = true;
    PhotoChanged = true;
}

void PhotoBox::OpenPicture() {
    const QString file = ui::prompt().openFile(QStringLiteral("Open"), ui::BoundedImageReader::fileFilter());
    if (file.isEmpty())
        return;
    const auto read = core::OffThread::run<PhotoReader::Result>(
        [&file](const core::OffThread::Progress&) { return PhotoReader::read(file); },
        core::OffThread::Stop::ByUser);
    // A read the user stopped ends quietly, without the message that other failures get.
    if (read.failure == PhotoReader::Failure::Stopped)
        return;
    if (read.failure != PhotoReader::Failure::None) {
        ui::prompt().msgBox(ui::BoundedImageReader::errorMessage(read), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    // Reached only with a good picture, so a cancelled or failed load leaves both the old photo
    // and the flags as they were.
    changed();
    showPicture(read.picture);
}

void PhotoBox::mnuPicPaste_Click() {
    // The button pastes without asking the clipboard first; without a
    // picture there nothing changes.
    const ui::BoundedImageReader::Clipboard held = ui::BoundedImageReader::clipboard();
    // The clipboard has been read before this call; only the decoding of what it held goes to
    // OffThread.
    const auto read = core::OffThread::run<PhotoReader::Result>(
        [&held](const core::OffThread::Progress&) { return PhotoReader::fromClipboard(held); },
        core::OffThread::Stop::ByUser);
    if (read.failure == PhotoReader::Failure::Stopped)
        return;
    if (read.failure != PhotoReader::Failure::None) {
        ui::prompt().msgBox(ui::BoundedImageReader::errorMessage(read), ui::Buttons::Ok, ui::Icon::Critical);
        return;
    }
    if (read.picture.isNull())
        return;
    changed();
    showPicture(read.picture);
}

void PhotoBox::mnuPicCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared before the photo is tested, so copying with no photo shown leaves the clipboard
    // empty.
    clipboard->clear();
    if (!m_picture.isNull())
        clipboard->setImage(m_picture);
}

void PhotoBox::mnuSavePhotoAs_Click() {
    if (m_picture.isNull())
        return;
    // The file is a bitmap whatever its name; a name typed bare is given
    // the extension that lets other programs open it.
    const QString file = ui::prompt().saveFile(
        QStringLiteral("Save as"), QStringLiteral("Формат BMP (*.bmp)"), {}, QStringLiteral("bmp"));
    if (file.isEmpty())
        return;
    // Writes the picture as it is held, not the redrawn one of storedBitmap. The format is named,
    // so the file's extension has no say in it.
    if (!m_picture.save(file, "BMP"))
        ui::prompt().msgBox(QStringLiteral("Ошибка 75, не удалось записать файл ") + file + u'.',
                            ui::Buttons::Ok, ui::Icon::Critical);
}

void PhotoBox::mnuPicClear_Click() {
    // The flags are raised even if no photo was shown. SaveCard then finds no bitmap and passes
    // empty bytes on.
    changed();
    showPicture({});
}

std::optional<QByteArray> PhotoBox::storedBitmap() {
    if (m_picture.isNull())
        return std::nullopt;
    const QRectF box = PhotoFit::box(m_picture.size());
    // Taken from the box before it is rounded to pixels. An 800 x 600 photo gives W1 = 1335 and H1
    // = 1001 (from 1001.25), and a canvas of 89 x 67 pixels.
    m_state.W1 = static_cast<std::int32_t>(std::lround(box.width()));
    m_state.H1 = static_cast<std::int32_t>(std::lround(box.height()));
    const QRect shown = PhotoFit::pixels(box);
    QImage canvas(shown.size(), QImage::Format_RGB32);
    // A new QImage has undefined contents, and RGB32 keeps no transparency: white is what shows
    // through the transparent parts of a photo.
    canvas.fill(Qt::white);
    {
        // The braces end the painter before the canvas is saved below.
        QPainter g(&canvas);
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        // Stretching to the whole canvas keeps the proportions, because the canvas was sized from
        // the fitted box.
        g.drawImage(canvas.rect(), m_picture);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    canvas.save(&buffer, "BMP");
    return bytes;
}

// Pasting depends on the clipboard and saving on the photo held, while copying and clearing go by
// which label was clicked. Evaluated anew for each opening, as the clipboard may change in
// between.
QMenu* PhotoBox::preparePopup(bool overPhoto) {
    const bool bitmap = clipboardHasBitmap();
    mnuPicLoad->setEnabled(true);
    mnuPicPaste->setEnabled(bitmap);
    mnuSavePhotoAs->setEnabled(hasPhoto());
    mnuPicCopy->setEnabled(overPhoto);
    mnuPicClear->setEnabled(overPhoto);
    return mnuPopup5;
}

bool PhotoBox::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Image2 || watched == Image4) && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The function is tested before it is called. If it is empty or reports no rows, the event
        // takes its usual way to the base class; otherwise it is consumed once the menu closes.
        if (mouse->button() == Qt::RightButton && m_listHasRows && m_listHasRows()) {
            preparePopup(watched == Image2)->exec(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace athletes
