#pragma once

#include "diary/elements/ElementPageContext.h"
#include "diary/elements/ShownAthlete.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class frmMenuPic;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QTableWidget;
class QTimer;
class QWidget;
class MainHooks;
struct MainState;
namespace db {
class Database;
}
namespace elements {
class ElementSetPage;
class PerformedPage;
} // namespace elements

// The elements' part of the main window: the diary pages "Набор Элементов"
// (the athlete's element set, grid `MSFlexGrid1`) and "Элементы" (elements
// performed at a training, grid `MSFlexGrid2`), which the diary's page set
// shows, and the way from them to the element catalogue (`Timer3`).
//
// The diary's button dispatcher hands the element pages' indices of
// `Command10` (45 to 51 and 54) to `Command10_Click`; the pages' own buttons
// call it too. The popup items of `mnuPopup6` and `mnuPopup7` reach the
// `mnu…_Click` operations.
//
// Each page is made the first time it is needed (`buildSetPage`,
// `buildPerformedPage`, or a command or document of its own); its controls
// below are null until then, and a fill of a page not made yet waits for it.
class ElementsPanel : public QObject {
    Q_OBJECT
public:
    // What the main window gives the pages: the athlete selected in its list
    // (nothing while the list is empty), the card's name box, the popup host
    // and its timer `Timer3`.
    struct Wiring {
        std::function<std::optional<elements::ShownAthlete>()> athlete;
        std::function<QString()> cardName;
        std::function<frmMenuPic*()> menus;
        QTimer* timer3 = nullptr;
        QWidget* window = nullptr; // the catalogue's owner
    };

    ElementsPanel(MainState& state, const db::Database& database, MainHooks& main, QObject* parent = nullptr);
    ~ElementsPanel() override;
    void wire(Wiring wiring);

    // The pages, made at their first need; the diary's page set shows them.
    QWidget* buildSetPage();       // page 9 "Набор Элементов"
    QWidget* buildPerformedPage(); // page 5 "Элементы"
    bool isSetPageBuilt() const { return m_setPage != nullptr; }
    bool isPerformedPageBuilt() const { return m_performed != nullptr; }

    QWidget* setPage = nullptr;
    QWidget* performedPage = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QComboBox*, 2> Combo7{};
    QDateEdit* DTPicker5 = nullptr;
    // What CheckLV1 enables while the athlete list has athletes.
    QWidget* Picture15 = nullptr;
    QWidget* Picture20 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QGroupBox* Frame22 = nullptr;
    // The pages' buttons of the diary's array, by index (the button's page is
    // made first); nullptr for another index.
    QAbstractButton* Command10(int index);

    // The pages, made when not made yet.
    elements::ElementSetPage& elementSet();
    elements::PerformedPage& performed();

    // --- the main window's operations of the element pages -------------
    void FormatFlexGrid();
    void FormatFlexGrid2();
    void FillCombo7();
    // The kind list "Исполняемые"/"Желаемые", refilled with the reference lists.
    void FillKindList();
    void FillDiarySYM();
    void FillDiaryEL();
    // An element was edited or deleted in the catalogue: both pages show
    // their elements again, so they and their Word cards carry what is stored.
    void elementsChanged();
    void DelElement();
    void DelElement2();
    void SaveDiaryEL();
    void ToWordDiarySYM();
    void ToWordDiaryEL();
    void Pict_position();
    void SetSymPicture();
    void Check2_Click();
    // "Показывать картинку", kept in the settings; the page takes it when made.
    bool showPicture() const;
    void setShowPicture(bool shown);
    // CheckLV1's part: the element pages' strips and frames.
    void enablePages(bool enabled);

    // The dispatcher's entries of the element pages: true when the index is one of theirs.
    static bool handles(int index);
    bool Command10_Click(int index);
    void mnuAdd_Click();
    void mnuDelEl_Click();
    void mnuElRgister_Click();
    void mnuAddEl_Click();
    void mnuDelEl2_Click();
    void mnuElRgister2_Click();
    // The catalogue one tick after the click (buttons 46, 48, 50, 51).
    void Timer3_Timer();
    QTimer* timer3() const { return m_timer3; }

    // The element catalogue, shown modally now, in the mode ToAddEl and
    // CallFrom give (the main menu's "Таблицы Элементов" sets ToAddEl False).
    void openSymboles();

    // --- what the catalogue uses --------------------------------------
    std::optional<elements::ShownAthlete> athlete() const;
    QString cardName() const;
    frmMenuPic* menus() const;
    MainState& state() const { return m_state; }
    const db::Database& database() const { return m_db; }
    // The training date of the performed-elements page as stored.
    QString trainingDate();

private:
    elements::ElementPageContext context();

    MainState& m_state;
    const db::Database& m_db;
    MainHooks& m_main;
    Wiring m_wiring;
    QTimer* m_timer3 = nullptr;
    elements::ElementSetPage* m_setPage = nullptr;
    elements::PerformedPage* m_performed = nullptr;
    bool m_showPicture = true;
    bool m_pagesEnabled = true;
};
