#pragma once

#include "diary/elements/ElementTables.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class MainHooks;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QToolButton;
struct MainState;

namespace elements {

// "Наборы Элементов (для дневника)": the element tables are added, renamed,
// described, shown in chosen sections and deleted. Names, existence and
// sections are stored at once and refill the diary's table list
// (MainHooks::FillCombo7); the description waits for "Сохранить" or the
// question when it is left.
class frmSetSymbols : public QDialog {
    Q_OBJECT
public:
    frmSetSymbols(const db::Database& database, MainState& state, MainHooks& hooks,
                  QWidget* parent = nullptr);

    static void showModal(const db::Database& database, MainState& state, MainHooks& hooks,
                          QWidget* parent = nullptr);

    void FillList();
    void FillSections();
    void FillCard();
    void SaveCard();
    void AddSet();
    void RenameSet();
    void DelSet();
    void List1_Click();
    void List2_Click();

    std::optional<std::int64_t> currentSetId() const { return m_currentSetId; }
    bool descriptionChanged() const { return m_descrChanged; }

    std::array<QToolButton*, 5> Command1{};
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QListWidget* List2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QPlainTextEdit* Text1 = nullptr;

    void done(int result) override;

private:
    QStringList listedNames() const;
    void settleDescription();
    void guarded(const std::function<void()>& action);

    ElementTables m_tables;
    MainState& m_state;
    MainHooks& m_hooks;
    std::optional<std::int64_t> m_currentSetId; // CurrentSetID
    std::vector<std::int64_t> m_setIndexes;     // SetIndexes: the table numbers by list position
    bool m_descrChanged = false;                // DescrChanged
    bool m_cardFilling = false;                 // CardFilling
    bool m_closing = false;
};

} // namespace elements
