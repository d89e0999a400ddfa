#pragma once

#include "competitions/BookSetup.h"
#include "competitions/CompetitionBook.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace competitions {

// The window shared by the books of performance kinds, types and levels: a
// row of five buttons (exit, save, add, rename, delete), the list of names
// and, for types and levels, a card of one text field. The window keeps the
// current ID in step with the selection and, with a card, the card-changed
// flag; it refreshes nothing of the main window when it closes, since every
// reader reads the books when it opens.
class BookEditor : public QDialog {
    Q_OBJECT
public:
    BookEditor(BookSetup setup, std::unique_ptr<CompetitionBook> book, QWidget* parent = nullptr);
    ~BookEditor() override;

    void FillList();
    void FillCard();
    void SaveCard();
    void AddEntry();
    void RenameEntry();
    void DelEntry();
    // The selection's handler, also when the window selects an item itself.
    void List1_Click();

    std::optional<std::int64_t> currentId() const { return m_currentId; }
    bool cardChanged() const { return m_cardChanged; }

    std::array<QToolButton*, 5> Command1{};
    QGroupBox* Frame1 = nullptr;
    QListWidget* List1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;

    void reject() override;

protected:
    CompetitionBook& book() const { return *m_book; }

private:
    QString renameQuestion(const QString& oldName, const QString& newName) const;
    bool isDuplicate(const QString& name, int skipRow) const;
    void guarded(const std::function<void()>& action);

    BookSetup m_setup;
    std::unique_ptr<CompetitionBook> m_book;
    std::optional<std::int64_t> m_currentId;
    bool m_cardChanged = false;
    bool m_loadingCard = false;
};

} // namespace competitions
