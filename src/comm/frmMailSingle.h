#pragma once

#include "comm/MailListSort.h"
#include "comm/MailProvider.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace db {
class Database;
}

namespace comm {

class Mailer;

// "Отправить письмо": one message with up to five attached files, to one
// athlete or coach, or to each ticked row of the section's mailing list.
class frmMailSingle : public QDialog {
    Q_OBJECT
public:
    struct Context {
        const db::Database& database;
        QString MailFrom;   // "SingleGirl", "SingleCoach" or "GroupMail"
        QString SectionKEY; // the lists' section
        // The one recipient, as its opener shows it (the card, the coaches editor).
        QString recipientName;
        QString recipientAddress;
        Mailer& mailer;
        MailProvider provider;
    };

    frmMailSingle(Context context, QWidget* parent = nullptr);
    static void showModal(Context context, QWidget* parent = nullptr);

    // Public operations of the window.
    void FillCombo();
    void LoadGirlsList();
    void LoadCoachList();
    void SendMessage(); // Command1(1)

    std::array<QToolButton*, 2> Command1{};
    std::array<QLineEdit*, 4> Text1{}; // sender, name, address, subject
    QPlainTextEdit* Text1_4 = nullptr; // Text1(4), the text
    std::array<QLineEdit*, 5> Text2{};
    std::array<QToolButton*, 5> Command3{}; // attach
    std::array<QToolButton*, 5> Command2{}; // detach
    QWidget* rightPane = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QRadioButton*, 2> Option1{};
    std::array<QComboBox*, 3> Combo1{};
    std::array<QToolButton*, 3> Command4{};
    QTreeWidget* ListView1 = nullptr;
    std::array<QToolButton*, 2> Command5{};

private:
    void Form_Load();
    void attach(int index);
    void athletesOrCoaches();
    void sortBy(int column);
    void resetSort();
    void tickAll(bool ticked);

    Context m_context;
    QString m_sender;
    QString m_password;
    bool m_passwordLost = false; // a password is stored, but it cannot be opened
    bool m_loading = false;
    MailListSort m_sort;
    std::array<QLabel*, 3> m_filterLabels{};
};

} // namespace comm
