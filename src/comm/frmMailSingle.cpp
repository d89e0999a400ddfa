/*
 * Composes a letter and sends it to one given recipient or, when the context's MailFrom is
 * "GroupMail", to the ticked rows of a mailing list. The constructor builds both halves of the
 * window and then calls Form_Load, which reads the stored sender, fills in the recipient or the
 * list, and hides the right half for a single letter. Changing a filter or switching between
 * athletes and coaches rebuilds the list from the database, with the rows ticked and sorted by
 * name. SendMessage gathers the fields, the attachment paths and, for a group, the rows as they
 * stand in the list, then reports the result and leaves the window open.
 */
#include "comm/frmMailSingle.h"

#include "comm/GroupMailing.h"
#include "comm/MailListItem.h"
#include "comm/MailPassword.h"
#include "comm/MailRecipients.h"
#include "comm/MailSettings.h"
#include "comm/Mailer.h"
#include "comm/SenderAccount.h"
#include "comm/SendingWait.h"
#include "core/ElidingLineEdit.h"
#include "core/FixedWindow.h"
#include "core/ListColumns.h"
#include "core/WindowRoom.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace comm {
namespace {

// The sizes below are given in twips, 1440 to the inch, which makes 15 to a pixel at 96 pixels an
// inch. The division is whole: 8475 gives 565 pixels, 16500 gives 1100, 1440 gives 96, and 1400
// gives 93 with the remainder dropped.
constexpr int kTwipsPerPixel = 15;
constexpr int kSingleWidth = 8475 / kTwipsPerPixel;
constexpr int kGroupWidth = 16500 / kTwipsPerPixel;
constexpr int kNameWidth = 1440 / kTwipsPerPixel;
constexpr int kColumnWidth = 1400 / kTwipsPerPixel;

// `parent` must not be null: its style supplies the icon, and it owns the new button.
QToolButton* pictureButton(const QString& name, const QString& tip, QStyle::StandardPixmap icon,
                           QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setAutoRaise(true);
    return b;
}

} // namespace

frmMailSingle::frmMailSingle(Context context, QWidget* parent)
    : QDialog(parent), m_context(std::move(context)) {
    setObjectName(QStringLiteral("frmMailSingle"));
    setWindowTitle(QStringLiteral("Отправить письмо"));
    core::FixedWindow::setFlags(this);
    setModal(true);
    setBackgroundRole(QPalette::Window);

    auto* outer = new QHBoxLayout(this);
    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("leftPane"));
    // 565 - 24 = 541 pixels, which leaves room for the outer layout's margins. The fixed width
    // keeps the letter the same size in both modes; the list alone takes the extra width of a
    // group mailing.
    left->setFixedWidth(kSingleWidth - 24);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QHBoxLayout;
    const char* captions[] = {"Выход", "Отправить письмо"};
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogCloseButton, QStyle::SP_ArrowForward};
    // Captions and icons are matched by index, and the connections below rely on it: 0 leaves, 1
    // sends.
    for (size_t i = 0; i < Command1.size(); ++i) {
        QToolButton* b = pictureButton(QStringLiteral("Command1(%1)").arg(i), QString::fromUtf8(captions[i]),
                                       icons[i], left);
        b->setText(QString::fromUtf8(captions[i]));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        strip->addWidget(b);
        Command1[i] = b;
    }
    strip->addStretch(1);
    leftLayout->addLayout(strip);

    auto* letter = new QGroupBox(QStringLiteral("Написать письмо"), left);
    letter->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(letter);
    const char* labels[] = {"Отправитель:", "Получатель:", "Адрес получателя:", "Тема:", "Текст письма:"};
    // The first four labels stand beside the one-line boxes of Text1; the fifth, for the letter's
    // text, belongs to Text1_4, which is placed in row 4 on its own.
    for (int i = 0; i < 5; ++i)
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i]), letter), i, 0, Qt::AlignTop);
    for (size_t i = 0; i < Text1.size(); ++i) {
        // The sender, the athlete or coach and the address read from their
        // first letters.
        auto* box = new core::ElidingLineEdit(letter);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setReadOnly(i < 3);
        grid->addWidget(box, static_cast<int>(i), 1);
        Text1[i] = box;
    }
    Text1_4 = new QPlainTextEdit(letter);
    Text1_4->setObjectName(QStringLiteral("Text1(4)"));
    Text1_4->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1_4->setMinimumHeight(180);
    grid->addWidget(Text1_4, 4, 1);
    leftLayout->addWidget(letter, 1);

    auto* files = new QGroupBox(QStringLiteral("Прикрепленные файлы"), left);
    files->setObjectName(QStringLiteral("Frame2"));
    auto* fileGrid = new QGridLayout(files);
    for (int i = 0; i < 5; ++i) {
        auto* box = new QLineEdit(files);
        box->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        // A path gets here only through the file dialog in attach(), so the box holds a chosen
        // file or nothing.
        box->setReadOnly(true);
        Text2[static_cast<size_t>(i)] = box;
        QToolButton* add = pictureButton(QStringLiteral("Command3(%1)").arg(i),
                                         QStringLiteral("Прикрепить файл"), QStyle::SP_DirOpenIcon, files);
        QToolButton* remove =
            pictureButton(QStringLiteral("Command2(%1)").arg(i), QStringLiteral("Открепить файл"),
                          QStyle::SP_DialogDiscardButton, files);
        Command3[static_cast<size_t>(i)] = add;
        Command2[static_cast<size_t>(i)] = remove;
        fileGrid->addWidget(box, i, 0);
        fileGrid->addWidget(add, i, 1);
        fileGrid->addWidget(remove, i, 2);
        // `i` is captured by value: the loop variable is gone by the time a button is clicked, and
        // each button must keep its own row.
        connect(add, &QToolButton::clicked, this, [this, i] { attach(i); });
        connect(remove, &QToolButton::clicked, this, [this, i] { Text2[static_cast<size_t>(i)]->clear(); });
    }
    leftLayout->addWidget(files);
    outer->addWidget(left);

    // Built for a single letter as well and merely hidden by Form_Load, so the handlers can use
    // its widgets without testing for them.
    rightPane = new QWidget(this);
    rightPane->setObjectName(QStringLiteral("rightPane"));
    auto* rightLayout = new QVBoxLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* include = new QHBoxLayout;
    Check2 = new QCheckBox(QStringLiteral("Только действующие"), rightPane);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setChecked(true);
    include->addWidget(Check2);
    include->addStretch(1);
    include->addWidget(new QLabel(QStringLiteral("Включить в список:"), rightPane));
    const char* options[] = {"Спортсмены", "Тренеры"};
    for (size_t i = 0; i < Option1.size(); ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(options[i]), rightPane);
        o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        include->addWidget(o);
        Option1[i] = o;
    }
    // Set before `toggled` is connected, as is Check2 above, so neither starts a list load while
    // the window is still being built.
    Option1[0]->setChecked(true);
    rightLayout->addLayout(include);
    auto* filters = new QHBoxLayout;
    const char* filterLabels[] = {"Группа:", "Тренер:", "База:"};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        m_filterLabels[k] = new QLabel(QString::fromUtf8(filterLabels[i]), rightPane);
        Combo1[k] = new QComboBox(rightPane);
        Combo1[k]->setObjectName(QStringLiteral("Combo1(%1)").arg(i));
        Combo1[k]->setEditable(false);
        // Together with the minimum of three characters this keeps a long group or coach name from
        // widening the box and, with it, the pane.
        Combo1[k]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        Combo1[k]->setMinimumContentsLength(3);
        Command4[k] = pictureButton(QStringLiteral("Command4(%1)").arg(i), QStringLiteral("Сбросить фильтр"),
                                    QStyle::SP_DialogResetButton, rightPane);
        filters->addWidget(m_filterLabels[k]);
        filters->addWidget(Combo1[k], 1);
        filters->addWidget(Command4[k]);
        // Fires when the program changes the index too, so filling the boxes would load the list
        // several times over; m_loading holds that back.
        connect(Combo1[k], &QComboBox::currentIndexChanged, this, &frmMailSingle::LoadGirlsList);
        // Entry 0 stands for no filter. Selecting it reloads the list through currentIndexChanged;
        // if it is already selected, no signal comes and nothing is reloaded.
        connect(Command4[k], &QToolButton::clicked, this, [this, k] { Combo1[k]->setCurrentIndex(0); });
    }
    rightLayout->addLayout(filters);

    auto* listFrame = new QGroupBox(QStringLiteral("Список рассылки"), rightPane);
    listFrame->setObjectName(QStringLiteral("Frame3"));
    auto* listLayout = new QVBoxLayout(listFrame);
    ListView1 = new QTreeWidget(listFrame);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({QStringLiteral("Адресат"), QStringLiteral("Почта"), QStringLiteral("Группа"),
                                QStringLiteral("Тренер"), QStringLiteral("База")});
    ListView1->setColumnWidth(0, kNameWidth);
    for (int c = 1; c < 5; ++c)
        ListView1->setColumnWidth(c, kColumnWidth);
    ListView1->header()->setSectionsClickable(true);
    // Otherwise the base column would stretch over the spare room that is meant for the name.
    ListView1->header()->setStretchLastSection(false);
    // The addressee's name takes the room first; the address, group, coach
    // and base show whole where there is room.
    using Kind = core::ListColumns::Kind;
    core::ListColumns::install(
        ListView1,
        {{0, Kind::Name, kNameWidth}, {1, Kind::Text}, {2, Kind::Text}, {3, Kind::Text}, {4, Kind::Text}});
    listLayout->addWidget(ListView1, 1);
    auto* ticks = new QHBoxLayout;
    // Index 1 ticks and index 0 unticks, though the ticking button is placed first; the
    // connections below go by the index.
    Command5[1] = pictureButton(QStringLiteral("Command5(1)"), QStringLiteral("Отметить всех"),
                                QStyle::SP_DialogYesButton, listFrame);
    Command5[0] = pictureButton(QStringLiteral("Command5(0)"), QStringLiteral("Снять все отметки"),
                                QStyle::SP_DialogNoButton, listFrame);
    ticks->addWidget(Command5[1]);
    ticks->addWidget(new QLabel(QStringLiteral("Отметить всех"), listFrame));
    ticks->addSpacing(12);
    ticks->addWidget(Command5[0]);
    ticks->addWidget(new QLabel(QStringLiteral("Снять все отметки"), listFrame));
    ticks->addStretch(1);
    listLayout->addLayout(ticks);
    rightLayout->addWidget(listFrame, 1);
    outer->addWidget(rightPane, 1);

    connect(Command1[0], &QToolButton::clicked, this, &QDialog::reject);
    connect(Command1[1], &QToolButton::clicked, this, &frmMailSingle::SendMessage);
    connect(Check2, &QCheckBox::toggled, this, &frmMailSingle::LoadGirlsList);
    // The two radio buttons exclude each other, so either choice toggles the first one. Connecting
    // the second as well would load the list twice for one click.
    connect(Option1[0], &QRadioButton::toggled, this, &frmMailSingle::athletesOrCoaches);
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, &frmMailSingle::sortBy);
    connect(Command5[1], &QToolButton::clicked, this, [this] { tickAll(true); });
    connect(Command5[0], &QToolButton::clicked, this, [this] { tickAll(false); });

    // Comes last because it writes to the fields, boxes and list created above and sets the
    // window's size from the finished layout.
    Form_Load();
    core::FixedWindow::apply(this);
}

void frmMailSingle::showModal(Context context, QWidget* parent) {
    frmMailSingle window(std::move(context), parent);
    window.exec();
}

void frmMailSingle::Form_Load() {
    const MailSettings stored = MailSettings::read();
    m_sender = stored.sendusername;
    // An absent password is not a lost one: only a stored password that cannot be decoded sets
    // m_passwordLost, which later makes SendMessage refuse.
    if (!stored.sendpassword.isEmpty()) {
        const std::optional<QString> password = MailPassword::DeCodePSW(stored.sendpassword);
        m_password = password.value_or(QString());
        m_passwordLost = !password;
    }
    Text1[0]->setText(m_sender);
    // Compared exactly, with case counting; for any other value the window writes a single letter
    // to the recipient from the context.
    const bool group = m_context.MailFrom == QLatin1String("GroupMail");
    if (group) {
        Text1[1]->setText(QStringLiteral("Групповая рассылка"));
        Text1[2]->setText(QStringLiteral("Групповая рассылка"));
        // Clearing and filling the three boxes changes their indexes again and again. The flag
        // turns those LoadGirlsList calls into no-ops, and one load follows when all the filters
        // are in place.
        m_loading = true;
        FillCombo();
        m_loading = false;
        LoadGirlsList();
    } else {
        Text1[1]->setText(m_context.recipientName);
        Text1[2]->setText(m_context.recipientAddress);
    }
    rightPane->setVisible(group);
    // The pane is shown or hidden first, so that sizeHint() measures the layout the user will see.
    // The width asked for is 1100 pixels for a group and 565 for a single letter.
    core::WindowRoom::resize(this, QSize(group ? kGroupWidth : kSingleWidth, sizeHint().height()));
}

void frmMailSingle::FillCombo() {
    const MailRecipients recipients(m_context.database, m_context.SectionKEY);
    // In the order of the filter labels: group, coach, base. LoadGirlsList reads index 0 as no
    // filter, so each list has to begin with an entry that is not a real name; a name in that
    // place could not be filtered by.
    const QStringList lists[] = {recipients.groupNames(), recipients.coachNames(), recipients.baseNames()};
    for (size_t i = 0; i < Combo1.size(); ++i) {
        Combo1[i]->clear();
        Combo1[i]->addItems(lists[i]);
        Combo1[i]->setCurrentIndex(0);
    }
}

// Does nothing while the boxes are being filled or while coaches are shown, so a filter's signal
// cannot put athletes into the coaches' list.
void frmMailSingle::LoadGirlsList() {
    if (m_loading || !Option1[0]->isChecked())
        return;
    // The first entry, or no entry at all (index -1), gives an empty string, and any later entry
    // gives its text. With the group box at 2 and the others at 0, only the group's name is passed
    // on.
    const auto chosen = [this](size_t i) {
        return Combo1[i]->currentIndex() > 0 ? Combo1[i]->currentText() : QString();
    };
    const MailRecipients recipients(m_context.database, m_context.SectionKEY);
    const auto rows = recipients.LoadGirlsList({chosen(0), chosen(1), chosen(2), Check2->isChecked()});
    // Deletes the old items, which the tree owns, and their ticks with them: after a change of
    // filter, addressees the user had unticked come back ticked.
    ListView1->clear();
    for (const MailRecipients::Row& r : rows) {
        auto* item = new MailListItem(ListView1, QStringList{r.name, r.address, r.group, r.coach, r.base});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what gives the row its check box, in the name column. SendMessage
        // reads the same column to decide who is written to.
        item->setCheckState(0, Qt::Checked);
    }
    resetSort();
}

// Neither the three filters nor Check2 has a part here, which is why athletesOrCoaches hides them.
// Group, coach and base stay empty to keep the five columns, with the address still in column 1,
// where SendMessage looks for it.
void frmMailSingle::LoadCoachList() {
    const MailRecipients recipients(m_context.database, m_context.SectionKEY);
    ListView1->clear();
    for (const MailRecipients::Row& r : recipients.LoadCoachList()) {
        auto* item = new MailListItem(ListView1, QStringList{r.name, r.address, {}, {}, {}});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    resetSort();
}

void frmMailSingle::athletesOrCoaches() {
    const bool athletes = Option1[0]->isChecked();
    Check2->setVisible(athletes);
    for (size_t i = 0; i < Combo1.size(); ++i) {
        m_filterLabels[i]->setVisible(athletes);
        Combo1[i]->setVisible(athletes);
        Command4[i]->setVisible(athletes);
    }
    // Columns 2 to 4 (group, coach, base) have no content for coaches. When athletes return, the
    // columns are shown again at their starting width of 93 pixels.
    for (int c = 2; c < 5; ++c) {
        ListView1->setColumnHidden(c, !athletes);
        if (athletes)
            ListView1->setColumnWidth(c, kColumnWidth);
    }
    if (athletes)
        LoadGirlsList();
    else
        LoadCoachList();
}

// Called after each reload. The sort state, the arrow and the order of the rows are put back
// together, since a header click works on from m_sort and would otherwise not match what is on the
// screen.
void frmMailSingle::resetSort() {
    m_sort.reset();
    for (int c = 0; c < ListView1->columnCount(); ++c)
        ListView1->headerItem()->setIcon(c, QIcon());
    ListView1->headerItem()->setIcon(0, style()->standardIcon(QStyle::SP_ArrowUp));
    ListView1->sortItems(0, Qt::AscendingOrder);
}

void frmMailSingle::sortBy(int column) {
    for (int c = 0; c < ListView1->columnCount(); ++c)
        ListView1->headerItem()->setIcon(c, QIcon());
    // The click must be registered before ascending() is read: both the arrow and the sort order
    // below take their direction from the updated state.
    m_sort.click(column);
    ListView1->headerItem()->setIcon(
        column, style()->standardIcon(m_sort.ascending() ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    ListView1->sortItems(column, m_sort.ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Changes only the rows now in the list; addressees hidden by a filter are not in it and are not
// mailed.
void frmMailSingle::tickAll(bool ticked) {
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

void frmMailSingle::attach(int index) {
    const QString path = ui::prompt().openFile(QStringLiteral("Open"), QString());
    // A cancelled dialog gives an empty path and leaves the file chosen earlier in place; a new
    // choice replaces it.
    if (!path.isEmpty())
        Text2[static_cast<size_t>(index)]->setText(path);
}

void frmMailSingle::SendMessage() {
    // Said before any letter is tried: none could go out.
    if (!m_context.provider.configured() || m_passwordLost) {
        // When both reasons hold, the lost password is the one reported.
        ui::prompt().msgBox(m_passwordLost ? SenderAccount::passwordLost(false)
                                           : MailProvider::notConfiguredText(),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // In a group mailing the first value is only the caption shown in the address box, not an
    // address; the real addresses go to GroupMailing::send in `rows`.
    MailMessage message{Text1[2]->text(), m_sender, Text1[3]->text(), Text1_4->toPlainText(), {}};
    // An empty box is added too, so the list has one entry for each box, and code that reads it
    // must expect empty paths.
    for (const QLineEdit* box : Text2)
        message.attachments << box->text();
    const MailAccount account = SenderAccount::account(m_context.provider, m_sender, m_password);
    Mailer& mailer = m_context.mailer;
    if (m_context.MailFrom == QLatin1String("GroupMail")) {
        std::vector<GroupMailing::Row> rows;
        // Unticked rows are passed along with their flag set to false, in the order the list is
        // sorted in now. Column 1 is the address.
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = ListView1->topLevelItem(i);
            rows.push_back({item->checkState(0) == Qt::Checked, item->text(1)});
        }
        GroupMailing::Outcome outcome;
        {
            // The wait covers the whole mailing and ends with this block, before the result is
            // shown; `outcome` is declared outside so that it outlives it.
            const SendingWait wait(mailer, this);
            outcome = GroupMailing::send(rows, mailer, account, message);
        }
        // An unreachable server gets the provider's text in place of the mailing's own summary.
        // The icon is chosen separately, from done() alone.
        ui::prompt().msgBox(
            outcome.failure == MailFailure::Unreachable
                ? m_context.provider.unreachableText(QStringLiteral("Не удалось выполнить рассылку"))
                : GroupMailing::text(outcome),
            ui::Buttons::Ok, outcome.done() ? ui::Icon::Information : ui::Icon::Warning);
        return;
    }
    bool sent = false;
    {
        const SendingWait wait(mailer, this);
        sent = mailer.Send_Mail(account, message);
    }
    // The causes are tested from the particular to the general: an unreachable server, then an
    // attachment, where the mailer's own explanation is added, and last the advice to check the
    // settings. The letter stays in the window, so it can be corrected and sent again.
    if (sent)
        ui::prompt().msgBox(QStringLiteral("Письмо отправлено"), ui::Buttons::Ok, ui::Icon::Information);
    else if (mailer.lastFailure() == MailFailure::Unreachable)
        ui::prompt().msgBox(m_context.provider.unreachableText(QStringLiteral("Не удалось отправить письмо")),
                            ui::Buttons::Ok, ui::Icon::Warning);
    else if (mailer.lastFailure() == MailFailure::Attachment)
        ui::prompt().msgBox(QStringLiteral("Не удалось отправить письмо! ") + mailer.attachmentProblem(),
                            ui::Buttons::Ok, ui::Icon::Warning);
    else
        ui::prompt().msgBox(
            QStringLiteral("Не удалось отправить письмо! Проверьте настройки почты отправителя и "
                           "подключение к интернету."),
            ui::Buttons::Ok, ui::Icon::Warning);
}

} // namespace comm
