/*
 * Runs one modal window for a book of names, shaped by BookSetup and reading and writing through
 * CompetitionBook. FillList loads the rows and selects the first; that selection runs List1_Click,
 * which moves m_currentId and loads the card, so the list, the ID and the card change together.
 * Saving, renaming and deleting act on m_currentId. m_cardChanged marks typed card text not yet
 * written: both leaving a row and closing the window ask about it first.
 */
#include "competitions/BookEditor.h"

#include "core/FixedWindow.h"
#include "core/ListColumns.h"
#include "platform/db/TextRules.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace competitions {
namespace {

// 1440 twips to the inch at 96 pixels to the inch. 375 gives a button of 25 pixels, 4200 a window
// width of 280.
constexpr int kTwipsPerPixel = 15;
const QString kSaveQuestion = QStringLiteral("Данные изменены. Сохранить изменения?");

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

} // namespace

BookEditor::BookEditor(BookSetup setup, std::unique_ptr<CompetitionBook> book, QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)), m_book(std::move(book)) {
    setObjectName(m_setup.windowName);
    setWindowTitle(m_setup.caption);
    core::FixedWindow::setFlags(this);
    setModal(true);
    QFont f = font();
    f.setPointSizeF(8.25);
    setFont(f);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    // The order is that of Command1 and of the setup's tooltips: exit, save, add, rename, delete.
    // The connections below rely on the same indexes.
    static const std::array<QStyle::StandardPixmap, 5> icons = {
        QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogNewFolder,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_TrashIcon};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(m_setup.tooltips[static_cast<size_t>(i)]);
        b->setIcon(style()->standardIcon(icons[static_cast<size_t>(i)]));
        b->setFixedSize(375 / kTwipsPerPixel, 375 / kTwipsPerPixel);
        b->setAutoRaise(true);
        Command1[static_cast<size_t>(i)] = b;
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    outer->addLayout(buttons);
    // The save button stands second from the left only where there is a card to save.
    Command1[1]->setVisible(m_setup.saveShown);

    Frame1 = new QGroupBox(m_setup.listFrame, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* listLayout = new QVBoxLayout(Frame1);
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // A name longer than the list ends with "…" and shows whole in its tooltip.
    core::ListColumns::install(List1, {{0, core::ListColumns::Kind::Name}});
    listLayout->addWidget(List1);
    outer->addWidget(Frame1, 1);

    if (m_setup.card) {
        Frame2 = new QGroupBox(m_setup.cardFrame, this);
        Frame2->setObjectName(QStringLiteral("Frame2"));
        auto* cardLayout = new QHBoxLayout(Frame2);
        if (!m_setup.cardLabel.isEmpty()) {
            Label1 = new QLabel(m_setup.cardLabel, Frame2);
            Label1->setObjectName(QStringLiteral("Label1"));
            cardLayout->addWidget(Label1);
        }
        Text1 = new QLineEdit(Frame2);
        Text1->setObjectName(QStringLiteral("Text1"));
        cardLayout->addWidget(Text1, 1);
        outer->addWidget(Frame2);
        // A hidden card still exists, so its text is loaded and saved as usual. Only the designed
        // height differs: 4500 / 15 = 300 pixels instead of 5400 / 15 = 360.
        Frame2->setVisible(m_setup.cardShown);
        // textChanged also fires when the program sets the text, so m_loadingCard tells FillCard's
        // own changes from the user's typing.
        connect(Text1, &QLineEdit::textChanged, this, [this] {
            if (!m_loadingCard)
                m_cardChanged = true;
        });
    }
    // The designed size, unless the texts need more room with this font.
    setFixedSize((QSize(4200, m_setup.cardShown ? 5400 : 4500) / kTwipsPerPixel).expandedTo(sizeHint()));
    core::FixedWindow::apply(this); // and as wide as its title

    connect(Command1[0], &QToolButton::clicked, this, &BookEditor::close);
    connect(Command1[1], &QToolButton::clicked, this, [this] { guarded([this] { SaveCard(); }); });
    connect(Command1[2], &QToolButton::clicked, this, [this] { guarded([this] { AddEntry(); }); });
    connect(Command1[3], &QToolButton::clicked, this, [this] { guarded([this] { RenameEntry(); }); });
    connect(Command1[4], &QToolButton::clicked, this, [this] { guarded([this] { DelEntry(); }); });
    // Must be connected before the first FillList below, which counts on this signal to set
    // m_currentId.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { guarded([this] { List1_Click(); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { RenameEntry(); }); });

    // Nothing is carried over from an earlier opening.
    guarded([this] {
        // In an empty book no row gets selected and List1_Click does not run, so the card is
        // filled here as well; without an ID it comes up blank.
        FillList();
        if (m_setup.card)
            FillCard();
    });
    m_cardChanged = false;
}

BookEditor::~BookEditor() = default;

// Qt does not support exceptions that leave a slot, so the slots that work with the book all pass
// through this one wrapper.
void BookEditor::guarded(const std::function<void()>& action) {
    refbooks::reportErrors(action);
}

void BookEditor::FillList() {
    {
        // Keeps clear() and the inserts from running List1_Click on a half-built list. The block
        // ends before a row is selected, because that signal is needed.
        const QSignalBlocker quiet(List1);
        List1->clear();
        for (const CompetitionBook::Entry& e : m_book->entries()) {
            auto* item = new QListWidgetItem(e.name, List1);
            // The row carries its database ID; List1_Click takes m_currentId from here, never from
            // the row number.
            item->setData(Qt::UserRole, static_cast<qlonglong>(e.id));
        }
    }
    // Selecting the first item runs the selection's handler, which may ask
    // to save the card still shown; with an empty list the current ID stays.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    // FillCard has already reset the flag if a row was selected; with an empty list only this line
    // does.
    m_cardChanged = false;
}

void BookEditor::List1_Click() {
    if (List1->count() == 0)
        return;
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    if (m_setup.card && m_cardChanged &&
        ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        SaveCard(); // into the row the card was showing
    // Moves only after the question, since SaveCard writes to m_currentId. Going from ID 3 to ID 7
    // with an edited card, Yes stores the text in 3, then the ID becomes 7 and its card is loaded.
    // After No, FillCard simply replaces the typed text.
    m_currentId = item->data(Qt::UserRole).toLongLong();
    if (m_setup.card)
        FillCard();
}

void BookEditor::FillCard() {
    if (!Text1)
        return;
    m_loadingCard = true;
    // Cleared first, so an entry without stored text shows an empty field and not the previous
    // entry's text.
    Text1->clear();
    if (m_currentId)
        if (const auto text = m_book->cardText(*m_currentId))
            Text1->setText(*text);
    m_loadingCard = false;
    m_cardChanged = false;
}

void BookEditor::SaveCard() {
    if (!Text1)
        return;
    if (m_currentId)
        m_book->saveCard(*m_currentId, Text1->text());
    // Reset after the write: if saveCard throws, the text still counts as unsaved.
    m_cardChanged = false;
}

// Compares upper-cased names with the rows on screen. Renaming passes its own row as skipRow, so a
// change of letter case alone is allowed; adding passes -1, which skips no row.
bool BookEditor::isDuplicate(const QString& name, int skipRow) const {
    const QString wanted = db::text::upper(name);
    for (int i = 0; i < List1->count(); ++i)
        if (i != skipRow && db::text::upper(List1->item(i)->text()) == wanted)
            return true;
    return false;
}

void BookEditor::AddEntry() {
    const QString name = refbooks::trimSpaces(
        ui::prompt().inputBox(m_setup.addPrompt, QString(), QString()).value_or(QString()));
    // A missing answer has become an empty name. It matches no row, because entries() leaves out
    // empty names, and so ends quietly at the next test.
    if (isDuplicate(name, -1)) {
        ui::prompt().msgBox(m_setup.duplicate, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (name.isEmpty())
        return;
    m_book->add(name);
    // Selects the first row, and a question about an edited card comes up at that point, while
    // m_currentId is still the earlier entry. The loop then moves on to the new row by its exact
    // name.
    FillList();
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->text() == name) {
            List1->setCurrentRow(i);
            break;
        }
}

QString BookEditor::renameQuestion(const QString& oldName, const QString& newName) const {
    if (m_setup.levelQuestion)
        return m_setup.inUseSubject + oldName +
               QStringLiteral(" используется в проведенных соревнованиях. ") +
               QStringLiteral("Изменить ранее введенные уровни на ") + newName + u'?';
    return m_setup.inUseSubject + oldName + QStringLiteral(" используется в проведенных соревнованиях ") +
           QStringLiteral("и будет изменен на ") + newName + QStringLiteral(". Продолжить?");
}

void BookEditor::RenameEntry() {
    QListWidgetItem* item = List1->currentItem();
    // The count and the item are tested too, because m_currentId can outlast its row once the last
    // entry is deleted.
    if (List1->count() == 0 || !item || !m_currentId)
        return;
    const int row = List1->row(item);
    const QString oldName = item->text();
    const bool used = m_book->inUse(oldName);
    const QString name = refbooks::trimSpaces(
        ui::prompt()
            .inputBox(m_setup.renameWords + QStringLiteral("''") + oldName + QStringLiteral("'':"), QString(),
                      oldName)
            .value_or(QString()));
    if (name.isEmpty())
        return;
    if (isDuplicate(name, row)) {
        ui::prompt().msgBox(m_setup.duplicate, ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    bool rewrite = false;
    if (used) {
        const ui::Answer a = ui::prompt().msgBox(
            renameQuestion(oldName, name),
            m_setup.levelQuestion ? ui::Buttons::YesNoCancel : ui::Buttons::YesNo, ui::Icon::Question);
        // For a level, No goes on with rewrite false: the book gets the new name and the
        // competitions keep the old one. In the other books anything but Yes stops the rename.
        if (a == ui::Answer::Cancel || (!m_setup.levelQuestion && a != ui::Answer::Yes))
            return;
        rewrite = a == ui::Answer::Yes;
    }
    m_book->rename(*m_currentId, oldName, name, rewrite);
    // Reached only if the rename did not throw. No reload is needed, since entries() sorts by ID
    // and a new name does not move the row.
    item->setText(name);
}

void BookEditor::DelEntry() {
    QListWidgetItem* item = List1->currentItem();
    if (List1->count() == 0 || !item || !m_currentId)
        return;
    const QString name = item->text();
    // Competitions refer to an entry by its name, so one in use is refused before the user is
    // asked to confirm.
    if (m_book->inUse(name)) {
        ui::prompt().msgBox(
            m_setup.inUseSubject + quoted(name) +
                QStringLiteral(" используется в проведенных соревнованиях. Удаление не возможно!"),
            ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (ui::prompt().msgBox(m_setup.deleteWords + quoted(name) + u'?', ui::Buttons::YesNo,
                            ui::Icon::Question) != ui::Answer::Yes)
        return;
    m_book->remove(*m_currentId);
    FillList();
}

// The exit button's close(), the title bar and Esc all end up here, so the question about the card
// is asked in one place. Either answer lets the window close.
void BookEditor::reject() {
    if (m_setup.card && m_cardChanged) {
        if (ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
            guarded([this] { SaveCard(); });
        m_cardChanged = false;
    }
    QDialog::reject();
}

} // namespace competitions
