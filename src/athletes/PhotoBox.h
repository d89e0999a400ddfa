#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
struct MainState;

namespace athletes {

// The athlete's photo on the card: the frame with the photo or the
// placeholder, the four photo buttons and the right-click popup; load from a
// file, paste, copy, save as BMP, clear. A changed photo reaches GIRL_PHOTO
// with the next card save (storedBitmap).
class PhotoBox : public QWidget {
    Q_OBJECT
public:
    PhotoBox(MainState& state, std::function<bool()> listHasRows, QWidget* parent = nullptr);

    // FillCard: shows the stored picture of GIRL_PHOTO (empty: the
    // placeholder). The flags are the card's to reset.
    void showStored(const QByteArray& bytes);
    bool hasPhoto() const { return !m_picture.isNull(); }
    const QImage& picture() const { return m_picture; }
    // SaveCard: the shown photo redrawn at its shown size as a BMP (W1 and H1
    // of the main window take the box in twips); nothing when no photo is shown.
    std::optional<QByteArray> storedBitmap();

    // Set by load, paste and clear; SaveCard stores the photo only while it is set.
    bool PhotoChanged = false;

    void mnuPicLoad_Click() { OpenPicture(); }
    void OpenPicture();
    void mnuPicPaste_Click();
    void mnuPicCopy_Click();
    void mnuSavePhotoAs_Click();
    void mnuPicClear_Click();
    void PicResize();
    // The popup as the right button's release over the photo or the placeholder
    // prepares it; returns the menu ready to show.
    QMenu* preparePopup(bool overPhoto);

    QFrame* Picture4 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Image4 = nullptr;
    std::array<QPushButton*, 4> Command1{};
    QMenu* mnuPopup5 = nullptr;
    QAction* mnuPicLoad = nullptr;
    QAction* mnuPicPaste = nullptr;
    QAction* mnuPicCopy = nullptr;
    QAction* mnuSavePhotoAs = nullptr;
    QAction* mnuPicClear = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture(const QImage& picture);
    void changed();

    MainState& m_state;
    std::function<bool()> m_listHasRows;
    QImage m_picture;
};

} // namespace athletes
