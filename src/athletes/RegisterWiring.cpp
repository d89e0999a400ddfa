/*
 * Connects the controls of the list and the card to the register's parts, and filters the events
 * for which no signal is used. Handlers mostly run through the register's guarded call, and the
 * list's selection and tick signals are dropped while RegisterList is busy. Edits in the card do
 * no more than raise CardChanged in the shared state, which the save questions later rely on. The
 * event filter watches the mouse on the list, the focus and keys of the search box, and Enter in
 * the card's fields, and passes each event on.
 */
#include "athletes/RegisterWiring.h"

#include "athletes/AthleteCardPanel.h"
#include "athletes/AthleteListPanel.h"
#include "athletes/AthleteRegister.h"
#include "athletes/CardActions.h"
#include "athletes/RegisterCard.h"
#include "athletes/RegisterFilters.h"
#include "athletes/RegisterList.h"
#include "core/MainState.h"
#include "platform/ui/KeyReleaseGate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace athletes {

RegisterWiring::RegisterWiring(AthleteRegister& reg) : QObject(&reg), r(reg) {}

void RegisterWiring::connectList() {
    AthleteListPanel* list = r.listPanel();
    QTreeWidget* lv = list->ListView1;
    connect(lv, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!r.list().busy())
            r.guarded([this] { r.list().ListView1_ItemClick(); });
    });
    // This signal also reports changes of text, colour and bold type, so the name column and a
    // tick differing from the stored one are both required before it counts as the user's tick.
    connect(lv, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!r.list().busy() && column == AthleteListPanel::ColName && RegisterList::tickChanged(row))
            r.guarded([this, row] { r.list().ListView1_ItemCheck(row); });
    });
    // Mouse events of an item view reach its viewport and not the tree itself, so the filter has
    // to sit there.
    lv->viewport()->installEventFilter(this);
    // This signal also fires when code sets the index, so code that changes the status quietly
    // must block it. The clicked and activated signals used below come from the user alone.
    connect(list->Combo9, &QComboBox::currentIndexChanged, this,
            [this] { r.guarded([this] { r.list().Combo9_Click(); }); });
    connect(list->Check9, &QCheckBox::clicked, this,
            [this] { r.guarded([this] { r.list().Check9_Click(); }); });
    connect(list->Combo13, &QComboBox::activated, this,
            [this] { r.guarded([this] { r.list().Combo13_Click(); }); });
    connect(list->Command13, &QPushButton::clicked, this,
            [this] { r.guarded([this] { r.list().Command13_Click(); }); });
    connect(list->Command11[0], &QPushButton::clicked, this,
            [this] { r.guarded([this] { r.filters().OpenFilter(); }); });
    connect(list->Command11[1], &QPushButton::clicked, this,
            [this] { r.guarded([this] { r.filters().ResetFilter(); }); });
    list->Text3->installEventFilter(this);
    // Enter in the search box acts on its release: only on one whose press came there.
    ui::KeyReleaseGate::install(list->Text3);
}

void RegisterWiring::connectCard() {
    AthleteCardPanel* card = r.cardPanel();
    MainState& state = r.state();
    // Holds the state by reference, so the state must live as long as these connections.
    const auto changed = [&state] { state.CardChanged = true; };
    // The boxes are of two unrelated classes, each with its own textChanged signal, hence the
    // casts. The signal also fires for text set by code, so loading a card raises the flag as
    // well.
    for (QWidget* w : card->textBoxes()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, changed);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            connect(p, &QPlainTextEdit::textChanged, this, changed);
        w->installEventFilter(this);
    }
    connect(card->Combo1[3], &QComboBox::editTextChanged, this, changed);
    connect(card->DTPicker1, &QDateEdit::dateChanged, this, changed);
    connect(card->DTPicker6, &QDateEdit::dateChanged, this, changed);
    // A document's date matters only while its number is filled in.
    connect(card->DTPicker3, &QDateEdit::dateChanged, this, [card, &state] {
        if (!card->Text4[11]->text().isEmpty())
            state.CardChanged = true;
    });
    connect(card->DTPicker4, &QDateEdit::dateChanged, this, [card, &state] {
        if (!card->Text4[12]->text().isEmpty())
            state.CardChanged = true;
    });
    // Needed for Enter to move on from the date field; the combo boxes below are also watched for
    // the focus.
    card->DTPicker1->installEventFilter(this);
    for (int i = 0; i < 5; ++i) {
        QComboBox* c = card->Combo1[static_cast<size_t>(i)];
        c->installEventFilter(this);
        connect(c, &QComboBox::activated, this,
                [this, i] { r.guarded([this, i] { r.card().Combo1_Click(i); }); });
    }
    for (int i = 0; i < 2; ++i)
        connect(card->Check1[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { r.card().Check1_Click(i); });
}

// The actions object is fetched once and its pointer kept in the handlers, so it must exist before
// this call and outlive the buttons' connections.
void RegisterWiring::connectCardActions() {
    AthleteCardPanel* card = r.cardPanel();
    CardActions* actions = r.cardActions();
    for (int i = 0; i < 4; ++i) {
        connect(card->Command3[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, actions, i] { r.guarded([actions, i] { actions->Command3_Click(i); }); });
        QToolButton* saved = card->Command6[static_cast<size_t>(i)];
        // The tag is read from the button at the click, so it is the value the button carries then
        // and not the one it had when connected. The award and confirmation buttons below work the
        // same way.
        connect(saved, &QToolButton::clicked, this, [this, actions, i, saved] {
            r.guarded([actions, i, saved] { actions->Command6_Click(i, AthleteCardPanel::tag(saved)); });
        });
    }
    for (int g = 0; g < 8; ++g) {
        const auto k = static_cast<size_t>(g);
        connect(card->Command4[k], &QToolButton::clicked, this,
                [this, actions, g] { r.guarded([actions, g] { actions->Command4_Click(g); }); });
        connect(card->Command5[k], &QToolButton::clicked, this,
                [this, actions, g] { r.guarded([actions, g] { actions->Command5_Click(g); }); });
        QToolButton* award = card->Command7[k];
        QToolButton* confirmation = card->Command8[k];
        connect(award, &QToolButton::clicked, this, [this, actions, g, award] {
            r.guarded([actions, g, award] { actions->Command7_Click(g, AthleteCardPanel::tag(award)); });
        });
        connect(confirmation, &QToolButton::clicked, this, [this, actions, g, confirmation] {
            r.guarded([actions, g, confirmation] {
                actions->Command8_Click(g, AthleteCardPanel::tag(confirmation));
            });
        });
    }
    for (int i = 0; i < 5; ++i)
        connect(card->Command2[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, actions, i] { r.guarded([actions, i] { actions->Command2_Click(i); }); });
}

bool RegisterWiring::eventFilter(QObject* watched, QEvent* event) {
    AthleteListPanel* list = r.listPanel();
    // A filter sees the press before the list does, so the flag is cleared first and a selection
    // moved by this same press can set it again before the release is judged.
    if (watched == list->ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        r.list().pressed();
    } else if (watched == list->ListView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        r.guarded([this, me] { r.list().ListView1_MouseUp(me->button(), me->globalPosition().toPoint()); });
    } else if (watched == list->Text3) {
        if (event->type() == QEvent::FocusIn)
            r.guarded([this] { r.list().Text3_GotFocus(); });
        else if (event->type() == QEvent::KeyRelease)
            r.guarded([this, event] { r.list().Text3_KeyUp(static_cast<QKeyEvent*>(event)->key()); });
    } else if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 5; ++i)
            if (watched == r.cardPanel()->Combo1[static_cast<size_t>(i)])
                r.card().Combo1_GotFocus(i);
    }
    // The search box is left out because Enter there moves the focus to the list, on the key's
    // release.
    if (event->type() == QEvent::KeyPress && watched != list->Text3) {
        // Enter moves on to the next field, as Tab does; the field still gets the key.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            // Posted and not sent, so the Tab is handled after the field has finished with Enter.
            // The event queue takes ownership of the new event and deletes it.
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        }
    }
    // The base class returns false, so the watched control still receives every event handled
    // here.
    return QObject::eventFilter(watched, event);
}

} // namespace athletes
