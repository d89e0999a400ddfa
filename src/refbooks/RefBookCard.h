#pragma once

#include "refbooks/RefBook.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace refbooks {

// The card of a reference-book editor: the boxes of the selected entry. The
// frame tells it which entry to load and save; the card tells the frame when
// the user edited a box. Loading and emptying the boxes never count as edits.
class RefBookCard : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Empties the boxes.
    virtual void clear() = 0;
    // Puts the entry's stored fields into the boxes.
    virtual void load(const RefEntry& entry) = 0;
    // Stores the boxes into the entry; false when the card refuses (and said why).
    virtual bool save(const RefEntry& entry) = 0;
    // False when the window may not close as the card stands (and said why).
    virtual bool mayClose() { return true; }
    // The entry now selected (nullptr for an empty list), after its card was loaded.
    virtual void entrySelected(const RefEntry* entry) { (void)entry; }
    // Before a double click on the list renames the entry.
    virtual void beforeRename() {}
    // After the entry took its new name.
    virtual void renamed(const RefEntry& entry) { (void)entry; }

    void setListHasEntries(bool has) { m_listHasEntries = has; }
    bool listHasEntries() const { return m_listHasEntries; }

signals:
    void edited();

protected:
    // Edits of these boxes mark the card changed; with `onlyWithEntries`, only
    // while the list holds entries.
    void watch(QLineEdit* box, bool onlyWithEntries = false);
    void watch(QPlainTextEdit* box, bool onlyWithEntries = false);
    void watch(QComboBox* box, bool onlyWithEntries = false);

    // While one lives, box changes are the program's own and mark nothing.
    class Quiet {
    public:
        explicit Quiet(RefBookCard& card) : m_card(card), m_was(card.m_quiet) { card.m_quiet = true; }
        ~Quiet() { m_card.m_quiet = m_was; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;

    private:
        RefBookCard& m_card;
        bool m_was;
    };

private:
    void changedBy(bool onlyWithEntries);
    bool m_quiet = false;
    bool m_listHasEntries = false;
};

} // namespace refbooks
