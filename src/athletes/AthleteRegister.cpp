#include "athletes/AthleteRegister.h"

#include "app/ExpiryHorizon.h"
#include "app/MainHooks.h"
#include "app/MainState.h"
#include "platform/system/Clock.h"
#include "platform/system/SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QTreeWidget* historyList(const QString& name) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setHeaderHidden(false);
    return list;
}

} // namespace

AthleteRegister::AthleteRegister(MainState& state, const db::Database& database, MainHooks& main, QObject* parent)
    : QObject(parent), m_state(state), m_db(database), m_main(main) {
    buildListPane();
    buildTabs();

    connect(Combo9, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_state.FilterShowNew = static_cast<std::int16_t>(index);
        if (!m_state.Filling)
            m_main.FillList();
    });
    connect(Combo13, &QComboBox::currentIndexChanged, this, [this] { Combo13_Click(); });
    connect(Check1[1], &QCheckBox::toggled, this, [this] { Check1_Click(1); });
}

AthleteRegister::~AthleteRegister() = default;

void AthleteRegister::buildListPane() {
    Frame1 = new QGroupBox(QStringLiteral("Список спортсменов"));
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* pane = new QVBoxLayout(Frame1);
    pane->setContentsMargins(4, 2, 8, 4);

    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Найти:")), 0, 0);
    Text3 = new QLineEdit;
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setToolTip(QStringLiteral("Окно поиска спортсмена"));
    Command13 = new QPushButton(QStringLiteral("×"));
    Command13->setObjectName(QStringLiteral("Command13"));
    Command13->setToolTip(QStringLiteral("Очистить строку поиска"));
    Command13->setFixedWidth(17);
    auto* search = new QHBoxLayout;
    search->setSpacing(1);
    search->addWidget(Text3, 1);
    search->addWidget(Command13);
    rows->addLayout(search, 0, 1);
    Label15 = new QLabel(QStringLiteral("Фильтр:"));
    Label15->setObjectName(QStringLiteral("Label15"));
    rows->addWidget(Label15, 0, 2);
    Picture23 = new QWidget;
    Picture23->setObjectName(QStringLiteral("Picture23"));
    auto* filterButtons = new QHBoxLayout(Picture23);
    filterButtons->setContentsMargins(0, 0, 0, 0);
    filterButtons->setSpacing(1);
    const char* tips[2] = {"Установить фильтр", "Сбросить фильтр"};
    const char* marks[2] = {"Ф", "×"};
    for (int i = 0; i < 2; ++i) {
        Command11[i] = new QPushButton(QString::fromUtf8(marks[i]));
        Command11[i]->setObjectName(QStringLiteral("Command11(%1)").arg(i));
        Command11[i]->setToolTip(QString::fromUtf8(tips[i]));
        Command11[i]->setFixedWidth(24);
        filterButtons->addWidget(Command11[i]);
    }
    rows->addWidget(Picture23, 0, 3);

    rows->addWidget(new QLabel(QStringLiteral("Статус:")), 1, 0);
    Combo9 = new QComboBox;
    Combo9->setObjectName(QStringLiteral("Combo9"));
    rows->addWidget(Combo9, 1, 1);
    Label14 = new QLabel(QStringLiteral("В списке:"));
    Label14->setObjectName(QStringLiteral("Label14"));
    rows->addWidget(Label14, 1, 2);
    Label12 = new QLabel(QStringLiteral("0"));
    Label12->setObjectName(QStringLiteral("Label12"));
    Label12->setMinimumWidth(57);
    rows->addWidget(Label12, 1, 3);
    rows->setColumnStretch(1, 1);
    pane->addLayout(rows);

    Frame23 = new QGroupBox;
    Frame23->setObjectName(QStringLiteral("Frame23"));
    auto* expiry = new QHBoxLayout(Frame23);
    expiry->setContentsMargins(4, 2, 4, 2);
    Label7 = new QLabel(QStringLiteral("Через:"));
    Label7->setObjectName(QStringLiteral("Label7"));
    Combo13 = new QComboBox;
    Combo13->setObjectName(QStringLiteral("Combo13"));
    Check9 = new QCheckBox(QStringLiteral("Отметить красным"));
    Check9->setObjectName(QStringLiteral("Check9"));
    expiry->addWidget(Label7);
    expiry->addWidget(Combo13, 1);
    expiry->addWidget(Check9);
    pane->addWidget(Frame23);

    ListView1 = new QTreeWidget;
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Спортсмен"), QStringLiteral("ID"), QStringLiteral("№")});
    ListView1->header()->setStretchLastSection(false);
    ListView1->setColumnWidth(1, 0);
    ListView1->setColumnWidth(2, 37);
    ListView1->header()->setSectionHidden(1, true);
    pane->addWidget(ListView1, 1);
}

void AthleteRegister::buildTabs() {
    cardPage = new QWidget;
    cardPage->setObjectName(QStringLiteral("cardPage"));
    auto* card = new QVBoxLayout(cardPage);
    card->addStretch(1);
    Frame10 = new QGroupBox(QStringLiteral("Опции"));
    Frame10->setObjectName(QStringLiteral("Frame10"));
    auto* options = new QHBoxLayout(Frame10);
    Check1[0] = new QCheckBox(QStringLiteral("Предлагать формировать приказ при изменении группы/тренера/разряда/статуса"));
    Check1[1] = new QCheckBox(QStringLiteral("Разрешить ручной ввод приказов"));
    for (int i = 0; i < 2; ++i) {
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        options->addWidget(Check1[i]);
    }
    options->addStretch(1);
    card->addWidget(Frame10);

    ListView3 = historyList(QStringLiteral("ListView3"));
    ListView2 = historyList(QStringLiteral("ListView2"));
    ListView4 = historyList(QStringLiteral("ListView4"));

    Picture3 = new QWidget;
    Picture3->setObjectName(QStringLiteral("Picture3"));
    auto* kinds = new QHBoxLayout(Picture3);
    kinds->setContentsMargins(4, 0, 4, 0);
    kinds->addWidget(new QLabel(QStringLiteral("Тип приказа:")));
    Combo8 = new QComboBox;
    Combo8->setObjectName(QStringLiteral("Combo8"));
    Combo8->setMinimumWidth(150);
    kinds->addWidget(Combo8);
    Picture3->hide();
}

bool AthleteRegister::listIsEmpty() const { return ListView1->topLevelItemCount() == 0; }

QString AthleteRegister::cardName() const { return {}; }

void AthleteRegister::FillList() {}
void AthleteRegister::FillCard() {}
void AthleteRegister::FillCardLists() {}
void AthleteRegister::FillOrderKinds() {}
void AthleteRegister::SaveCard() {}
void AthleteRegister::Labels() {}
void AthleteRegister::DelFilters() {}
void AthleteRegister::AddGirl() {}
void AthleteRegister::DelGirl() {}
void AthleteRegister::AddOrder() {}
void AthleteRegister::AddEvent() {}
void AthleteRegister::EditEvent() {}
void AthleteRegister::FillEvent() {}
void AthleteRegister::FillPayment() {}
void AthleteRegister::Check1_Click(int) {}
void AthleteRegister::mnuEditEvent_Click() {}
void AthleteRegister::mnuAddEvent_Click() {}
void AthleteRegister::mnuEdlEvent_Click() {}
void AthleteRegister::mnuEditOrder_Click() {}
void AthleteRegister::mnuEditPayment_Click() {}
void AthleteRegister::mnuPaymensAll_Click() {}
void AthleteRegister::mnuPicLoad_Click() {}
void AthleteRegister::mnuPicPaste_Click() {}
void AthleteRegister::mnuPicCopy_Click() {}
void AthleteRegister::mnuSavePhotoAs_Click() {}
void AthleteRegister::mnuPicClear_Click() {}

void AthleteRegister::ArrangeColumns() {
    // "№", the list's third column, is shown first.
    ListView1->header()->moveSection(ListView1->header()->visualIndex(2), 0);
}

void AthleteRegister::Combo13_Click() {
    horizon = app::ExpiryHorizon::AddMonthsClamped(sys::Clock::today(), std::max(0, Combo13->currentIndex()));
}

bool AthleteRegister::CheckMail() const {
    const sys::SettingsStore mail(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    const QString section = QStringLiteral("mail");
    for (const char* key : {"smtpserver", "sendusername", "sendpassword"})
        if (mail.value(section, QString::fromLatin1(key)).isEmpty())
            return false;
    return true;
}

void AthleteRegister::takeSelectedAsCard() {
    if (const QTreeWidgetItem* item = ListView1->currentItem())
        GirlID = item->text(1);
}

app::Look AthleteRegister::cardLook() const { return m_cardLook; }

void AthleteRegister::setCardLook(const app::Look& look, int, bool) { m_cardLook = look; }
