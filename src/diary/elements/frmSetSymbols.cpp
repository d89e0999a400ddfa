/*
 * Runs the modal window where element tables are kept: a list of tables on the left, tickable
 * sections on the right, a description below. Selecting a table goes through List1_Click, which
 * first settles an edited description, then moves m_currentSetId and has FillCard show the new
 * table. Names and ticks are written as soon as they change and then refill the diary's list,
 * while the description stays pending under m_descrChanged. Programmatic filling also triggers
 * widget signals, so the fill methods block them or reset the flag afterwards. Button and list
 * actions run through guarded, which reports exceptions.
 */
#include "diary/elements/frmSetSymbols.h"

#include "core/ErrorReport.h"
#include "core/FixedWindow.h"
#include "core/ListColumns.h"
#include "core/MainHooks.h"
#include "core/MainState.h"
#include "core/MenuPictures.h"
#include "platform/ui/Prompt.h"
#include "refbooks/RefBookText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace elements {
namespace {

// Layout sizes are written in twips and divided by this: a 375-twip button becomes 25 pixels.
constexpr int kTwipsPerPixel = 15;
const QString kSaveQuestion = QStringLiteral("Данные изменены. Сохранить изменения?");

} // namespace

frmSetSymbols::frmSetSymbols(const db::Database& database, MainState& state, MainHooks& hooks,
                             QWidget* parent)
    : QDialog(parent), m_tables(database), m_state(state), m_hooks(hooks) {
    setObjectName(QStringLiteral("frmSetSymbols"));
    setWindowTitle(QStringLiteral("Наборы Элементов (для дневника)"));
    core::FixedWindow::setFlags(this);
    setModal(true);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 4);
    auto* strip = new QHBoxLayout;
    strip->setSpacing(0);
    const struct {
        const char* tip;
        int picture;
    } buttons[5] = {{"Выход", 3},
                    {"Сохранить", 2},
                    {"Добавить набор", 36},
                    {"Переименовать набор", 41},
                    {"Удалить набор", 37}};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Command1(%1)").arg(i));
        b->setToolTip(QString::fromUtf8(buttons[i].tip));
        b->setIcon(core::MenuPictures::image1(buttons[i].picture));
        b->setFixedSize(375 / kTwipsPerPixel, 375 / kTwipsPerPixel);
        b->setAutoRaise(true);
        Command1[static_cast<size_t>(i)] = b;
        strip->addWidget(b);
    }
    strip->addStretch(1);
    outer->addLayout(strip);

    auto* lists = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("Наборы Элементов (названия)"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    List1 = new QListWidget(Frame1);
    List1->setObjectName(QStringLiteral("List1"));
    (new QVBoxLayout(Frame1))->addWidget(List1);
    lists->addWidget(Frame1, 1);
    Frame2 = new QGroupBox(QStringLiteral("Показывать набор для секций:"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    List2 = new QListWidget(Frame2);
    List2->setObjectName(QStringLiteral("List2"));
    (new QVBoxLayout(Frame2))->addWidget(List2);
    // A set's or section's name longer than its list ends with "…" and
    // shows whole in its tooltip.
    for (QListWidget* list : {List1, List2})
        core::ListColumns::install(list, {{0, core::ListColumns::Kind::Name}});
    lists->addWidget(Frame2, 1);
    outer->addLayout(lists, 1);
    Frame3 = new QGroupBox(QStringLiteral("Краткое описание набора"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Text1 = new QPlainTextEdit(Frame3);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFixedHeight(1200 / kTwipsPerPixel);
    (new QVBoxLayout(Frame3))->addWidget(Text1);
    outer->addWidget(Frame3);
    // 7200 by 6000 twips gives 480 by 400 pixels. The size hint wins where fonts or translated
    // texts need more, since a fixed window cannot be enlarged by the user.
    setFixedSize((QSize(7200, 6000) / kTwipsPerPixel).expandedTo(sizeHint()));

    connect(Command1[0], &QToolButton::clicked, this, &frmSetSymbols::close);
    connect(Command1[1], &QToolButton::clicked, this, [this] { guarded([this] { SaveCard(); }); });
    connect(Command1[2], &QToolButton::clicked, this, [this] { guarded([this] { AddSet(); }); });
    connect(Command1[3], &QToolButton::clicked, this, [this] { guarded([this] { RenameSet(); }); });
    connect(Command1[4], &QToolButton::clicked, this, [this] { guarded([this] { DelSet(); }); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { guarded([this] { List1_Click(); }); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { RenameSet(); }); });
    connect(List2, &QListWidget::itemChanged, this, [this] { guarded([this] { List2_Click(); }); });
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { m_descrChanged = true; });

    // FillList already shows the first table's card, but List2 has no rows at that moment and no
    // section can be ticked. FillCard therefore runs again once FillSections has created the rows.
    guarded([this] {
        FillList();
        FillSections();
        FillCard();
    });
    // Filling Text1 emits textChanged, which is already connected. Clearing the flag here also
    // covers a fill cut short by an exception, so that opening the window does not count as an
    // edit.
    m_descrChanged = false;
}

void frmSetSymbols::showModal(const db::Database& database, MainState& state, MainHooks& hooks,
                              QWidget* parent) {
    frmSetSymbols w(database, state, hooks, parent);
    w.exec();
}

// Slots run from Qt's event loop, which exceptions must not cross. An action that throws is
// abandoned at that point and its error shown; steps it had finished stay done.
void frmSetSymbols::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        core::showCurrentError();
    }
}

// Names come in row order, so a row number of List1 can serve as the index that RenameSet tells
// isDuplicate to leave out.
QStringList frmSetSymbols::listedNames() const {
    QStringList names;
    for (int i = 0; i < List1->count(); ++i)
        names << List1->item(i)->text();
    return names;
}

void frmSetSymbols::FillList() {
    {
        // Clearing the list and choosing a row would emit currentRowChanged and run List1_Click on
        // a half-filled list. The signals stay blocked until the rows and m_setIndexes agree, and
        // List1_Click is then called once by hand.
        const QSignalBlocker quiet(List1);
        List1->clear();
        m_setIndexes.clear();
        for (const ElementTables::Table& t : m_tables.all()) {
            auto* item = new QListWidgetItem(t.name, List1);
            // The row carries the table's id, used for the card, renaming and removal. The table's
            // number is a different value and goes into m_setIndexes at the same position, where
            // DelSet looks it up by row.
            item->setData(Qt::UserRole, static_cast<qlonglong>(t.id));
            m_setIndexes.push_back(t.number);
        }
        if (List1->count() > 0)
            List1->setCurrentRow(0);
    }
    // Selecting the first table settles the description still shown (into
    // the table it belongs to) and shows the first table.
    if (List1->count() > 0)
        List1_Click();
    m_descrChanged = false;
}

void frmSetSymbols::FillSections() {
    // Setting flags, check state or data on an item already in the list emits itemChanged, which
    // would have List2_Click save sections while the rows are being built.
    const QSignalBlocker quiet(List2);
    List2->clear();
    for (const ElementTables::Section& s : m_tables.sections()) {
        auto* item = new QListWidgetItem(s.name, List2);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, s.key);
    }
}

// Shows the table of m_currentSetId from a blank start: ticks and text are cleared first, so
// without a selected or existing table the card stays empty.
void frmSetSymbols::FillCard() {
    m_cardFilling = true;
    {
        const QSignalBlocker quiet(List2);
        for (int i = 0; i < List2->count(); ++i)
            List2->item(i)->setCheckState(Qt::Unchecked);
        Text1->clear();
        const auto card = m_currentSetId ? m_tables.card(*m_currentSetId) : std::nullopt;
        if (card) {
            if (card->description)
                Text1->setPlainText(*card->description);
            // A stored key that matches no row of List2 is passed over and gets no tick.
            for (const QString& key : card->sections)
                for (int i = 0; i < List2->count(); ++i)
                    if (List2->item(i)->data(Qt::UserRole).toString() == key) {
                        List2->item(i)->setCheckState(Qt::Checked);
                        break;
                    }
            if (List2->count() > 0)
                List2->setCurrentRow(0);
        }
    }
    // Text1 is not blocked above, so clear and setPlainText have raised the flag. Only typing
    // after this point counts as a change.
    m_descrChanged = false;
    m_cardFilling = false;
}

void frmSetSymbols::SaveCard() {
    if (m_currentSetId)
        m_tables.saveDescription(*m_currentSetId, Text1->toPlainText());
    m_descrChanged = false;
}

// Yes saves and clears the flag; No leaves it set. The caller then replaces the text through
// FillCard, which clears it, or closes the window.
void frmSetSymbols::settleDescription() {
    if (m_descrChanged &&
        ui::prompt().msgBox(kSaveQuestion, ui::Buttons::YesNo, ui::Icon::Question) == ui::Answer::Yes)
        SaveCard(); // into the table the description belongs to
}

void frmSetSymbols::List1_Click() {
    QListWidgetItem* item = List1->currentItem();
    if (List1->count() == 0 || !item)
        return;
    // This must come before m_currentSetId moves, because SaveCard writes the text to whatever
    // table that id names.
    settleDescription();
    m_currentSetId = item->data(Qt::UserRole).toLongLong();
    FillCard();
}

void frmSetSymbols::List2_Click() {
    if (m_cardFilling)
        return;
    // The ticks are saved as a whole list, not as the one change. With one section ticked and a
    // second just added, both keys are passed to saveSections.
    QStringList keys;
    for (int i = 0; i < List2->count(); ++i)
        if (List2->item(i)->checkState() == Qt::Checked)
            keys << List2->item(i)->data(Qt::UserRole).toString();
    // m_currentSetId keeps its last value when the list becomes empty, so having an id is not
    // enough: the table must still have a card.
    if (!m_currentSetId || !m_tables.card(*m_currentSetId))
        return;
    m_tables.saveSections(*m_currentSetId, keys);
    m_hooks.FillCombo7();
}

void frmSetSymbols::AddSet() {
    // Cancelling the prompt gives an empty name, the same as entering only spaces, and nothing is
    // added.
    const QString name =
        refbooks::trimSpaces(ui::prompt().inputBox(ElementTables::addPrompt()).value_or(QString()));
    if (ElementTables::isDuplicate(listedNames(), name)) {
        ui::prompt().msgBox(ElementTables::duplicateWarning(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    if (name.isEmpty())
        return;
    m_tables.add(name, m_state.ClubKey);
    FillList();
    // FillList has selected the first row, so the new table is looked up by its name. The
    // duplicate check above is what makes the name good enough to find it.
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->text() == name) {
            {
                // The blocked signal and the direct List1_Click make the card load once, even when
                // the new table is already the current first row and no row change would be
                // signalled.
                const QSignalBlocker quiet(List1);
                List1->setCurrentRow(i);
            }
            List1_Click();
            break;
        }
    m_hooks.FillCombo7();
}

void frmSetSymbols::RenameSet() {
    QListWidgetItem* item = List1->currentItem();
    if (List1->count() == 0 || !item || !m_currentSetId)
        return;
    const QString name =
        refbooks::trimSpaces(ui::prompt()
                                 .inputBox(ElementTables::renamePrompt(item->text()), QString(), item->text())
                                 .value_or(QString()));
    if (name.isEmpty())
        return;
    // The table's own name does not count: a change of case alone is accepted.
    if (ElementTables::isDuplicate(listedNames(), name, List1->row(item))) {
        ui::prompt().msgBox(ElementTables::duplicateWarning(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // The stored name changes first: if that throws, the list still shows the old one. The list is
    // not refilled, so the selection and an unsaved description remain as they were.
    m_tables.rename(*m_currentSetId, name);
    item->setText(name);
    m_hooks.FillCombo7();
}

void frmSetSymbols::DelSet() {
    const int row = List1->currentRow();
    if (List1->count() == 0 || row < 0 || !m_currentSetId)
        return;
    // A table shown in more than one section is refused before any question is asked. Its ticks
    // have to be reduced first.
    if (m_tables.inSeveralSections(*m_currentSetId)) {
        ui::prompt().msgBox(ElementTables::severalSectionsWarning(), ui::Buttons::Ok, ui::Icon::Warning);
        return;
    }
    // Elements are counted by table number, not by id. The answer only changes the wording of the
    // question; a table with elements can still be deleted.
    const bool hasElements = m_tables.elementCount(m_setIndexes.at(static_cast<size_t>(row))) > 0;
    if (ui::prompt().msgBox(ElementTables::deleteQuestion(List1->item(row)->text(), hasElements),
                            ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
        return;
    m_tables.remove(*m_currentSetId);
    FillList();
    // With no table left the card shows none.
    if (List1->count() == 0)
        FillCard();
    m_hooks.FillCombo7();
}

void frmSetSymbols::done(int result) {
    // Every way out passes here. The question has no Cancel: the window
    // closes either way.
    if (!m_closing) {
        // Set before the question appears, so a second call to done while it is open does not ask
        // again. An error while saving is shown and the window still closes.
        m_closing = true;
        guarded([this] { settleDescription(); });
    }
    QDialog::done(result);
}

} // namespace elements
