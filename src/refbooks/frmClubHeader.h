#pragma once

#include "refbooks/ClubCard.h"

#include <QDialog>
#include <QImage>

#include <array>

class QAction;
class frmMenuPic;
class QFrame;
class QLabel;
class QToolButton;

namespace db {
class Database;
}

namespace refbooks {

// The letterhead picture that documents print at their top: shown at its own
// size, centred in its frame, and stored in CLUB_HEADER.
class frmClubHeader : public QDialog {
    Q_OBJECT
public:
    // The picture's popup is mnuPopUp14 of the popup host `menus`.
    frmClubHeader(db::Database& database, frmMenuPic& menus, QWidget* parent = nullptr);
    static void showModal(db::Database& database, frmMenuPic& menus, QWidget* parent = nullptr);

    void CopyLogo();
    void ClearLogo();
    void SaveAsLogo();
    void PasteLogo();
    void SaveLogo();
    void OpenPicture();
    void JustPicture();
    void mnuClear_Click() { ClearLogo(); }
    void mnuCopy_Click() { CopyLogo(); }
    void mnuLoad_Click() { OpenPicture(); }
    void mnuPaste_Click() { PasteLogo(); }
    void mnuSaveAs_Click() { SaveAsLogo(); }

    // Enables the popup's items for the picture and the clipboard as they are now.
    void updatePictureMenu();

    bool changed() const { return m_changed; }
    const QImage& picture() const { return m_picture; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture(const QImage& picture);

    ClubCard m_card;
    frmMenuPic& m_menus;
    QWidget* Picture3 = nullptr;
    std::array<QToolButton*, 7> Command1{};
    QFrame* Picture1 = nullptr;
    QLabel* Image1 = nullptr;
    QAction* mnuLoad2 = nullptr;
    QAction* mnuPaste2 = nullptr;
    QAction* mnuCopy2 = nullptr;
    QAction* mnuSaveAs2 = nullptr;
    QAction* mnuClear2 = nullptr;

    QImage m_picture;
    bool m_changed = false;
};

} // namespace refbooks
