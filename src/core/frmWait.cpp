#include "core/frmWait.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The bar counts in thousandths, so that fractional values show too.
constexpr int kScale = 1000;
} // namespace

frmWait::frmWait(QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmWait"));
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setCursor(Qt::WaitCursor);
    setFixedSize(334, 80); // 5010 x 1200 twips

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setFrameShadow(QFrame::Raised);

    Label1 = new QLabel(QStringLiteral("Пожалуйста, подождите..."), Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setPointSizeF(12);
    font.setBold(true);
    Label1->setFont(font);
    QPalette palette = Label1->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0xC0));
    Label1->setPalette(palette);
    Label1->setCursor(Qt::WaitCursor);

    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100 * kScale);
    ProgressBar1->setValue(0);

    cmdStop = new QPushButton(QStringLiteral("Остановить"), Frame1);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    cmdStop->setCursor(Qt::ArrowCursor);
    cmdStop->hide();
    connect(cmdStop, &QPushButton::clicked, this, [this] {
        cmdStop->setEnabled(false);
        if (const auto stop = std::exchange(m_stop, nullptr))
            stop();
    });

    auto* inner = new QVBoxLayout(Frame1);
    inner->addWidget(Label1, 1);
    inner->addWidget(ProgressBar1);
    inner->addWidget(cmdStop, 0, Qt::AlignHCenter);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1);

    // Centred on the owner, or on the screen when there is none.
    const QWidget* over = parentWidget();
    const QRect area =
        over ? over->frameGeometry() : (screen() ? screen()->availableGeometry() : QRect(0, 0, 800, 600));
    move(area.center() - QPoint(width() / 2, height() / 2));
}

void frmWait::setStop(std::function<void()> stop) {
    m_stop = std::move(stop);
    cmdStop->show();
    cmdStop->setEnabled(true);
    // Room for the button under the bar, the box growing downwards.
    setFixedSize(334, 80 + cmdStop->sizeHint().height() + 6);
}

void frmWait::reject() {
    // The box has no close button: Esc stops a wait that can be stopped,
    // and does nothing to one that cannot.
    if (cmdStop->isVisible() && cmdStop->isEnabled())
        cmdStop->click();
}

void frmWait::setMax(double max) {
    m_max = max;
    const int scaled = static_cast<int>(std::lround(std::clamp(max, 0.0, 2.0e6) * kScale));
    ProgressBar1->setRange(0, scaled);
    setValue(m_value);
}

void frmWait::setValue(double value) {
    m_value = value;
    const int top = ProgressBar1->maximum();
    const int scaled =
        static_cast<int>(std::lround(std::clamp(value * kScale, 0.0, static_cast<double>(top))));
    // A job sets the bar once a row: it is moved only where what it shows
    // moves by a percent (or empties or fills), and painted once then, not
    // at each pixel it grows, which took a tenth of a long document's time.
    const auto percent = [top](int v) { return top > 0 ? static_cast<int>(100LL * v / top) : 0; };
    const int shown = percent(scaled);
    if (shown == percent(ProgressBar1->value()) && scaled != 0 && scaled != top)
        return;
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(scaled);
    ProgressBar1->setUpdatesEnabled(true);
    // The job lets no window events through, so the bar is painted at once,
    // some twenty times a second at most (a paint costs about a millisecond)
    // and whenever it empties or fills.
    constexpr qint64 kPaintEvery = 50; // ms
    if (shown != m_shown && isVisible() &&
        (!m_painted.isValid() || m_painted.elapsed() >= kPaintEvery || scaled == 0 || scaled == top)) {
        m_shown = shown;
        ProgressBar1->repaint();
        m_painted.start();
    }
}
