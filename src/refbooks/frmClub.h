#pragma once

#include "refbooks/ClubCard.h"

#include <QDialog>
#include <QImage>

#include <array>

class MainHooks;
class frmMenuPic;
struct MainState;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QToolButton;

namespace db {
class Database;
}

namespace refbooks {

// The club card "О Клубе": the club's names, addresses and contacts, its
// director, a note and the logo. Saving it renames the club in the main
// window's caption and in the first six order kinds.
class frmClub : public QDialog {
    Q_OBJECT
public:
    // The logo's popup is mnuPopUp13 of the popup host `menus`.
    frmClub(db::Database& database, MainState& state, MainHooks& hooks, frmMenuPic& menus,
            QWidget* parent = nullptr);
    static void showModal(db::Database& database, MainState& state, MainHooks& hooks, frmMenuPic& menus,
                          QWidget* parent = nullptr);

    void ToWord();
    void MyCaption();
    bool SaveCard();
    void FillCard();
    void mnuClear_Click();
    void mnuSaveAs_Click();
    void mnuCopy_Click();
    void mnuLoad_Click();
    void mnuPaste_Click();

    // Opens the club's web site from the site box; only http and https addresses.
    void OpenSite();
    // Enables the logo menu's items for the logo and the clipboard as they are now.
    void updateLogoMenu();

    bool changed() const { return m_changed; }
    bool logoChanged() const { return m_logoChanged; }
    const QImage& logo() const { return m_logo; }
    QString boxText(int box) const;
    void setBoxText(int box, const QString& text);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLogo(const QImage& picture);
    bool queryClose();

    db::Database& m_db;
    MainState& m_state;
    MainHooks& m_hooks;
    frmMenuPic& m_menus;
    ClubCard m_card;

    QWidget* Picture1 = nullptr;
    std::array<QToolButton*, 4> Command1{};
    QLabel* Image2 = nullptr;
    QTextEdit* m_fullName = nullptr;  // Text1(0)
    QPlainTextEdit* m_note = nullptr; // Text1(7)
    std::array<QWidget*, ClubCard::kTexts> Text1{};
    QAction* mnuLoad = nullptr;
    QAction* mnuPaste = nullptr;
    QAction* mnuCopy = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuClear1 = nullptr;

    QImage m_logo;
    bool m_changed = false;
    bool m_logoChanged = false;
    bool m_filling = false;
};

} // namespace refbooks
