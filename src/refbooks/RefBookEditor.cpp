/*
 * Runs the dialog shared by the reference books: a list on the left, the selected entry's card
 * beside it and a toolbar above. The constructor builds the frame, and setCard then attaches the
 * card and does the first fill. m_entries mirrors the list row by row and m_current names the row
 * whose card is shown, so program-made selections go through selectRow and the user's through
 * onRowChanged. Adding and deleting read the list again from the book, while renaming patches the
 * one row in place. Closing passes through reject and queryClose, which settle unsaved edits
 * before the main window is refreshed.
 */
#include "refbooks/RefBookEditor.h"

#include "core/FixedWindow.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "platform/db/TextRules.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace refbooks {
namespace {

// A twip is 1/1440 inch, so at 96 pixels per inch a pixel is 15 twips: 375 twips make 25 pixels.
constexpr int kTwipsPerPixel = 15;
const QString kSaveQuestion = QStringLiteral("Данные изменены. Сохранить изменения?");

} // namespace

// The list stays empty here because filling it needs the card. Until setCard runs, m_listFilled is
// false, so onRowChanged returns before it touches m_card.
RefBookEditor::RefBookEditor(RefBookSetup setup, std::unique_ptr<RefBook> book, MainState& state,
                             MainHooks& hooks, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)), m_book(std::move(book)), m_state(state), m_hooks(hooks) {
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    core::FixedWindow::setFlags(this);
    setModal(true);
    QFont f(QStringLiteral("Arial Unicode MS"));
    f.setPointSizeF(8.25);
    setFont(f);
    if (m_setup.twips.isValid())
        resize(m_setup.twips / kTwipsPerPixel);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 0, 4, 4);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(375 / kTwipsPerPixel + 2);
    outer->addWidget(Picture1);

    static const std::array<QStyle::StandardPixmap, 5> icons = {
        QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon};
    int x = 0;
    // The index i picks the tooltip, icon and action, while x moves on just for buttons that
    // exist. A book without a save button therefore shows no gap, its Command1 slot stays null and
    // the later buttons keep their actions.
    for (int i = 0; i < 5; ++i) {
        if (m_setup.tooltips[static_cast<size_t>(i)].isEmpty())
            continue;
        auto* b = new QToolButton(Picture1);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(m_setup.tooltips[static_cast<size_t>(i)]);
        b->setIcon(style()->standardIcon(icons[static_cast<size_t>(i)]));
        b->setGeometry(x, 0, 375 / kTwipsPerPixel, 375 / kTwipsPerPixel);
        // The step is 24 pixels for buttons 25 wide, so neighbours overlap by one pixel.
        x += 360 / kTwipsPerPixel;
        Command1[static_cast<size_t>(i)] = b;
        connect(b, &QToolButton::clicked, this, [this, i] {
            switch (i) {
            case 0:
                close();
                break;
            case 1:
                guarded([this] { SaveCard(); });
                break;
            case 2:
                guarded([this] { AddEntry(); });
                break;
            case 3:
                guarded([this] { RenameEntry(); });
                break;
            default:
                guarded([this] { DelEntry(); });
                break;
            }
        });
    }

    m_body = new QHBoxLayout;
    outer->addLayout(m_body, 1);
    Frame1 = new QGroupBox(m_setup.listFrame, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A name longer than the list ends with "…" and shows whole in its tooltip.
    core::ListColumns::install(List1, {{0, core::ListColumns::Kind::Name}});
    frameLayout->addWidget(List1, 1);
    // The marker of entries hidden from lists belongs to the frame but no book uses it.
    auto* marker = new QHBoxLayout;
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label17 = new QLabel(QStringLiteral("- Не показывать в списках"), Frame1);
    Label17->setObjectName(QStringLiteral("Label17"));
    marker->addWidget(Image1);
    marker->addWidget(Label17, 1);
    frameLayout->addLayout(marker);
    Image1->setVisible(false);
    Label17->setVisible(false);
    m_body->addWidget(Frame1, 1);

    connect(List1, &QListWidget::currentRowChanged, this,
            [this](int row) { guarded([this, row] { onRowChanged(row); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] {
        guarded([this] {
            if (m_card)
                m_card->beforeRename();
            RenameEntry();
        });
    });
}

RefBookEditor::~RefBookEditor() = default;

void RefBookEditor::setCard(RefBookCard* card) {
    m_card = card;
    m_body->addWidget(card, 1);
    // The designed size, unless the card needs more room with this font.
    resize(size().expandedTo(sizeHint()));
    core::FixedWindow::apply(this);
    connect(card, &RefBookCard::edited, this, [this] { m_cardChanged = true; });
    // Loading: the list with its first entry's card, both flags clear.
    guarded([this] { FillList(); });
    m_listChanged = false;
    m_cardChanged = false;
}

// The pointer leads into m_entries and dies when FillList replaces the vector. Callers that refill
// or change the list first take a copy of the entry.
const RefEntry* RefBookEditor::current() const {
    if (m_current < 0 || m_current >= static_cast<int>(m_entries.size()))
        return nullptr;
    return &m_entries[static_cast<size_t>(m_current)];
}

// A db::Error ends the action at the failing step and the caller is not told. Code that needs the
// outcome has to set a variable inside the action, as queryClose does.
void RefBookEditor::guarded(const std::function<void()>& action) {
    reportErrors(action);
}

bool RefBookEditor::inAddMode() const {
    return m_setup.addMode && m_state.AddItem;
}

// Reads the entries afresh and selects the first. m_listFilled is false meanwhile, and stays so if
// entries() throws, which makes onRowChanged ignore the list and SaveCard store nothing. Callers
// that want another row selected do it afterwards.
void RefBookEditor::FillList() {
    m_listFilled = false;
    {
        const QSignalBlocker block(List1);
        List1->clear();
    }
    m_card->clear();
    m_entries = m_book->entries();
    {
        const QSignalBlocker block(List1);
        for (const RefEntry& e : m_entries)
            List1->addItem(e.name);
    }
    m_listFilled = true;
    m_card->setListHasEntries(!m_entries.empty());
    // No row counts as shown until selectRow sets one; for an empty list this stays -1 and
    // current() gives nullptr.
    m_current = -1;
    if (!m_entries.empty())
        selectRow(0);
    else
        m_card->entrySelected(nullptr);
}

void RefBookEditor::selectRow(int row) {
    // A selection made by the program asks nothing: the caller has dropped the edits.
    {
        const QSignalBlocker block(List1);
        List1->setCurrentRow(row);
    }
    // With the list's signals blocked onRowChanged does not run, so m_current has to be set by
    // hand, and before FillCard, which loads whatever current() returns.
    m_current = row;
    FillCard();
    m_card->entrySelected(current());
}

// A row of -1 means the list has no current item, and the row already shown needs no reload, which
// would overwrite the boxes.
void RefBookEditor::onRowChanged(int row) {
    if (!m_listFilled || row < 0 || row == m_current)
        return;
    if (m_cardChanged &&
        ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        SaveCard(); // into the entry still current: the one shown before the click
    m_current = row;
    FillCard();
    m_card->entrySelected(current());
}

void RefBookEditor::FillCard() {
    m_card->clear();
    if (const RefEntry* e = current())
        m_card->load(*e);
    // A text longer than its box shows its beginning, not its end.
    for (QLineEdit* box : m_card->findChildren<QLineEdit*>())
        if (!box->hasFocus())
            box->setCursorPosition(0);
    // The boxes now match the stored entry, so the flag is cleared last, after everything that
    // writes to them.
    m_cardChanged = false;
}

// True also when there is nothing to save, so queryClose can take false to mean that the card
// refused.
bool RefBookEditor::SaveCard() {
    const RefEntry* e = current();
    if (!m_listFilled || !e)
        return true;
    if (!m_card->save(*e))
        return false;
    m_cardChanged = false;
    return true;
}

// Compares the upper-cased forms, so names differing just in case collide. Adding passes -1 to
// test every row; renaming passes its own row, so an entry may change the case of its name or keep
// it as it is.
bool RefBookEditor::isDuplicate(const QString& typed, const QString& stored, int skipRow) const {
    const QString a = db::text::upper(typed);
    const QString b = db::text::upper(stored);
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
        if (i == skipRow)
            continue;
        const QString listed = db::text::upper(m_entries[static_cast<size_t>(i)].name);
        if (listed == a || listed == b)
            return true;
    }
    return false;
}

void RefBookEditor::AddEntry() {
    // Cancelling, an empty answer and one of spaces alone all end up as an empty string. In add
    // mode that closes the window, otherwise nothing happens.
    const QString typed =
        trimSpaces(ui::prompt().inputBox(m_setup.addPrompt, QString(), QString()).value_or(QString()));
    m_lastAdded = typed;
    // The name is tested as it will be stored, so that `Зал "Север"` meets `Зал «Север»`.
    const QString name = typed.isEmpty() ? typed : m_book->storedName(typed);
    if (!typed.isEmpty() && isDuplicate(typed, name, -1)) {
        ui::prompt().msgBox(m_setup.duplicateMessage, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (typed.isEmpty()) {
        if (inAddMode())
            close();
        return;
    }
    m_lastAdded = name;
    const QString id = m_book->add(name);
    m_cardChanged = false;
    FillList();
    // The book's order decides where the new entry lands, so it is found by its ID. FillList has
    // already selected row 0, which stays selected if the ID is not listed.
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (m_entries[static_cast<size_t>(i)].id == id) {
            selectRow(i);
            break;
        }
    m_listChanged = true;
    afterChange(Change::Added, {id, name});
}

void RefBookEditor::RenameEntry() {
    const RefEntry* e = current();
    if (!e)
        return;
    // A copy, because the stored name is overwritten below while the book and the prompt still
    // need the old one.
    const RefEntry old = *e;
    const int row = m_current;
    const Uses uses = m_book->renameUses(old);
    if (uses.any() &&
        ui::prompt().msgBox(uses.renameQuestion(), ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    const QString typed = trimSpaces(
        ui::prompt()
            .inputBox(m_setup.renameWords + QStringLiteral("''") + old.name + QStringLiteral("'':"),
                      QString(), old.name)
            .value_or(QString()));
    const QString name = typed.isEmpty() ? typed : m_book->storedName(typed);
    if (!typed.isEmpty() && isDuplicate(typed, name, row)) {
        ui::prompt().msgBox(m_setup.duplicateMessage, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (typed.isEmpty())
        return;
    // The data file comes first: if this throws, m_entries and the list keep the old name. The
    // list is not read again, so the entry stays in its row even where the new name would sort
    // elsewhere.
    m_book->rename(old, name);
    m_entries[static_cast<size_t>(row)].name = name;
    List1->item(row)->setText(name);
    m_listChanged = true;
    m_card->renamed(m_entries[static_cast<size_t>(row)]);
    // Without this setting, unsaved edits outlive the rename: the card is not reloaded here and
    // the save question will still come.
    if (m_setup.renameDropsCardEdits)
        m_cardChanged = false;
    afterChange(Change::Renamed, m_entries[static_cast<size_t>(row)]);
}

void RefBookEditor::DelEntry() {
    const RefEntry* e = current();
    if (!e)
        return;
    // A copy, because FillList replaces m_entries and afterChange still needs the deleted entry.
    const RefEntry entry = *e;
    if (const auto refusal = m_book->deleteRefusal(entry, static_cast<int>(m_entries.size()))) {
        ui::prompt().msgBox(refusal->text, refusal->buttons, refusal->icon);
        return;
    }
    const Message q = m_book->deleteQuestion(entry);
    if (ui::prompt().msgBox(q.text, q.buttons, q.icon) != ui::Answer::Yes)
        return;
    m_book->remove(entry);
    // Deleting the last entry leaves no row to select, so FillCard does not run and would not
    // clear the flag.
    m_cardChanged = false;
    FillList();
    m_listChanged = true;
    afterChange(Change::Deleted, entry);
}

void RefBookEditor::afterChange(Change, const RefEntry&) {}

void RefBookEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    // Showing the window again after hiding it must not ask the add question a second time.
    m_shownOnce = true;
    // Opened from the athlete card: the window begins with the add question.
    if (inAddMode())
        QTimer::singleShot(0, this, [this] { guarded([this] { AddEntry(); }); });
}

bool RefBookEditor::queryClose() {
    if (m_cardChanged &&
        ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes) {
        // Starts false because guarded swallows a db::Error: if the save throws, the assignment is
        // never reached and the window stays open, just as when the card refuses.
        bool saved = false;
        guarded([this, &saved] { saved = SaveCard(); });
        if (!saved)
            return false; // the edits stay on screen rather than being lost
    }
    // The card is asked after the save, so it judges the stored state; with an empty list it has
    // no say.
    if (!m_entries.empty() && !m_card->mayClose())
        return false;
    m_cardListText.clear();
    if (!m_listChanged)
        return true;
    // The main window is refreshed while this dialog is still open, and not at all when no entry
    // was added, renamed or deleted.
    m_hooks.FillCombo();
    m_hooks.FillCard();
    if (inAddMode())
        m_cardListText = m_lastAdded;
    return true;
}

// QDialog sends both Esc and the closing of a visible window here, so this one override guards
// every such way out. Returning early keeps the dialog open.
void RefBookEditor::reject() {
    if (!queryClose())
        return;
    QDialog::reject();
}

} // namespace refbooks
