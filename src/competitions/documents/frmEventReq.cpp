/*
 * Edits the application for the current competition, reading and saving its texts and team through
 * RequestStore. The type drives the subtitle: Combo4_Click applies subtitleRule and then FillName,
 * both on a user's choice and while loading. Loading therefore selects the type first and puts the
 * stored texts in after it. The outcome leaves through the main state: reject sets ExitReq, while
 * the third button clears it, copies the texts over and accepts.
 */
#include "competitions/documents/frmEventReq.h"

#include "competitions/TwipPlacement.h"
#include "competitions/documents/RepresentativesPanel.h"
#include "competitions/documents/RequestStore.h"
#include "core/ElidingLineEdit.h"
#include "core/FixedWindow.h"
#include "core/MainState.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace competitions {
namespace {

int px(double twips) {
    return TwipPlacement::px(twips);
}

QPushButton* pictureButton(int index, const QString& tip, QStyle::StandardPixmap icon, QWidget* parent) {
    auto* b = new QPushButton(parent->style()->standardIcon(icon), QString(), parent);
    b->setObjectName(QStringLiteral("Command1(%1)").arg(index));
    b->setToolTip(tip);
    // Keeps Enter in the text boxes from pressing one of the bar's buttons.
    b->setAutoDefault(false);
    b->setFixedSize(px(375), px(375));
    return b;
}

// Adding the child to the group box's layout makes the group box its parent, although the child
// was created with the dialog as parent.
QGroupBox* frame(const QString& name, const QString& caption, QWidget* child, QWidget* parent) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    auto* l = new QVBoxLayout(f);
    l->addWidget(child);
    return f;
}

} // namespace

const QString frmEventReq::kAllTypesSubtitle =
    QStringLiteral("Для типа 'Все' название в заявке подставляется из справочника типов");

frmEventReq::frmEventReq(Context context, QWidget* parent) : QDialog(parent), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("frmEventReq"));
    setWindowTitle(QStringLiteral("Заявка на участие"));
    core::FixedWindow::setFlags(this);
    setModal(true);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);
    build();
    refbooks::reportErrors([this] { Form_Load(); });
}

frmEventReq::~frmEventReq() = default;

void frmEventReq::showModal(Context context, QWidget* parent) {
    frmEventReq w(std::move(context), parent);
    w.exec();
}

void frmEventReq::build() {
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Command1[0] = pictureButton(0, QStringLiteral("Выход"), QStyle::SP_DialogCloseButton, this);
    Command1[1] = pictureButton(1, QStringLiteral("Сохранить"), QStyle::SP_DialogSaveButton, this);
    Command1[2] =
        pictureButton(2, QStringLiteral("Сформировать заявку"), QStyle::SP_FileDialogContentsView, this);
    for (QPushButton* b : Command1)
        bar->addWidget(b);
    bar->addStretch(1);
    outer->addLayout(bar);

    Text2 = new core::ElidingLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setFixedHeight(px(735) - 20);
    Frame1 = frame(QStringLiteral("Frame1"), QStringLiteral("Заявка на участие в (склонение):"), Text2, this);
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(QStringLiteral("Combo4"));
    Frame2 = frame(QStringLiteral("Frame2"), QStringLiteral("Тип выступления"), Combo4, this);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Frame3 =
        frame(QStringLiteral("Frame3"), QStringLiteral("Название типа для подзаголовка Заявки"), Text3, this);
    Representatives = new RepresentativesPanel(m_ctx.database, QStringLiteral("Роль"), 3015, this);
    Frame4 = frame(QStringLiteral("Frame4"), QStringLiteral("Представители Команды"), Representatives, this);
    for (QGroupBox* g : {Frame1, Frame2, Frame3, Frame4})
        outer->addWidget(g);
    outer->addStretch(1);
    setFixedSize(sizeHint().expandedTo(QSize(px(6750), px(6510))));
    core::FixedWindow::apply(this); // and as wide as its title

    for (int i = 0; i < 3; ++i)
        connect(Command1[static_cast<size_t>(i)], &QPushButton::clicked, this,
                [this, i] { refbooks::reportErrors([this, i] { Command1_Click(i); }); });
    // A type chosen by the user, or selected by loading: the subtitle follows it.
    connect(Combo4, &QComboBox::currentIndexChanged, this,
            [this] { refbooks::reportErrors([this] { Combo4_Click(); }); });
    // currentIndexChanged stays silent when the user picks the entry already shown. activated
    // covers that case, so picking the same type again puts its full name back over an edited
    // subtitle. Another entry runs the handler twice, with the same result.
    connect(Combo4, &QComboBox::activated, this,
            [this] { refbooks::reportErrors([this] { Combo4_Click(); }); });
    // Texts set by the code fire these signals too, which is why the loading methods clear
    // m_changed after filling the boxes.
    connect(Text2, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    connect(Text3, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    connect(Representatives, &RepresentativesPanel::edited, this, [this] { m_changed = true; });
}

void frmEventReq::Form_Load() {
    const RequestStore store(m_ctx.database);
    {
        // Clearing and refilling move the current index. With the signals blocked, Combo4_Click
        // does not run on a half-filled list; it is called once below instead.
        const QSignalBlocker quiet(Combo4);
        Combo4->clear();
        // This entry carries no id and has to stay at index 0, since subtitleRule and FillName
        // recognise it by that position.
        Combo4->addItem(RequestStore::kAllTypes);
        for (const PerformanceType& t : store.types(m_ctx.state.SectionKEY))
            Combo4->addItem(t.name, t.id);
        Combo4->setCurrentIndex(0);
    }
    Combo4_Click();
    m_ctx.state.ExitReq = false;
    FillName();
    FillRep();
    // FillCard may have put a stored subtitle over the fixed one, so the rule is applied again.
    // The flag is already clear here, so a text replaced now counts as an edit.
    subtitleRule();
}

void frmEventReq::FillRep() {
    const RequestStore store(m_ctx.database);
    Representatives->fillLists(store.coaches(m_ctx.state.SectionKEY), store.doctors(m_ctx.state.SectionKEY));
    // Cleared before FillCard as well, because that method returns early when it finds no row.
    m_changed = false;
    FillCard();
}

void frmEventReq::FillCard() {
    const auto stored = RequestStore(m_ctx.database).load(m_ctx.state.EventNumber);
    if (!stored)
        return;
    Representatives->load(*stored);
    if (stored->requestType) {
        // A stored type that is not in the section's list gives -1, and the selection then stays
        // where it was.
        const int item = Combo4->findText(*stored->requestType, Qt::MatchExactly);
        if (item >= 0)
            Combo4->setCurrentIndex(item);
    }
    // Has to follow the type: setCurrentIndex runs Combo4_Click, which writes the type's full name
    // into the subtitle. Done the other way round, the stored subtitle would be lost.
    if (stored->requestSubtitle)
        setSubtitle(*stored->requestSubtitle);
    // Without a stored application name the box starts from the competition's own name, and is
    // emptied when there is neither.
    if (stored->requestName)
        Text2->setText(*stored->requestName);
    else
        Text2->setText(stored->eventName.value_or(QString()));
    m_changed = false;
}

void frmEventReq::setSubtitle(const QString& text) {
    // Only a real change counts as an edit, as the box's own change event.
    if (Text3->text() != text)
        Text3->setText(text);
}

void frmEventReq::subtitleRule() {
    // A count of 1 means the section has no types, so the subtitle can be typed by hand even at
    // index 0. With three types the count is 4, and index 0 shows the fixed text and locks the
    // box.
    if (Combo4->count() > 1 && Combo4->currentIndex() == 0) {
        setSubtitle(kAllTypesSubtitle);
        Text3->setEnabled(false);
    } else {
        Text3->setEnabled(true);
    }
}

void frmEventReq::Combo4_Click() {
    subtitleRule();
    FillName();
    m_changed = true;
}

void frmEventReq::FillName() {
    // Index 0 has no id to look up, and -1 means nothing is selected; the subtitle is left alone
    // in both cases.
    if (Combo4->currentIndex() < 1)
        return;
    setSubtitle(RequestStore(m_ctx.database).typeFullName(Combo4->currentData().toLongLong()));
}

bool frmEventReq::SaveCard() {
    const RequestStore store(m_ctx.database);
    try {
        // The type is stored by its shown name, not by its id, which is why FillCard looks it up
        // by text.
        const RequestValues request{Text2->text(), Combo4->currentText(), Text3->text()};
        if (!store.save(m_ctx.state.EventNumber, Representatives->values(), request))
            return true; // no competition to store into: nothing to report
    } catch (const db::Error& e) {
        ui::prompt().msgBox(refbooks::errorText(e), ui::Buttons::Ok, ui::Icon::Critical);
        return false;
    }
    m_changed = false;
    return true;
}

void frmEventReq::Command1_Click(int index) {
    MainState& s = m_ctx.state;
    switch (index) {
    case 0:
        s.ExitReq = true;
        close();
        break;
    case 1:
        SaveCard();
        break;
    case 2:
        // Without a current competition nothing is saved or handed over, and the dialog stays
        // open.
        if (!RequestStore::isCurrent(s.EventNumber)) {
            s.ExitReq = true;
            return;
        }
        // A save that failed keeps the dialog open with what the user typed.
        if (m_changed && !SaveCard())
            return;
        s.ExitReq = false;
        s.ReqType = Combo4->currentText();
        s.ReqName = Text3->text();
        s.ReqEvent = Text2->text();
        m_changed = false;
        // accept does not pass through reject, so ExitReq stays false and no question about
        // changes is asked.
        accept();
        break;
    default:
        break;
    }
}

void frmEventReq::reject() {
    // Set before the question, so a cancelled close also leaves it true until the third button
    // clears it.
    m_ctx.state.ExitReq = true;
    if (m_changed) {
        const ui::Answer a = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                 ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (a == ui::Answer::Cancel)
            return;
        if (a == ui::Answer::Yes) {
            bool saved = false;
            // Esc and the title bar get here outside the buttons' reportErrors, so the save has
            // its own. saved becomes true through SaveCard's answer alone, so a save cut short
            // keeps the dialog open.
            refbooks::reportErrors([this, &saved] { saved = SaveCard(); });
            if (!saved)
                return;
        }
    }
    QDialog::reject();
}

} // namespace competitions
