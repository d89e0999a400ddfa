#include "athletes/AthleteRegister.h"

#include "athletes/AthleteDeletion.h"
#include "athletes/AthleteFilter.h"
#include "athletes/AttachedFile.h"
#include "athletes/CardActions.h"
#include "athletes/CardValidation.h"
#include "athletes/EventsTab.h"
#include "athletes/ExpiryMarking.h"
#include "athletes/GradeValidity.h"
#include "athletes/OrderOffer.h"
#include "athletes/OrdersTab.h"
#include "athletes/PaymentsTab.h"
#include "athletes/PhotoBox.h"
#include "athletes/ReferenceLists.h"
#include "athletes/StatusSummary.h"
#include "athletes/frmAddGirl.h"
#include "athletes/frmFilterNew.h"
#include "core/DateText.h"
#include "core/ExpiryHorizon.h"
#include "core/LookStyle.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/TextRules.h"
#include "platform/system/Clock.h"
#include "platform/system/SettingsStore.h"
#include "platform/ui/KeyReleaseGate.h"
#include "platform/ui/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace athletes;

namespace {

const QColor kListText(0, 0, 0x40); // &H400000, the list's own text colour
const QColor kMarkRed(255, 0, 0);
const QColor kSearchMiss(192, 0, 0);
const QColor kSearchHit(0, 128, 0);
const QColor kScrollBarColour(200, 200, 200);
constexpr int kTickRole = Qt::UserRole + 1; // the tick as last stored, to tell a tick from other item changes

// The list's rows: the section's athletes of the chosen status that meet the
// filter window's criteria, in the Russian order of their names.
std::vector<db::Record> listRows(const db::Database& database, const MainState& state, int status,
                                 QString& sql) {
    const AthleteListQuery::Sql q = AthleteListQuery::build(
        AthleteFilter::criteria(state), state.SectionKEY, status,
        QStringLiteral("ID, GIRL_NAME, GIRL_EXIST, GIRL_SPRAVKA_N, GIRL_SPRAVKA_DATE, GIRL_STRAH_N, "
                       "GIRL_STRAH_DATE, GIRL_GRADE, GIRL_GDADE_DATE"));
    sql = q.text;
    return database.query(q.text, q.params);
}

} // namespace

AthleteRegister::AthleteRegister(MainState& state, const db::Database& database, MainHooks& main,
                                 QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main), m_list(new AthleteListPanel),
      m_card(new AthleteCardPanel) {
    Frame1 = m_list;
    Text3 = m_list->Text3;
    Command13 = m_list->Command13;
    Label15 = m_list->Label15;
    Picture23 = m_list->Picture23;
    Command11[0] = m_list->Command11[0];
    Command11[1] = m_list->Command11[1];
    Combo9 = m_list->Combo9;
    Label14 = m_list->Label14;
    Label12 = m_list->Label12;
    Frame23 = m_list->Frame23;
    Label7 = m_list->Label7;
    Combo13 = m_list->Combo13;
    Check9 = m_list->Check9;
    ListView1 = m_list->ListView1;
    cardPage = m_card;
    Frame10 = m_card->Frame10;
    Check1[0] = m_card->Check1[0];
    Check1[1] = m_card->Check1[1];
    horizon = sys::Clock::today();
    buildTabs();
    connectList();
    connectCard();
    connectCardActions();
}

AthleteRegister::~AthleteRegister() {
    // The window takes the panes over when it places them; what it never
    // placed goes with the register.
    for (QWidget* w : {static_cast<QWidget*>(Frame1), cardPage, static_cast<QWidget*>(ListView2),
                       static_cast<QWidget*>(ListView3), static_cast<QWidget*>(ListView4), Picture3})
        if (w && !w->parent())
            std::unique_ptr<QWidget> owned(w);
}

void AthleteRegister::buildTabs() {
    const CardContext context{m_db, m_state, m_main, m_windows, [this]() -> std::optional<std::int64_t> {
                                  const std::int64_t id = selectedId();
                                  return id ? std::optional<std::int64_t>(id) : std::nullopt;
                              }};
    m_orders = std::make_unique<OrdersTab>(context);
    m_events = std::make_unique<EventsTab>(context);
    m_payments = std::make_unique<PaymentsTab>(context);
    ListView3 = m_orders->ListView3;
    ListView2 = m_events->ListView2;
    ListView4 = m_payments->ListView4;
    Picture3 = m_orders->Picture3;
    Combo8 = m_orders->Combo8;
    Combo8->setMinimumWidth(150);
}

void AthleteRegister::connectCardActions() {
    const auto selected = [this]() -> std::optional<std::int64_t> {
        const std::int64_t id = selectedId();
        return id ? std::optional<std::int64_t>(id) : std::nullopt;
    };
    m_actions = std::make_unique<CardActions>(
        m_state, m_main, m_windows,
        [this] {
            CardActions::Card c;
            c.listHasRows = !listIsEmpty();
            c.group = m_card->Combo1[1]->currentIndex();
            c.coach = m_card->Combo1[2]->currentIndex();
            c.grade = m_card->Combo1[4]->currentIndex();
            c.name = m_card->Text1[0]->text();
            c.email = m_card->Text4[10]->text();
            c.id = GirlID;
            return c;
        },
        [this](int list, const QString& name, std::int64_t athlete) { showAddedName(list, name, athlete); });
    for (int i = 0; i < 4; ++i) {
        connect(m_card->Command3[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { m_actions->Command3_Click(i); }); });
        QToolButton* saved = m_card->Command6[static_cast<size_t>(i)];
        connect(saved, &QToolButton::clicked, this, [this, i, saved] {
            guarded([this, i, saved] { m_actions->Command6_Click(i, AthleteCardPanel::tag(saved)); });
        });
    }
    for (int g = 0; g < 8; ++g) {
        const auto k = static_cast<size_t>(g);
        connect(m_card->Command4[k], &QToolButton::clicked, this,
                [this, g] { guarded([this, g] { m_actions->Command4_Click(g); }); });
        connect(m_card->Command5[k], &QToolButton::clicked, this,
                [this, g] { guarded([this, g] { m_actions->Command5_Click(g); }); });
        QToolButton* award = m_card->Command7[k];
        QToolButton* confirmation = m_card->Command8[k];
        connect(award, &QToolButton::clicked, this, [this, g, award] {
            guarded([this, g, award] { m_actions->Command7_Click(g, AthleteCardPanel::tag(award)); });
        });
        connect(confirmation, &QToolButton::clicked, this, [this, g, confirmation] {
            guarded([this, g, confirmation] {
                m_actions->Command8_Click(g, AthleteCardPanel::tag(confirmation));
            });
        });
    }
    for (int i = 0; i < 5; ++i)
        connect(m_card->Command2[static_cast<size_t>(i)], &QToolButton::clicked, this,
                [this, i] { guarded([this, i] { m_actions->Command2_Click(i); }); });

    m_personalFile = new AttachedFile(AttachedFile::Kind::PersonalFile, m_card->Command9, m_db, selected);
    m_contract = new AttachedFile(AttachedFile::Kind::Contract, m_card->Command15, m_db, selected);

    // The photo box takes the card's photo place and shows the stored photo.
    QWidget* frame = m_card->Image2->parentWidget();
    m_photo = new PhotoBox(
        m_state, [this] { return !listIsEmpty(); }, frame);
    if (QLayout* layout = frame->layout()) {
        std::unique_ptr<QLayoutItem>(layout->replaceWidget(m_card->Image2, m_photo));
        layout->removeWidget(m_card->Image4);
    }
    std::unique_ptr<QLabel>(m_card->Image2);
    std::unique_ptr<QLabel>(m_card->Image4);
    m_card->Image2 = m_photo->Image2;
    m_card->Image4 = m_photo->Image4;
    m_card->photoShown = [this](const QByteArray& bytes) { m_photo->showStored(bytes); };

    connect(m_list->Command11[0], &QPushButton::clicked, this, [this] { guarded([this] { OpenFilter(); }); });
    connect(m_list->Command11[1], &QPushButton::clicked, this,
            [this] { guarded([this] { ResetFilter(); }); });
}

void AthleteRegister::connectList() {
    QTreeWidget* lv = m_list->ListView1;
    connect(lv, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_listBusy)
            guarded([this] { ListView1_ItemClick(); });
    });
    connect(lv, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (!m_listBusy && column == AthleteListPanel::ColName &&
            (row->checkState(AthleteListPanel::ColName) == Qt::Checked) != row->data(0, kTickRole).toBool())
            guarded([this, row] { ListView1_ItemCheck(row); });
    });
    lv->viewport()->installEventFilter(this);
    connect(m_list->Combo9, &QComboBox::currentIndexChanged, this,
            [this] { guarded([this] { Combo9_Click(); }); });
    connect(m_list->Check9, &QCheckBox::clicked, this, [this] { guarded([this] { Check9_Click(); }); });
    connect(m_list->Combo13, &QComboBox::activated, this, [this] { guarded([this] { Combo13_Click(); }); });
    connect(m_list->Command13, &QPushButton::clicked, this,
            [this] { guarded([this] { Command13_Click(); }); });
    m_list->Text3->installEventFilter(this);
    // Enter in the search box acts on its release: only on one whose press came there.
    ui::KeyReleaseGate::install(m_list->Text3);
}

void AthleteRegister::connectCard() {
    const auto changed = [this] { m_state.CardChanged = true; };
    for (QWidget* w : m_card->textBoxes()) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            connect(e, &QLineEdit::textChanged, this, changed);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            connect(p, &QPlainTextEdit::textChanged, this, changed);
        w->installEventFilter(this);
    }
    connect(m_card->Combo1[3], &QComboBox::editTextChanged, this, changed);
    connect(m_card->DTPicker1, &QDateEdit::dateChanged, this, changed);
    connect(m_card->DTPicker6, &QDateEdit::dateChanged, this, changed);
    // A document's date matters only while its number is filled in.
    connect(m_card->DTPicker3, &QDateEdit::dateChanged, this, [this] {
        if (!m_card->Text4[11]->text().isEmpty())
            m_state.CardChanged = true;
    });
    connect(m_card->DTPicker4, &QDateEdit::dateChanged, this, [this] {
        if (!m_card->Text4[12]->text().isEmpty())
            m_state.CardChanged = true;
    });
    m_card->DTPicker1->installEventFilter(this);
    for (int i = 0; i < 5; ++i) {
        QComboBox* c = m_card->Combo1[static_cast<size_t>(i)];
        c->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this, i] { guarded([this, i] { Combo1_Click(i); }); });
    }
    for (int i = 0; i < 2; ++i)
        connect(m_card->Check1[static_cast<size_t>(i)], &QCheckBox::clicked, this,
                [this, i] { Check1_Click(i); });
}

bool AthleteRegister::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->ListView1->viewport() && event->type() == QEvent::MouseButtonPress) {
        m_selectedByPress = false;
    } else if (watched == m_list->ListView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* me = static_cast<QMouseEvent*>(event);
        guarded([this, me] { ListView1_MouseUp(me->button(), me->globalPosition().toPoint()); });
    } else if (watched == m_list->Text3) {
        if (event->type() == QEvent::FocusIn)
            guarded([this] { Text3_GotFocus(); });
        else if (event->type() == QEvent::KeyRelease)
            guarded([this, event] { Text3_KeyUp(static_cast<QKeyEvent*>(event)->key()); });
    } else if (event->type() == QEvent::FocusIn) {
        for (int i = 0; i < 5; ++i)
            if (watched == m_card->Combo1[static_cast<size_t>(i)])
                Combo1_GotFocus(i);
    }
    if (event->type() == QEvent::KeyPress && watched != m_list->Text3) {
        // Enter moves on to the next field, as Tab does; the field still gets the key.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- the list -------------------------------------------------------------

void AthleteRegister::FillList() {
    QTreeWidget* lv = m_list->ListView1;
    m_listBusy = true;
    lv->clear();
    const bool marking = m_list->Check9->isChecked();
    const QDate horizonDay = horizon;
    const auto rows = listRows(m_db, m_state, m_list->Combo9->currentIndex(), m_state.FillRequest);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    int number = 0;
    for (const db::Record& r : rows) {
        auto* item = new QTreeWidgetItem(
            QStringList{r.at(1).toString(), r.at(0).toString(), QString::number(++number)});
        const bool ticked = r.at(2).toBool();
        item->setCheckState(AthleteListPanel::ColName, ticked ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kTickRole, ticked);
        item->setTextAlignment(AthleteListPanel::ColNumber, Qt::AlignCenter);
        if (marking &&
            ExpiryMarking::isExpiring(r.at(3), r.at(4), r.at(5), r.at(6), r.at(7), r.at(8), horizonDay))
            item->setForeground(AthleteListPanel::ColName, kMarkRed);
        items << item;
    }
    lv->addTopLevelItems(items);
    const bool hasRows = !items.isEmpty();
    m_card->setInputsEnabled(hasRows);
    m_list->Text3->setEnabled(hasRows);
    if (hasRows) {
        lv->setCurrentItem(items.first());
        m_list->markBold(items.first());
        GirlID = static_cast<std::int32_t>(AthleteListPanel::rowId(items.first()));
    }
    m_listBusy = false;
    m_state.CardChanged = false;
    FillCard();
    if (!hasRows)
        m_list->Label12->setText(QStringLiteral("0"));
}

void AthleteRegister::Combo9_Click() {
    const std::int16_t before = m_state.FilterShowNew;
    m_state.FilterShowNew = static_cast<std::int16_t>(m_list->Combo9->currentIndex());
    if (m_state.Filling)
        return;
    if (!AskSaveCard()) {
        // The card could not be saved: the list stays as it is, and so does its status.
        const QSignalBlocker quiet(m_list->Combo9);
        m_list->Combo9->setCurrentIndex(before);
        m_state.FilterShowNew = before;
        return;
    }
    FillList();
}

void AthleteRegister::ListView1_ItemClick() {
    QTreeWidgetItem* row = m_list->selectedRow();
    if (!row)
        return;
    m_selectedByPress = true;
    if (!SavePending()) {
        selectRow(m_list->rowById(GirlID)); // the card keeps its athlete and its edits
        return;
    }
    m_list->markBold(row);
    FillCard();
}

void AthleteRegister::ListView1_ItemCheck(QTreeWidgetItem* row) {
    const bool ticked = row->checkState(AthleteListPanel::ColName) == Qt::Checked;
    if (!SavePending()) {
        setRowTick(row, !ticked);
        return;
    }
    selectRow(row);
    try {
        m_db.exec(QStringLiteral("UPDATE GIRLS SET GIRL_EXIST = ? WHERE ID = ?"),
                  {ticked, static_cast<long long>(AthleteListPanel::rowId(row))});
    } catch (const db::Error&) {
        setRowTick(row, !ticked); // the tick shows what is stored
        throw;
    }
    setRowTick(row, ticked);
    FillCard();
    colourNameBox();
    const OrderOffer offer =
        OrderOffer::ticked({m_card->Combo1[1]->currentIndex(), m_card->Combo1[2]->currentIndex(),
                            m_card->Combo1[4]->currentIndex()},
                           ticked);
    offer.handOver(m_state);
    if (m_card->Check1[0]->isChecked())
        offerOrder(offer.question);
}

void AthleteRegister::ListView1_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
    const bool hasRows = m_list->ListView1->topLevelItemCount() > 0;
    if (button != Qt::LeftButton) {
        emit listPopupRequested(hasRows, globalPos);
        return;
    }
    // The press that moved the selection has shown (or kept) the athlete already.
    if (!hasRows || !m_list->selectedRow() || std::exchange(m_selectedByPress, false))
        return;
    // A click on the athlete already shown reloads the card: its edits are asked about first.
    if (!SavePending())
        return;
    m_list->markBold(m_list->selectedRow());
    FillCard();
}

void AthleteRegister::Text3_GotFocus() {
    m_list->Text3->selectAll();
    AskSaveCard();
}

void AthleteRegister::Text3_KeyUp(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        m_list->ListView1->setFocus();
        return;
    }
    if (m_state.CardChanged && !AskSaveCard())
        return;
    QLineEdit* box = m_list->Text3;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, kSearchMiss);
    box->setPalette(p);
    const QString wanted = box->text().toUpper();
    QTreeWidget* lv = m_list->ListView1;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        m_list->markBold(nullptr);
        QTreeWidgetItem* row = lv->topLevelItem(i);
        if (row->text(AthleteListPanel::ColName).left(wanted.size()).toUpper() != wanted)
            continue;
        selectRow(row);
        lv->scrollToItem(row);
        m_list->markBold(row);
        p.setColor(QPalette::Text, kSearchHit);
        box->setPalette(p);
        FillCard();
        return;
    }
}

void AthleteRegister::Command13_Click() {
    m_list->Text3->clear();
    m_list->Text3->setFocus();
    Text3_GotFocus();
}

// ---- expiry marking -------------------------------------------------------

void AthleteRegister::Check9_Click() {
    const bool on = m_list->Check9->isChecked();
    if (!AskSaveCard()) {
        m_list->Check9->setChecked(!on); // the card could not be saved: nothing changes
        return;
    }
    if (on)
        horizon = core::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(),
                                                        std::max(0, m_list->Combo13->currentIndex()));
    m_list->setMarkingCaption(on);
    MakeClearMarks(on ? 1 : 0);
}

void AthleteRegister::Combo13_Click() {
    if (m_list->Check9->isChecked() && !AskSaveCard()) {
        m_list->Combo13->setCurrentIndex(m_horizonIndex); // the card could not be saved: nothing changes
        return;
    }
    m_horizonIndex = std::max(0, m_list->Combo13->currentIndex());
    horizon = core::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(), m_horizonIndex);
    if (m_list->Check9->isChecked())
        MakeClearMarks(1);
}

void AthleteRegister::MakeClearMarks(int ind) {
    QTreeWidget* lv = m_list->ListView1;
    const int position = m_list->selectedPosition();
    if (ind == 1) {
        FillList();
        if (QTreeWidgetItem* row = lv->topLevelItem(position)) {
            selectRow(row);
            m_list->markBold(row);
            FillCard();
        }
    } else if (ind == 0) {
        m_listBusy = true;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            lv->topLevelItem(i)->setForeground(AthleteListPanel::ColName, kListText);
        m_list->markBold(nullptr);
        m_listBusy = false;
        FillCard();
        if (QTreeWidgetItem* row = lv->topLevelItem(position))
            m_list->markBold(row);
    }
}

// ---- the card -------------------------------------------------------------

void AthleteRegister::FillCard() {
    m_state.Filling = true;
    const QDate today = sys::Clock::today();
    m_card->clearCard(today);
    QTreeWidgetItem* row = m_list->selectedRow();
    std::optional<AthleteCard> card;
    if (row)
        card = AthleteCard::load(m_db, AthleteListPanel::rowId(row));
    if (card) {
        m_card->showCard(*card, today);
        ExpiryMarking::CardInput in = m_card->markInput();
        in.filterCertificate = expiryFilter.certificate;
        in.filterInsurance = expiryFilter.insurance;
        in.filterGrade = expiryFilter.grade;
        if (m_list->Check9->isChecked())
            in.horizon = horizon;
        m_card->showMarks(ExpiryMarking::cardMarks(in));
        setRowTick(row, card->exist);
    } else {
        m_card->showMarks({});
    }
    m_state.CardChanged = false;
    m_state.Filling = false;
    if (card)
        GirlID = static_cast<std::int32_t>(card->id);
    Labels();
    m_main.FillEvent();
    m_main.FillOrders();
    m_main.FillPayment();
    m_main.FillDiary();
    m_state.DiaryTextChanged = false;
}

bool AthleteRegister::SaveCard() {
    QTreeWidget* lv = m_list->ListView1;
    if (lv->topLevelItemCount() == 0)
        return true;
    AthleteCard::Edits edits = m_card->edits();
    const QString fault = CardValidation::check(edits);
    if (!fault.isEmpty()) {
        ui::prompt().msgBox(fault, ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    PhotoChanged = m_photo->PhotoChanged;
    if (PhotoChanged) {
        PhotoData = m_photo->storedBitmap();
        edits.photo = PhotoData.value_or(QByteArray());
    }
    try {
        AthleteCard::save(m_db, GirlID, edits);
    } catch (const db::Error& e) {
        ui::prompt().msgBox(
            QStringLiteral("Карточка спортсмена не сохранена.\nОшибка %1 %2").arg(e.code()).arg(e.message()),
            ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    if (QTreeWidgetItem* row = m_list->rowById(GirlID)) {
        m_listBusy = true;
        row->setText(AthleteListPanel::ColName, m_card->Text1[0]->text());
        m_listBusy = false;
    }
    resortList();
    colourNameBox();
    PhotoChanged = false;
    m_photo->PhotoChanged = false;
    m_state.CardChanged = false;
    Labels();
    return true;
}

bool AthleteRegister::AskSaveCard() {
    if (!m_state.CardChanged)
        return true;
    if (ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"), ui::Buttons::YesNo,
                            ui::Icon::Question) == ui::Answer::Yes)
        return SaveCard();
    m_state.CardChanged = false;
    return true;
}

bool AthleteRegister::SavePending() {
    if (!AskSaveCard())
        return false;
    m_main.SaveDiaryPending();
    return true;
}

void AthleteRegister::Combo1_GotFocus(int index) {
    OldIndex[static_cast<size_t>(index)] =
        static_cast<std::int16_t>(m_card->Combo1[static_cast<size_t>(index)]->currentIndex());
}

void AthleteRegister::Combo1_Click(int index) {
    if (m_state.Filling || m_list->ListView1->topLevelItemCount() == 0)
        return;
    const auto& lists = m_card->Combo1;
    const int picked = lists[static_cast<size_t>(index)]->currentIndex();
    const int old = OldIndex[static_cast<size_t>(index)];
    if (index != 4 && picked == old)
        return;
    m_state.CardChanged = true;
    if (index != 4 && (picked == 0 || !m_card->Check1[0]->isChecked()))
        return;
    const OrderOffer::Lists now{lists[1]->currentIndex(), lists[2]->currentIndex(), lists[4]->currentIndex()};
    QComboBox* c = lists[static_cast<size_t>(index)];
    if (index == 1 || index == 2) {
        const OrderOffer offer = index == 1
                                     ? OrderOffer::groupPicked(now, old, c->itemText(old), c->currentText())
                                     : OrderOffer::coachPicked(now, old, c->itemText(old), c->currentText());
        offer.handOver(m_state);
        offerOrder(offer.question);
        return;
    }
    if (index != 4)
        return;
    const OrderOffer offer = OrderOffer::gradePicked(now, c->currentText());
    offer.handOver(m_state);
    if (m_card->Check1[0]->isChecked() &&
        ui::prompt().msgBox(offer.question, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        m_state.FromCombo = true;
        m_main.AddOrder();
        m_state.FromCombo = false;
        return;
    }
    const db::Value stored = m_db.scalar(QStringLiteral("SELECT GIRL_GDADE_DATE FROM GIRLS WHERE ID = ?"),
                                         {static_cast<long long>(selectedId())});
    m_card->DTPicker6->setDate(
        GradeValidity::forPick(stored, picked, m_card->markInput().gradeCount, sys::Clock::today()));
}

void AthleteRegister::showAddedName(int list, const QString& name, std::int64_t athlete) {
    // The editor's refresh rebuilt the list and shows its first athlete; the
    // name belongs on the card it was added from.
    if (athlete != 0 && selectedId() != athlete && selectById(athlete)) {
        m_list->markBold(m_list->selectedRow());
        FillCard();
    }
    QComboBox* c = m_card->Combo1[static_cast<size_t>(list)];
    const int i = c->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i < 0 || listIsEmpty())
        return;
    // Taken as the user's own pick: from the item shown to the name added.
    OldIndex[static_cast<size_t>(list)] = static_cast<std::int16_t>(c->currentIndex());
    c->setCurrentIndex(i);
    Combo1_Click(list);
}

void AthleteRegister::Check1_Click(int index) {
    if (index != 1)
        return;
    const bool typing = m_card->Check1[1]->isChecked();
    for (QLineEdit* e : m_card->orderBoxes())
        e->setReadOnly(!typing);
}

void AthleteRegister::offerOrder(const QString& question) {
    if (ui::prompt().msgBox(question, ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    m_state.FromCombo = true;
    m_main.AddOrder();
    m_state.FromCombo = false;
}

// ---- reference lists ------------------------------------------------------

void AthleteRegister::FillCardLists() {
    const bool filling = m_state.Filling;
    m_state.Filling = true;
    const QString section = m_state.SectionKEY;
    m_card->setListItems(0, QStringList{QString()} + ReferenceLists::basesByIndex(m_db));
    const QStringList groups = ReferenceLists::groups(m_db, section);
    m_card->setListItems(1, QStringList{QString()} + groups);
    if (Combo12) {
        // The journal does not rebuild its grid while its lists are filled.
        const bool lock = m_state.ComboLock;
        m_state.ComboLock = true;
        Combo12->clear();
        Combo12->addItems(QStringList{QStringLiteral("Все")} + groups);
        Combo12->setCurrentIndex(0);
        m_state.ComboLock = lock;
    }
    m_card->setListItems(2, QStringList{QString()} + ReferenceLists::coaches(m_db, section));
    m_card->setListItems(3, {QString()});
    m_card->setListItems(4, QStringList{QStringLiteral("б/р")} + ReferenceLists::grades(m_db));
    m_state.Filling = filling;
}

void AthleteRegister::FillOrderKinds() {
    const bool filling = m_state.Filling;
    m_state.Filling = true;
    Combo8->clear();
    Combo8->addItems(QStringList{QStringLiteral("Все приказы")} + ReferenceLists::orderKinds(m_db));
    Combo8->setCurrentIndex(0);
    m_state.Filling = filling;
}

// ---- status bar -----------------------------------------------------------

void AthleteRegister::Labels() {
    const int count = m_list->ListView1->topLevelItemCount();
    if (count > 0)
        setStatusPanel(1, StatusSummary::athlete(
                              m_card->Text1[0]->text(), m_card->DTPicker1->shownDate().value_or(QDate()),
                              m_card->Combo1[1]->currentText(), m_card->Combo1[0]->currentText(),
                              m_card->Combo1[2]->currentText()));
    else {
        setStatusPanel(1, {});
        m_list->Label12->setText(QStringLiteral("0"));
    }
    const QStringList choices = StatusSummary::filterChoices(m_state.FilterNewStr);
    for (int i = 0; i < choices.size(); ++i)
        setStatusPanel(3 + i, choices[i]);
    setStatusPanel(8, StatusSummary::certificatePanel(expiryFilter.certificate));
    setStatusPanel(9, StatusSummary::insurancePanel(expiryFilter.insurance));
    setStatusPanel(10, StatusSummary::gradePanel(expiryFilter.grade));
    if (count == 0)
        return;
    m_list->Label12->setText(QString::number(count));
    colourNameBox();
}

void AthleteRegister::guarded(const std::function<void()>& handler) {
    // A failure of the data file ends the action, never the program.
    try {
        handler();
    } catch (const db::Error& e) {
        m_state.Filling = false;
        m_listBusy = false;
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Warning);
    }
}

void AthleteRegister::setStatusPanel(int panel, const QString& text) {
    if (QLabel* label = StatusPanels.at(static_cast<size_t>(panel - 1)))
        label->setText(text);
}

void AthleteRegister::colourNameBox() {
    QTreeWidgetItem* row = m_list->selectedRow();
    if (!row)
        return;
    QPalette p = m_card->Text1[0]->palette();
    p.setColor(QPalette::Base, row->checkState(AthleteListPanel::ColName) == Qt::Checked
                                   ? m_card->Text1[5]->palette().color(QPalette::Base)
                                   : kScrollBarColour);
    m_card->Text1[0]->setPalette(p);
}

// ---- new athlete ----------------------------------------------------------

void AthleteRegister::AddGirl() {
    if (m_state.CardChanged && !AskSaveCard())
        return;
    athletes::frmAddGirl window(m_db, m_state, m_main, *this, m_list->window());
    window.exec();
}

// ---- list helpers ---------------------------------------------------------

std::int64_t AthleteRegister::selectedId() const {
    return AthleteListPanel::rowId(m_list->selectedRow());
}

bool AthleteRegister::selectById(std::int64_t id) {
    QTreeWidgetItem* row = m_list->rowById(id);
    if (!row)
        return false;
    selectRow(row);
    m_list->ListView1->scrollToItem(row);
    return true;
}

void AthleteRegister::selectRow(QTreeWidgetItem* row) {
    if (!row)
        return;
    m_listBusy = true;
    m_list->ListView1->setCurrentItem(row);
    m_listBusy = false;
}

void AthleteRegister::setRowTick(QTreeWidgetItem* row, bool ticked) {
    m_listBusy = true;
    row->setData(0, kTickRole, ticked);
    row->setCheckState(AthleteListPanel::ColName, ticked ? Qt::Checked : Qt::Unchecked);
    m_listBusy = false;
}

void AthleteRegister::resortList() {
    QTreeWidgetItem* selected = m_list->selectedRow();
    m_listBusy = true;
    m_list->sortByName();
    if (selected) {
        m_list->ListView1->setCurrentItem(selected);
        m_list->ListView1->scrollToItem(selected);
    }
    m_listBusy = false;
}

bool AthleteRegister::listIsEmpty() const {
    return ListView1->topLevelItemCount() == 0;
}

QString AthleteRegister::cardName() const {
    return m_card->Text1[0]->text();
}

void AthleteRegister::takeSelectedAsCard() {
    if (const QTreeWidgetItem* row = m_list->selectedRow())
        GirlID = static_cast<std::int32_t>(AthleteListPanel::rowId(row));
}

void AthleteRegister::ArrangeColumns() {
    // "№", the list's third column, is shown first.
    ListView1->header()->moveSection(ListView1->header()->visualIndex(AthleteListPanel::ColNumber), 0);
}

bool AthleteRegister::CheckMail() const {
    const sys::SettingsStore mail(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    const QString section = QStringLiteral("mail");
    for (const char* key : {"smtpserver", "sendusername", "sendpassword"})
        if (mail.value(section, QString::fromLatin1(key)).isEmpty())
            return false;
    return true;
}

core::Look AthleteRegister::cardLook() const {
    return m_cardLook;
}

void AthleteRegister::setCardLook(const core::Look& look, int lastText4, bool allDates) {
    m_cardLook = look;
    m_card->applyLook(look, lastText4, allDates);
}

// ---- the filter, the history lists, the card's actions and the photo ------

void AthleteRegister::OpenFilter() {
    if (!AskSaveCard())
        return;
    {
        frmFilterNew window(m_db, m_state, filterMemory, m_list->window());
        window.exec();
    }
    if (!m_state.Refill)
        return;
    // Applied: the status list and the expiry conditions follow, then the list.
    {
        const QSignalBlocker quiet(m_list->Combo9);
        m_list->Combo9->setCurrentIndex(m_state.FilterShowNew);
    }
    const FilterCriteria c = AthleteFilter::criteria(m_state);
    expiryFilter = {c.certificateUntil, c.insuranceUntil, c.gradeUntil};
    FillList();
}

void AthleteRegister::ResetFilter() {
    // The reset reloads the card: its edits are asked about first.
    if (!AskSaveCard())
        return;
    DelFilters();
}

void AthleteRegister::DelFilters() {
    clearFilters();
    FillList();
}

void AthleteRegister::clearFilters() {
    AthleteFilter::DelFilters(m_state, filterMemory);
    expiryFilter = {};
    const QSignalBlocker quiet(m_list->Combo9);
    m_list->Combo9->setCurrentIndex(0);
}

void AthleteRegister::DelGirl() {
    QTreeWidgetItem* row = m_list->selectedRow();
    const std::int64_t id = selectedId();
    AthleteDeletion::DelGirl(m_db, m_state, m_main, id ? std::optional<std::int64_t>(id) : std::nullopt,
                             row ? row->text(AthleteListPanel::ColName) : QString());
}

void AthleteRegister::AddOrder() {
    m_actions->AddOrder();
}
void AthleteRegister::AddEvent() {
    m_events->AddEvent();
}
void AthleteRegister::EditEvent() {
    m_events->EditEvent();
}
void AthleteRegister::FillEvent() {
    m_events->FillEvent();
}
void AthleteRegister::FillOrders() {
    m_orders->FillOrders();
}
void AthleteRegister::FillPayment() {
    m_payments->FillPayment();
}
void AthleteRegister::AddPayment() {
    m_payments->AddPayment();
}
void AthleteRegister::mnuEditEvent_Click() {
    m_events->mnuEditEvent_Click();
}
void AthleteRegister::mnuAddEvent_Click() {
    m_events->mnuAddEvent_Click();
}
void AthleteRegister::mnuEdlEvent_Click() {
    m_events->mnuEdlEvent_Click();
}
void AthleteRegister::mnuEditOrder_Click() {
    m_orders->mnuEditOrder_Click();
}
void AthleteRegister::mnuEditPayment_Click() {
    m_payments->mnuEditPayment_Click();
}
void AthleteRegister::mnuPaymensAll_Click() {
    m_payments->mnuPaymensAll_Click();
}
void AthleteRegister::mnuPicLoad_Click() {
    m_photo->mnuPicLoad_Click();
}
void AthleteRegister::mnuPicPaste_Click() {
    m_photo->mnuPicPaste_Click();
}
void AthleteRegister::mnuPicCopy_Click() {
    m_photo->mnuPicCopy_Click();
}
void AthleteRegister::mnuSavePhotoAs_Click() {
    m_photo->mnuSavePhotoAs_Click();
}
void AthleteRegister::mnuPicClear_Click() {
    m_photo->mnuPicClear_Click();
}
