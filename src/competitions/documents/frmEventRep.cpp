/*
 * Builds a small modal dialog around one RepresentativesPanel, loads the competition's stored team
 * into it and writes the panel's values back through RequestStore. Edits raise m_changed; loading
 * and a completed save clear it. The exit button, Esc and the title bar all end in reject, which
 * asks about unsaved edits.
 */
#include "competitions/documents/frmEventRep.h"

#include "competitions/TwipPlacement.h"
#include "competitions/documents/RepresentativesPanel.h"
#include "competitions/documents/RequestStore.h"
#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace competitions {
namespace {

int px(double twips) {
    return TwipPlacement::px(twips);
}

} // namespace

frmEventRep::frmEventRep(Context context, QWidget* parent) : QDialog(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("frmEventRep"));
    setWindowTitle(QStringLiteral("Представители Команды (для Заявки на участие)"));
    core::FixedWindow::setFlags(this);
    setModal(true);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    build();
    // Loading has to follow build, because Form_Load works on the panel that build creates.
    refbooks::reportErrors([this] { Form_Load(); });
}

frmEventRep::~frmEventRep() = default;

void frmEventRep::showModal(Context context, QWidget* parent) {
    frmEventRep w(std::move(context), parent);
    w.exec();
}

void frmEventRep::build() {
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const std::array<std::pair<const char*, QStyle::StandardPixmap>, 2> buttons = {
        {{"Выход", QStyle::SP_DialogCloseButton}, {"Сохранить", QStyle::SP_DialogSaveButton}}};
    for (int i = 0; i < 2; ++i) {
        const auto& [tip, icon] = buttons[static_cast<size_t>(i)];
        auto* b = new QPushButton(style()->standardIcon(icon), QString(), this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(tip));
        // A push button inside a QDialog is auto-default unless told otherwise, and Enter in a
        // field could then press it.
        b->setAutoDefault(false);
        b->setFixedSize(px(375), px(375));
        Command1[static_cast<size_t>(i)] = b;
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this,
                [this, i] { refbooks::reportErrors([this, i] { Command1_Click(i); }); });
    }
    bar->addStretch(1);
    outer->addLayout(bar);
    Representatives = new RepresentativesPanel(m_ctx.database, QStringLiteral("Статус"), 3255, this);
    outer->addWidget(Representatives);
    outer->addStretch(1);
    // Taken after everything is in the layout: the twip size is a lower bound, and larger fonts or
    // longer texts may ask for more.
    setFixedSize(sizeHint().expandedTo(QSize(px(6420), px(3180))));
    core::FixedWindow::apply(this); // and as wide as its title
    connect(Representatives, &RepresentativesPanel::edited, this, [this] { m_changed = true; });
}

void frmEventRep::Form_Load() {
    const RequestStore store(m_ctx.database);
    // The choice lists go in before FillCard loads the stored people into the panel.
    Representatives->fillLists(store.coaches(m_ctx.state.SectionKEY), store.doctors(m_ctx.state.SectionKEY));
    FillCard();
    m_changed = false;
}

void frmEventRep::FillCard() {
    if (const auto stored = RequestStore(m_ctx.database).load(m_ctx.state.EventNumber))
        Representatives->load(*stored);
    // Loading can raise edited, so the flag is cleared last, also when no row was found.
    m_changed = false;
}

bool frmEventRep::SaveCard() {
    try {
        // On this path m_changed stays set, yet the true result lets reject close the window.
        if (!RequestStore(m_ctx.database).save(m_ctx.state.EventNumber, Representatives->values()))
            return true; // no competition to store into: nothing to report
    } catch (const db::Error& e) {
        ui::prompt().msgBox(refbooks::errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    m_changed = false;
    return true;
}

void frmEventRep::Command1_Click(int index) {
    // close on a visible QDialog calls reject, so the question about unsaved edits is asked there
    // and not here.
    if (index == 0)
        close();
    else if (index == 1)
        SaveCard();
}

// Yes closes after a SaveCard that returned true, No drops the edits, and Cancel leaves the dialog
// open with m_changed still set.
void frmEventRep::reject() {
    if (m_changed) {
        const ui::Answer a = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                 ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (a == ui::Answer::Cancel)
            return;
        if (a == ui::Answer::Yes && !SaveCard())
            return;
    }
    QDialog::reject();
}

} // namespace competitions
