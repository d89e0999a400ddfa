/*
 * Shows the dialog that chooses an Excel export and leaves the answer in the shared MainState. The
 * constructor builds the controls, connects them and lets Form_Load fill them and fit the window
 * to the athlete's name. OK stores the choices with UnOK set to true, while cancelling sets UnOK
 * to false. The dialog starts no export itself; its result is what stands in the state once
 * showModal returns.
 */
#include "reports/frmUnload.h"

#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "core/WrappingButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

namespace reports {
namespace {

// The window is laid out in twips, 15 to a pixel.
QRect twips(int left, int top, int width, int height) {
    // Integer division drops any remainder: twips(120, 60, 3855, 1575) gives a box at 8, 4 that is
    // 257 by 105 pixels.
    return {left / 15, top / 15, width / 15, height / 15};
}

// Hands back the same pointer with its own type, so a control can be created, named, placed and
// stored in one expression.
template <typename W> W* named(W* widget, const QString& name, const QRect& place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

} // namespace

frmUnload::frmUnload(MainState& state, const QString& cardName, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("frmUnload"));
    setWindowTitle(QStringLiteral("Выгрузка в Excel"));
    core::FixedWindow::setFlags(this);
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setPointSizeF(8.25);
    setFont(font);
    setFixedSize(4065 / 15, 2250 / 15);

    Frame1 = named(new QGroupBox(QStringLiteral("Выбор выгрузки"), this), QStringLiteral("Frame1"),
                   twips(120, 60, 3855, 1575));
    Combo1 = named(new QComboBox(Frame1), QStringLiteral("Combo1"), twips(120, 360, 3615, 360));
    QFont listFont(font);
    listFont.setPointSizeF(9);
    Combo1->setFont(listFont);
    // Two lines of room: a long name wraps onto the second.
    Check1 = named(new core::WrappingCheckBox(QString(), Frame1), QStringLiteral("Check1"),
                   twips(120, 720, 3555, 435));
    Check1->setText(QStringLiteral("Только выбранная запись"));
    Check2 = named(new QCheckBox(QStringLiteral("Показать приказы"), Frame1), QStringLiteral("Check2"),
                   twips(120, 1200, 2295, 195));
    Check2->setVisible(false);
    Command1[0] = named(new QPushButton(QStringLiteral("ОК"), this), QStringLiteral("Command1(0)"),
                        twips(420, 1740, 1515, 375));
    Command1[1] = named(new QPushButton(QStringLiteral("Отмена"), this), QStringLiteral("Command1(1)"),
                        twips(2160, 1740, 1515, 375));
    for (QPushButton* b : Command1) {
        // No default button: Enter presses nothing.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    // Comes last because it uses all the controls, and the connections must already stand for its
    // selection to reach Combo1_Click.
    Form_Load(cardName);
}

// exec blocks until the window closes, so the window can live on the stack, and the state already
// holds the answer on return.
void frmUnload::showModal(MainState& state, const QString& cardName, QWidget* parent) {
    frmUnload window(state, cardName, parent);
    window.exec();
}

void frmUnload::Form_Load(const QString& cardName) {
    Combo1->addItems({QStringLiteral("Основные сведения"), QStringLiteral("Соревнования"),
                      QStringLiteral("Приказы"), QStringLiteral("Оплаты")});
    // Reopens on the export chosen last. An index outside the four items falls back to the first:
    // 7 gives 0.
    const int kind = m_state.RepInd >= 0 && m_state.RepInd < Combo1->count() ? m_state.RepInd : 0;
    Combo1->setCurrentIndex(kind);
    // Selecting the first item changes nothing, so the click runs here as well.
    Combo1_Click();
    // The final text must be in place before the height is measured below.
    Check1->setText(QStringLiteral("Только ") + cardName);
    // A name too long for the two lines the box has makes the window taller.
    if (const int extra = Check1->heightForWidth(Check1->width()) - Check1->height(); extra > 0) {
        // Whatever lies under the name moves down by the same amount. The box is 29 pixels high
        // (435 / 15); if the name needs 43, extra is 14, and the second box, the frame, the
        // buttons and the window all follow by 14.
        Check1->resize(Check1->width(), Check1->height() + extra);
        Check2->move(Check2->x(), Check2->y() + extra);
        Frame1->resize(Frame1->width(), Frame1->height() + extra);
        for (QPushButton* b : Command1)
            b->move(b->x(), b->y() + extra);
        // The constructor fixed the size, so growing the window means fixing it anew.
        setFixedSize(width(), height() + extra);
    }
}

// The orders box belongs to the first export alone, "Основные сведения" at index 0.
void frmUnload::Combo1_Click() {
    Check2->setVisible(Combo1->currentIndex() == 0);
}

void frmUnload::Command1_Click(int index) {
    if (index == 0) {
        // Remembered for the next opening, and only on OK; a cancelled choice is not kept.
        m_state.RepInd = static_cast<std::int16_t>(Combo1->currentIndex());
        StartUnload();
    } else {
        reject();
    }
}

// Copies the controls into the state before accept ends the modal loop, so the caller finds a
// complete set of answers.
void frmUnload::StartUnload() {
    m_state.OnlySel = Check1->isChecked();
    m_state.ShowOrders = Check2->isChecked() ? 1 : 0;
    m_state.RepType = static_cast<std::int16_t>(Combo1->currentIndex());
    m_state.UnOK = true;
    accept();
}

// Changes UnOK alone; the export kind, the scope and the orders setting keep their earlier values,
// so a caller has to look at UnOK before using them.
void frmUnload::reject() {
    // Отмена, Esc and the close box alike.
    m_state.UnOK = false;
    QDialog::reject();
}

} // namespace reports
