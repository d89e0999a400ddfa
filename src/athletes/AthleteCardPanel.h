#pragma once

#include "athletes/AthleteCard.h"
#include "athletes/ExpiryMarking.h"
#include "core/Settings.h"
#include "core/StoredDateEdit.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace athletes {

// The card tab of the main window: the athlete's frames "Спортсмен",
// "Основные сведения", "Личные сведения", "Приказы", "Разряд", "Примечания" and
// "Опции". Controls only, each named as the card has always named it;
// AthleteRegister fills and saves them, the card actions wire the buttons.
class AthleteCardPanel : public QWidget {
    Q_OBJECT
public:
    explicit AthleteCardPanel(QWidget* parent = nullptr);

    // Text1(1) to Text1(4) do not exist; Text1(7), the notes, is multi-line.
    std::array<QLineEdit*, 12> Text1{};
    QPlainTextEdit* Text1Notes = nullptr;      // "Text1(7)"
    std::array<QLineEdit*, 16> Text2{};        // grade orders: award 2k, confirmation 2k+1
    std::array<QLineEdit*, 13> Text4{};        // personal data and documents
    std::array<QComboBox*, 5> Combo1{};        // base, group, coach, second coach, grade
    core::StoredDateEdit* DTPicker1 = nullptr; // birth date
    core::StoredDateEdit* DTPicker3 = nullptr; // certificate valid until
    core::StoredDateEdit* DTPicker4 = nullptr; // insurance valid until
    core::StoredDateEdit* DTPicker6 = nullptr; // grade valid until
    std::array<QToolButton*, 4> Command3{};    // new order of kind k
    std::array<QToolButton*, 4> Command6{};    // saved order of kind k (Tag: its key)
    std::array<QToolButton*, 8> Command4{};    // new award order of grade k
    std::array<QToolButton*, 8> Command5{};    // new confirmation order of grade k
    std::array<QToolButton*, 8> Command7{};    // saved award order (Tag)
    std::array<QToolButton*, 8> Command8{};    // saved confirmation order (Tag)
    std::array<QToolButton*, 5> Command2{};    // reference-book shortcuts and mail
    QToolButton* Command9 = nullptr;           // personal file (Tag: its path)
    QToolButton* Command15 = nullptr;          // contract (Tag: its path)
    QLabel* Image2 = nullptr;                  // the photo
    QLabel* Image4 = nullptr;                  // stands in while there is no photo
    QGroupBox* Frame10 = nullptr;              // "Опции"
    std::array<QCheckBox*, 2> Check1{};        // offer orders; allow typing orders

    // The text of the control that shows a GIRLS text field (box or list).
    QString fieldText(const QString& field) const;
    void setFieldText(const QString& field, const QString& text);
    // Every text box of the card, the notes included.
    QList<QWidget*> textBoxes() const;
    // The order result boxes that only typing-orders-allowed makes editable.
    QList<QLineEdit*> orderBoxes() const;
    // Every button that holds a saved order's key in its Tag.
    QList<QToolButton*> savedOrderButtons() const;

    static QString tag(const QWidget* button);
    static void setTag(QWidget* button, const QString& tag);

    // The card lists as the reference books fill them; a stored name they do
    // not offer is shown by an extra item after them, dropped again on clearing.
    void setListItems(int index, const QStringList& items);
    // Empty boxes, lists on their first item, no saved-order keys, no photo,
    // the four dates at `today`.
    void clearCard(const QDate& today);
    // The stored row on the card; a missing grade validity takes the grade's default.
    void showCard(const AthleteCard& card, const QDate& today);
    AthleteCard::Edits edits() const;
    // What the red marks are tested on, as the card now shows it.
    ExpiryMarking::CardInput markInput() const;
    void showMarks(const ExpiryMarking::CardMarks& marks);
    bool isMarked(const QWidget* control) const;
    void setInputsEnabled(bool enabled);
    void showPhoto(const QByteArray& bytes);
    // When set, the photo is shown by it (the register's photo box) instead.
    std::function<void(const QByteArray&)> photoShown;
    // The card look: font and colours on the text boxes and lists (Text4 up
    // to lastText4), the font on the birth date or on all four dates.
    void applyLook(const core::Look& look, int lastText4, bool allDates);

private:
    QWidget* control(const QString& objectName) const;
    QHash<QString, QWidget*> m_controls;
    std::array<int, 5> m_listCount{}; // items of each card list before any extra one
};

} // namespace athletes
