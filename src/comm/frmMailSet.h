#pragma once

#include "comm/MailProvider.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace comm {

class Mailer;

// "Настройка почты отправителя": the sender's address at the provider and
// its password, stored per user (the password sealed), and a test message
// to the address itself.
class frmMailSet : public QDialog {
    Q_OBJECT
public:
    frmMailSet(Mailer& mailer, MailProvider provider, QWidget* parent = nullptr);
    static void showModal(Mailer& mailer, const MailProvider& provider, QWidget* parent = nullptr);

    // Command1(1): false when a check stopped it (or the password could not be sealed).
    bool SaveMailSettings();
    // Command1(2).
    void SendTestMail();
    // Command1(0).
    void Exit();

    bool changed() const { return m_changed; }

    std::array<QToolButton*, 3> Command1{};
    QLineEdit* Text1 = nullptr; // the local part
    QComboBox* Combo1 = nullptr;
    QLineEdit* txtPassword1 = nullptr;
    QCheckBox* Check1 = nullptr;

private:
    void Form_Load();
    void localPartChanged();

    Mailer& m_mailer;
    MailProvider m_provider;
    bool m_changed = false;
};

} // namespace comm
