/*
 * Lets the user edit the sender's mailbox at the given provider, save it and send a test letter to
 * that same address. The constructor builds and connects the widgets, then calls Form_Load, which
 * fills the boxes from SenderAccount and clears m_changed. From then on an edit sets m_changed, a
 * successful save clears it, and Exit asks about saving while it is set. Saving and testing both
 * put the boxes through SenderAccount::refusal first, and the test uses what stands in the boxes,
 * saved or not.
 */
#include "comm/frmMailSet.h"

#include "comm/LocalPart.h"
#include "comm/Mailer.h"
#include "comm/SenderAccount.h"
#include "comm/SendingWait.h"
#include "core/FixedWindow.h"
#include "platform/ui/InputFilter.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace comm {
namespace {

QLabel* darkRed(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Only the text colour changes, in a copy of the label's own palette, so its other colours
    // stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    label->setPalette(palette);
    return label;
}

} // namespace

frmMailSet::frmMailSet(Mailer& mailer, MailProvider provider, QWidget* parent)
    : QDialog(parent), m_mailer(mailer), m_provider(std::move(provider)) {
    setObjectName(QStringLiteral("frmMailSet"));
    setWindowTitle(QStringLiteral("Настройка почты отправителя"));
    core::FixedWindow::setFlags(this);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    auto* strip = new QHBoxLayout;
    struct Button {
        const char* tip;
        QStyle::StandardPixmap icon;
    };
    // The position is the button's role: 0 leaves, 1 saves, 2 sends the test. The connections
    // further down go by the same indexes, so a reordering here has to be repeated there.
    const Button buttons[] = {{"Выход", QStyle::SP_DialogCloseButton},
                              {"Сохранить", QStyle::SP_DialogSaveButton},
                              {"Проверить настройки", QStyle::SP_DialogApplyButton}};
    for (size_t i = 0; i < Command1.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(buttons[i].tip));
        b->setIcon(style()->standardIcon(buttons[i].icon));
        b->setAutoRaise(true);
        strip->addWidget(b);
        Command1[i] = b;
    }
    strip->addStretch(1);
    outer->addLayout(strip);

    QLabel* attention = darkRed(QStringLiteral("Внимание!"), this);
    QFont big = attention->font();
    // Relative to the label's own font: 10 points become 12.5.
    big.setPointSizeF(big.pointSizeF() * 1.25);
    big.setBold(true);
    attention->setFont(big);
    attention->setAlignment(Qt::AlignHCenter);
    outer->addWidget(attention);
    QLabel* notice = darkRed(
        QStringLiteral("Функционал находится в стадии разработки. В настоящее время отправка почты доступна "
                       "только с адресов отправителя @") +
            m_provider.MailDomain,
        this);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignHCenter);
    outer->addWidget(notice);

    auto* frame = new QGroupBox(QStringLiteral("Почта отправителя"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel(QStringLiteral("Почтовый адрес*:"), frame), 0, 0);
    Text1 = new QLineEdit(frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    // Typed, pasted and dropped characters alike; an address pasted whole
    // gives its part before the "@". Keys that type nothing (Delete, cut,
    // undo, select all) edit the box as in any other.
    ui::InputFilter::install(
        Text1,
        [](QChar typed, const QString&, int) {
            return LocalPart::allowedCharacter(typed) ? std::optional<QChar>(typed) : std::nullopt;
        },
        &LocalPart::beforeAt);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("@"), frame), 0, 2);
    Combo1 = new QComboBox(frame);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(false);
    grid->addWidget(Combo1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Пароль от почты:"), frame), 1, 0);
    txtPassword1 = new QLineEdit(frame);
    txtPassword1->setObjectName(QStringLiteral("txtPassword1"));
    txtPassword1->setEchoMode(QLineEdit::Password);
    txtPassword1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // one "*" a character
    grid->addWidget(txtPassword1, 1, 1);
    Check1 = new QCheckBox(QStringLiteral("Показать символы"), frame);
    Check1->setObjectName(QStringLiteral("Check1"));
    grid->addWidget(Check1, 1, 3);
    auto* note =
        new QLabel(QStringLiteral("* Необходимо указать реальный адрес электронной почты и пароль."), frame);
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 4);
    grid->addWidget(
        darkRed(QStringLiteral("  Поле должно содержать только часть почтового адреса до @ !"), frame), 3, 0,
        1, 4);
    grid->setColumnStretch(1, 1);
    outer->addWidget(frame);

    connect(Command1[0], &QToolButton::clicked, this, &frmMailSet::Exit);
    connect(Command1[1], &QToolButton::clicked, this, &frmMailSet::SaveMailSettings);
    connect(Command1[2], &QToolButton::clicked, this, &frmMailSet::SendTestMail);
    connect(Text1, &QLineEdit::textChanged, this, &frmMailSet::localPartChanged);
    connect(txtPassword1, &QLineEdit::textChanged, this, [this] { m_changed = true; });
    // `activated` comes only from the user's choice, not from setCurrentIndex, so filling the list
    // does not count as a change. The text boxes' textChanged also fires on setText, which is why
    // Form_Load clears the flag at its end.
    connect(Combo1, &QComboBox::activated, this, [this] { m_changed = true; });
    connect(Check1, &QCheckBox::toggled, this, [this](bool shown) {
        txtPassword1->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });

    // Called after the connections, so a stored local part set by setText goes through
    // localPartChanged as typed text does.
    Form_Load();
    resize(480, sizeHint().height());
    core::FixedWindow::apply(this);
}

// Returns only when the window is closed. The window keeps a reference to the mailer but its own
// copy of the provider.
void frmMailSet::showModal(Mailer& mailer, const MailProvider& provider, QWidget* parent) {
    frmMailSet window(mailer, provider, parent);
    window.exec();
}

void frmMailSet::Form_Load() {
    Combo1->addItem(m_provider.MailDomain);
    Combo1->setCurrentIndex(0);
    const SenderAccount::Boxes boxes = SenderAccount::load(m_provider);
    Text1->setText(boxes.local);
    // A stored domain that is not in the list gives -1, and the provider's domain at index 0 is
    // selected instead.
    const int domain = Combo1->findText(boxes.domain);
    Combo1->setCurrentIndex(domain >= 0 ? domain : 0);
    txtPassword1->setText(boxes.password);
    // Has to follow the setText calls above, which raise the flag through textChanged; otherwise
    // Exit would ask about changes nobody made.
    m_changed = false;
    // Form_Load runs inside the constructor, so this message appears before the settings window
    // itself.
    if (boxes.passwordUnreadable)
        ui::prompt().msgBox(SenderAccount::passwordLost(true), ui::Buttons::Ok, ui::Icon::Warning);
}

// Cuts off whatever reaches the box from the "@" on. setText raises textChanged again and
// re-enters this method once: "club@host" becomes "club", the second pass finds nothing to cut,
// and the recursion ends.
void frmMailSet::localPartChanged() {
    m_changed = true;
    const QString text = Text1->text();
    const QString local = LocalPart::beforeAt(text);
    if (local != text)
        Text1->setText(local);
}

// Both failures return before the flag is cleared, so the edits still count as unsaved and Exit
// goes on asking about them.
bool frmMailSet::SaveMailSettings() {
    if (const std::optional<QString> refusal = SenderAccount::refusal(Text1->text(), txtPassword1->text())) {
        ui::prompt().msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    if (!SenderAccount::save(m_provider, Text1->text(), Combo1->currentText(), txtPassword1->text())) {
        ui::prompt().msgBox(SenderAccount::sealFailure(), ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    m_changed = false;
    return true;
}

// Stores nothing and leaves m_changed alone, so settings can be tried before they are saved. The
// boxes are checked before the provider, so a faulty entry is reported first.
void frmMailSet::SendTestMail() {
    if (const std::optional<QString> refusal = SenderAccount::refusal(Text1->text(), txtPassword1->text())) {
        ui::prompt().msgBox(*refusal, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (!m_provider.configured()) {
        ui::prompt().msgBox(MailProvider::notConfiguredText(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    const QString address = SenderAccount::address(Text1->text(), Combo1->currentText());
    bool sent = false;
    {
        // The wait lives only in this block: it ends as soon as Send_Mail returns, before a
        // message box with the result opens.
        const SendingWait wait(m_mailer, this);
        sent = m_mailer.Send_Mail(SenderAccount::account(m_provider, address, txtPassword1->text()),
                                  SenderAccount::testMessage(address));
    }
    // The mailer's failure is asked for only when the send did not succeed. An unreachable server
    // gets the provider's own text; other failures share the general one.
    if (sent)
        ui::prompt().msgBox(SenderAccount::testSent(address), ui::Buttons::Ok, ui::Icon::Information);
    else if (m_mailer.lastFailure() == MailFailure::Unreachable)
        ui::prompt().msgBox(m_provider.unreachableText(QStringLiteral("Не удалось отправить письмо")),
                            ui::Buttons::Ok, ui::Icon::Warning);
    else
        ui::prompt().msgBox(SenderAccount::testFailed(), ui::Buttons::Ok, ui::Icon::Warning);
}

// Only Cancel keeps the window open. No leaves the stored settings as they were, and Yes tries to
// save them first.
void frmMailSet::Exit() {
    if (m_changed) {
        const ui::Answer answer = ui::prompt().msgBox(QStringLiteral("Данные изменены. Сохранить изменения?"),
                                                      ui::Buttons::YesNoCancel, ui::Icon::Question);
        if (answer == ui::Answer::Cancel)
            return;
        if (answer == ui::Answer::Yes)
            SaveMailSettings(); // the window closes even when a check stopped the save
    }
    // Used for each way out of this method; showModal does not look at the dialog's result.
    accept();
}

} // namespace comm
