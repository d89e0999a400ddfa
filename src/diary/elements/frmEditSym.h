#pragma once

#include <QDialog>
#include <QImage>

#include <array>
#include <cstdint>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace elements {

class frmSymboles;
class ScoreBox;

// "Элемент": adds an element to the catalogue's table or edits the element of
// the catalogue grid's current row and steps through its rows, as the
// catalogue's AddEl says when it opens. Works on the catalogue's grid: reads
// the element's ID from the current row, moves the current row, writes the
// saved values back into the row. Images are addressed by index: 0 the
// symbol, 1 the picture.
class frmEditSym : public QDialog {
    Q_OBJECT
public:
    explicit frmEditSym(frmSymboles& catalogue, QWidget* parent = nullptr);
    static void showModal(frmSymboles& catalogue);

    void LoadElement();
    void SaveElement();
    void JustifyImage(int index);
    void OpenPicture(int index);
    void SaveAsSym(int index);
    void mnuPicClear_Click() { ClearImage(MenuImageIndex); }
    void mnuPicCopy_Click() { CopyImage(MenuImageIndex); }
    void mnuPicLoad_Click() { OpenPicture(MenuImageIndex); }
    void mnuPicPaste_Click() { PasteImage(MenuImageIndex); }
    void mnuSaveAs_Click() { SaveAsSym(MenuImageIndex); }

    void Command1_Click(int index);
    void Command2_Click(int index);
    void Command4_Click(int index);
    // A mouse-up on image `index` or on its box; the right button shows the popup.
    void Picture1_MouseUp(int index, Qt::MouseButton button);
    // A mouse-up on the frame "Элемент" (0) or "Картинка" (1).
    void Frame_MouseUp(int index);

    bool addMode() const { return m_addMode; }
    const QImage& image(int index) const { return m_images.at(static_cast<size_t>(index)); }
    // Where image `index` stands in its box, in twips.
    QRect imageTwips(int index) const { return m_shown.at(static_cast<size_t>(index)); }

    bool PictureChanged = false;
    bool TextChanged = false;
    std::int64_t CurrentElementID = 0;
    int MenuImageIndex = 0;

    std::array<QToolButton*, 2> Command1{};
    std::array<QToolButton*, 4> Command4{};
    QLabel* Label1 = nullptr;
    QGroupBox* Frame2 = nullptr; // "Элемент"
    QGroupBox* Frame3 = nullptr; // "Картинка"
    QPlainTextEdit* Text1 = nullptr;
    ScoreBox* Text2 = nullptr;
    std::array<QFrame*, 2> Picture1{};
    std::array<QLabel*, 2> Image1{};
    std::array<QFrame*, 2> Shape1{};
    std::array<QToolButton*, 10> Command2{};

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearImage(int index);
    void CopyImage(int index);
    void PasteImage(int index);
    void setImage(int index, const QImage& picture);
    void selectImage(int index);
    void showPosition();
    // "Элемент изменен. Сохранить изменения?" when something changed; false on Cancel.
    bool settleChanges();
    QPixmap shownPixmap(int index) const;

    frmSymboles& m_catalogue;
    bool m_addMode = false;
    bool m_loading = false;
    std::array<QImage, 2> m_images;
    std::array<QRect, 2> m_shown;
};

} // namespace elements
