#pragma once

#include "refbooks/RefBook.h"
#include "refbooks/RefBookCard.h"
#include "refbooks/RefBookSetup.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class MainHooks;
struct MainState;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QToolButton;

namespace refbooks {

// The frame shared by the reference-book editors: a toolbar of five buttons
// (close, save, add, rename, delete), the list of entries, the card of the
// selected entry, the card-changed and list-changed flags, the save question
// on changing the selection and on closing, and the refresh of the main
// window when the window closes after the list changed. Each book brings its
// rules (RefBook), its card (RefBookCard) and its texts (RefBookSetup).
class RefBookEditor : public QDialog {
    Q_OBJECT
public:
    RefBookEditor(RefBookSetup setup, std::unique_ptr<RefBook> book, MainState& state, MainHooks& hooks,
                  QWidget* parent = nullptr);
    ~RefBookEditor() override;

    // The frame's operations; the toolbar and the list call them.
    void FillList();
    void FillCard();
    bool SaveCard();
    void AddEntry();
    void RenameEntry();
    void DelEntry();

    // What the athlete card's list for this book should show after the
    // window closed in add mode: the name just added, else empty.
    const QString& cardListText() const { return m_cardListText; }

    bool cardChanged() const { return m_cardChanged; }
    bool listChanged() const { return m_listChanged; }
    const RefEntry* current() const;

    void reject() override;

protected:
    // Called by the constructors of the windows once the card exists: loads the list.
    void setCard(RefBookCard* card);
    RefBook& book() const { return *m_book; }
    MainState& state() const { return m_state; }
    MainHooks& hooks() const { return m_hooks; }
    QListWidget* list() const { return List1; }

    enum class Change { Added, Renamed, Deleted };
    // After an add, a rename or a delete has been stored.
    virtual void afterChange(Change change, const RefEntry& entry);

    void showEvent(QShowEvent* event) override;

    // Runs an action, showing a failure of the data file as the engine's error.
    void guarded(const std::function<void()>& action);

private:
    bool queryClose();
    void selectRow(int row);
    void onRowChanged(int row);
    bool isDuplicate(const QString& typed, const QString& stored, int skipRow) const;
    bool inAddMode() const;

    RefBookSetup m_setup;
    std::unique_ptr<RefBook> m_book;
    MainState& m_state;
    MainHooks& m_hooks;

    QHBoxLayout* m_body = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QToolButton*, 5> Command1{};
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Label17 = nullptr;
    QPointer<RefBookCard> m_card;

    std::vector<RefEntry> m_entries;
    int m_current = -1;
    bool m_listFilled = false;
    bool m_cardChanged = false;
    bool m_listChanged = false;
    bool m_selecting = false;
    bool m_shownOnce = false;
    QString m_lastAdded;
    QString m_cardListText;
};

} // namespace refbooks
