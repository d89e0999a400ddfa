/*
 * Shows the height and weight picture in a label and copies it from there to the clipboard. The
 * constructor loads the picture once and leads the button and the menu items to mnuCopy_Click,
 * which reads the image back from the label. A right click on the picture reaches the shared menus
 * through eventFilter.
 */
#include "diary/frmHWtable.h"

#include "core/FixedWindow.h"
#include "core/frmMenuPic.h"
#include "diary/HeightWeight.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace diary {

frmHWtable::frmHWtable(frmMenuPic* menus, QWidget* parent) : QDialog(parent), m_menus(menus) {
    setObjectName(QStringLiteral("frmHWtable"));
    setWindowTitle(QStringLiteral("Соотношение рост-вес для гимнасток"));
    QFont f(QStringLiteral("Arial Unicode MS"));
    f.setPointSizeF(8.25);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    Frame1 = new QGroupBox(QStringLiteral("Таблица соответствия"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(Frame1);
    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(HeightWeight::picture()));
    // The label is held at the pixmap's own size, so the layout can neither stretch nor crop it.
    Image1->setFixedSize(Image1->pixmap().size());
    // QLabel has no signal for a right click, so the window watches the label's events itself.
    Image1->installEventFilter(this);
    inner->addWidget(Image1, 0, Qt::AlignCenter);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Копировать в буфер"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1 = new QPushButton(QStringLiteral("Закрыть"));
    Command1->setObjectName(QStringLiteral("Command1"));
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    connect(Command2, &QPushButton::clicked, this, &frmHWtable::mnuCopy_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    QAction* copy = mnuPopUp->addAction(QStringLiteral("Копировать"));
    copy->setObjectName(QStringLiteral("mnuCopy"));
    connect(copy, &QAction::triggered, this, &frmHWtable::mnuCopy_Click);
    // The item belongs to the menus object handed in, not to this window. With this window as the
    // receiver, Qt drops the connection when the window is destroyed, so opening it again does not
    // add up copies. Without menus, or without such an item, the window's own button still copies.
    if (m_menus)
        if (QAction* item = m_menus->item(QStringLiteral("mnuCopy_HW")))
            connect(item, &QAction::triggered, this, &frmHWtable::mnuCopy_Click);
    resize(415, 508);
    core::FixedWindow::apply(this);
}

void frmHWtable::mnuCopy_Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(Image1->pixmap().toImage());
}

bool frmHWtable::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested before the cast, which is valid for mouse events only. The handled
    // release stops here; other events, and right clicks when there are no menus, go on to
    // QDialog.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && m_menus) {
        m_menus->PopupMenu(QStringLiteral("mnuPupUp18"));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmHWtable::showModal(frmMenuPic* menus, QWidget* parent) {
    frmHWtable window(menus, parent);
    window.exec();
}

} // namespace diary
