/*
 * Fills the editor's parameter lists from the books and keeps the order texts in step with what is
 * chosen in them. Choosing a kind loads its template card, and the raw texts are kept in
 * m_paragraphTemplate and m_basisTemplate. Later changes of a group, coach, grade or date
 * substitute into those raw texts again, never into the filled result. Choosing a group first
 * moves its companion lists and presets the coaches and the base, so that the substitution reads
 * the new values. Signal blockers mark the places where a list is changed without its handler
 * running.
 */
#include "orders/editor/ParameterLists.h"

#include "core/MainState.h"
#include "orders/documents/OrderKinds.h"
#include "orders/editor/EditorBooks.h"
#include "orders/editor/KeywordSubstitution.h"
#include "orders/editor/OrderRowsPane.h"
#include "orders/editor/frmPrintOrder.h"
#include "platform/ui/Prompt.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextOption>

namespace orders {
namespace {

// addItem stores its second argument under Qt::UserRole, so currentData and findData must ask for
// the same role.
constexpr int kNumber = Qt::UserRole;

// Selects without running the list's handler: companion lists have none.
void follow(QComboBox* companion, int position) {
    // A position past the companion's end clears its choice: position 4 in a list of four entries
    // gives -1.
    const QSignalBlocker quiet(companion);
    companion->setCurrentIndex(position < companion->count() ? position : -1);
}

void setAlignment(QPlainTextEdit* box, std::optional<int> code) {
    if (!code)
        return;
    // Without a code the box keeps the alignment it has; a code that is neither right nor centre
    // gives left.
    Qt::Alignment a = Qt::AlignLeft;
    if (*code == OrderKindTemplate::kAlignRight)
        a = Qt::AlignRight;
    else if (*code == OrderKindTemplate::kAlignCentre)
        a = Qt::AlignHCenter;
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(a);
    box->document()->setDefaultTextOption(option);
}

// The entry whose text equals `text` without regard to case; -1 for none or
// for an empty text.
int entryNamed(const QComboBox* list, const QString& text) {
    if (text.isEmpty())
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

ParameterLists::ParameterLists(frmPrintOrder& window) : w(window) {}

// Call it once, since connections to lambdas add up and a second call would run the handlers
// twice. FillCombo and FillCard count on these connections where they change a list without a
// blocker.
void ParameterLists::wire() {
    QObject::connect(w.Combo1, &QComboBox::currentIndexChanged, &w,
                     [this] { w.guarded([this] { Combo1_Click(); }); });
    for (int i = 0; i < 5; ++i)
        QObject::connect(w.Combo2[static_cast<size_t>(i)], &QComboBox::currentIndexChanged, &w,
                         [this, i] { w.guarded([this, i] { Combo2_Click(i); }); });
    // Text5 mirrors Combo6 even while it is hidden, so the basis text can be read from Text5 in
    // both forms.
    QObject::connect(w.Combo6, &QComboBox::currentTextChanged, &w,
                     [this](const QString& text) { w.Text5->setPlainText(text); });
    QObject::connect(w.Combo8, &QComboBox::currentIndexChanged, &w, [this] { w.setHaveToSave(true); });
    QObject::connect(w.DTPicker1, &QDateEdit::dateChanged, &w,
                     [this] { w.guarded([this] { DTPicker1_Change(); }); });
    QObject::connect(w.DTPicker2, &QDateEdit::dateChanged, &w,
                     [this] { w.guarded([this] { DTPicker2_Change(); }); });
}

int ParameterLists::kind() const {
    return w.Combo1->currentIndex() < 0 ? 0 : w.Combo1->currentData(kNumber).toInt();
}

void ParameterLists::select(int list, int position) {
    QComboBox* c = w.Combo2[static_cast<size_t>(list)];
    if (position < 0 || position >= c->count())
        return;
    {
        // The signal is held back and the handler called directly, so it runs exactly once whether
        // or not the position changes. With the signal live, a change would run it twice.
        const QSignalBlocker quiet(c);
        c->setCurrentIndex(position);
    }
    Combo2_Click(list);
}

void ParameterLists::fillKinds() {
    const QSignalBlocker quiet(w.Combo1);
    w.Combo1->clear();
    for (const OrderKinds::Entry& e : OrderKinds(w.m_ctx.database).list())
        w.Combo1->addItem(e.name, e.kind);
    // Leaves the list without a choice, so that a later setCurrentIndex from the callers counts as
    // a change and emits its signal.
    w.Combo1->setCurrentIndex(-1);
}

void ParameterLists::refillKinds() {
    const int position = w.Combo1->currentIndex();
    fillKinds();
    if (position >= 0 && position < w.Combo1->count()) {
        // The order keeps its kind (a kind is its position): only the names
        // are new, so nothing of the order is reloaded.
        const QSignalBlocker quiet(w.Combo1);
        w.Combo1->setCurrentIndex(position);
    } else if (w.Combo1->count() > 0) {
        // The order's kind is gone: the first kind is chosen as a user
        // would choose it.
        w.Combo1->setCurrentIndex(0);
    }
    w.StBar();
}

void ParameterLists::FillCombo() {
    const EditorBooks books(w.m_ctx.database, w.m_ctx.state.SectionKEY);
    fillKinds();
    if (w.Combo1->count() > 0) {
        // A kind handed over beyond the list opens the first kind.
        const int wanted = w.m_ctx.state.OrderInd;
        // For example, a wanted position of 7 in a list of five kinds opens position 0.
        w.Combo1->setCurrentIndex(wanted >= 0 && wanted < w.Combo1->count() ? wanted : 0);
    }

    const std::vector<EditorBooks::Group> groups = books.groups();
    if (groups.empty()) {
        ui::prompt().msgBox(EditorBooks::noGroups(), ui::Buttons::Ok, ui::Icon::Warning);
        w.m_formReady = false;
        return;
    }
    QList<QComboBox*> all{w.Combo2[0], w.Combo2[1], w.Combo2[2], w.Combo2[3], w.Combo2[4], w.Combo3[0],
                          w.Combo3[3], w.Combo4,    w.Combo7,    w.Combo5[1], w.Combo5[2]};
    // The blockers live in this vector until it is cleared, so the filling below runs no handler
    // on half-filled lists.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QComboBox* c : all) {
        quiet.push_back(std::make_unique<QSignalBlocker>(c));
        c->clear();
    }
    // These lists get their entries in one pass and in the same order. That is what lets follow
    // and Combo2_Click use one position for a group in its form, stage and out-of-group lists.
    for (const EditorBooks::Group& g : groups) {
        w.Combo2[0]->addItem(g.name, static_cast<qlonglong>(g.id));
        w.Combo2[3]->addItem(g.name, static_cast<qlonglong>(g.id));
        w.Combo3[0]->addItem(g.toForm);
        w.Combo3[3]->addItem(g.fromForm);
        w.Combo4->addItem(g.stage);
        w.Combo7->addItem(g.outForm);
    }
    const std::vector<EditorBooks::Coach> coaches = books.coaches();
    for (const EditorBooks::Coach& c : coaches) {
        // The two coach lists show different forms of a name but carry the same ID, and they share
        // positions with the plain names in Combo5.
        w.Combo2[2]->addItem(c.fromForm, static_cast<qlonglong>(c.id));
        w.Combo2[1]->addItem(c.toForm, static_cast<qlonglong>(c.id));
        w.Combo5[2]->addItem(c.name);
        w.Combo5[1]->addItem(c.name);
    }
    for (const EditorBooks::Grade& g : books.grades())
        w.Combo2[4]->addItem(g.name, static_cast<qlonglong>(g.index));
    // Filling an empty combo box makes its first entry current, so the choice is taken back while
    // the signals are still blocked.
    for (QComboBox* c : all)
        c->setCurrentIndex(-1);
    // Destroys the blockers. From here on a changed position reaches the handlers again.
    quiet.clear();

    // The groups come before the coaches, because a group's handler may preset coaches; the
    // selects further down then put the coach lists on their first entries.
    select(0, 0);
    select(3, 0);
    if (coaches.empty()) {
        ui::prompt().msgBox(EditorBooks::noCoaches(), ui::Buttons::Ok, ui::Icon::Warning);
        w.m_formReady = false;
        return;
    }
    select(1, 0);
    select(2, 0);
    select(4, 0);
    {
        const QSignalBlocker quietKind(w.Combo8);
        w.Combo8->clear();
        // The order of the two entries matters: FillCard uses a template's documentKind as the
        // position, 0 for the first and 1 for the second.
        w.Combo8->addItems({QStringLiteral("Приказ"), QStringLiteral("Распоряжение")});
    }
    w.Combo8->setCurrentIndex(0);
    // While this flag is set, FillCard and Combo2_Click return at once; cleared, they act on
    // changes.
    w.m_orderLoading = false;
}

void ParameterLists::FillCard() {
    if (w.m_orderLoading)
        return;
    // The fields are emptied before the template is looked up, so a kind without one leaves them
    // blank and not with the previous kind's text.
    w.Text1->clear();
    for (QLineEdit* t : {w.Text3[0], w.Text3[1], w.Text7})
        t->clear();
    w.Text4->clear();
    w.Text5->clear();
    const int k = kind();
    const std::optional<OrderKindTemplate> t = OrderKinds(w.m_ctx.database).templateOf(k);
    if (t) {
        w.Text3[0]->setText(t->signPosition);
        w.Text3[1]->setText(t->signName);
        w.Text4->setPlainText(t->subject);
        w.Text5->setPlainText(t->basis);
        w.Text1->setPlainText(t->text);
        // A document kind that is absent or outside the list leaves Combo8 as it is; with two
        // entries, 2 is ignored.
        if (w.Combo8->count() > 0 && t->documentKind && *t->documentKind >= 0 &&
            *t->documentKind < w.Combo8->count())
            w.Combo8->setCurrentIndex(*t->documentKind);
        setAlignment(w.Text5, t->basisAlignment);
        setAlignment(w.Text1, t->paragraphAlignment);
        setAlignment(w.Text4, t->subjectAlignment);
    }
    const KindParameters uses = KindParameters::of(k);
    // The enabled state set here is read back by settings() as the parameters the kind uses, and
    // restore() asks it before touching the base.
    for (int i = 0; i < 5; ++i)
        w.Combo2[static_cast<size_t>(i)]->setEnabled(uses.lists[i]);
    w.Combo3[0]->setEnabled(uses.uses(KindParameters::GroupTo));
    w.Combo3[3]->setEnabled(uses.uses(KindParameters::GroupFrom));
    w.Combo9->setEnabled(uses.base);
    w.DTPicker2->setEnabled(true);
    w.Combo6->hide();
    w.Text5->show();
    switch (uses.onLoad) {
    case KindParameters::OnLoad::Paragraph:
        // The raw text must be taken before SplitText writes the filled text into the same box, or
        // the keywords would be lost for later changes.
        m_paragraphTemplate = w.Text1->toPlainText();
        SplitText();
        break;
    case KindParameters::OnLoad::ReasonsThenParagraph:
        m_basisTemplate = w.Text5->toPlainText();
        // The order is fixed: SplitTextT5 fills Text5, and SplitBase cuts that filled text into
        // the reasons of Combo6. Choosing the first reason then writes it back to Text5 through
        // the signal, which is why the whole template was stored beforehand.
        SplitTextT5();
        SplitBase();
        m_paragraphTemplate = w.Text1->toPlainText();
        SplitText();
        w.Combo6->show();
        w.Text5->hide();
        break;
    case KindParameters::OnLoad::ParagraphThenBasis:
        m_paragraphTemplate = w.Text1->toPlainText();
        SplitText();
        m_basisTemplate = w.Text5->toPlainText();
        SplitTextT5();
        break;
    case KindParameters::OnLoad::Nothing:
        // A kind of the user's own is shown as its template stands; later
        // parameter changes fill in its own template, not another kind's.
        m_paragraphTemplate = w.Text1->toPlainText();
        break;
    }
}

void ParameterLists::Combo1_Click() {
    const int position = w.Combo1->currentIndex();
    // Choosing the same kind again must not empty the order. Past this test the rows are dropped,
    // since they belong to the kind left behind.
    if (position == m_lastKindIndex)
        return;
    w.m_list.clear();
    w.showOrderList();
    w.MarkExists();
    w.setAthleteCount(0);
    FillCard();
    w.StBar();
    m_lastKindIndex = position;
    w.setHaveToSave(true);
}

void ParameterLists::Combo2_Click(int index) {
    QComboBox* list = w.Combo2[static_cast<size_t>(index)];
    if (w.m_orderLoading || list->count() == 0)
        return;
    const int position = list->currentIndex();
    if (index == KindParameters::GroupTo || index == KindParameters::GroupFrom) {
        follow(w.Combo3[static_cast<size_t>(index)], position);
        follow(index == KindParameters::GroupTo ? w.Combo4 : w.Combo7, position);
        // SetCoach may call select and so come back into this method for a coach list. It goes no
        // deeper, because the coach branches preset nothing. SplitText comes last and sees the new
        // groups and coaches together.
        SetCoach();
        SetBase();
        SplitText();
    } else if (index == KindParameters::CoachFrom && w.Combo1->currentIndex() == 3) {
        follow(w.Combo5[2], position);
        // Both are taken before the rebuild, which clears Combo6. If the second reason was chosen,
        // reason is 1 and the second of the new list is chosen again; a typed basis gives -1.
        const QString shown = w.Combo6->currentText();
        const int reason = w.Combo6->findText(shown, Qt::MatchExactly);
        SplitTextT5();
        SplitBase();
        SplitText();
        keepBasis(reason, shown);
    } else if (index == KindParameters::CoachTo || index == KindParameters::CoachFrom) {
        follow(w.Combo5[static_cast<size_t>(index)], position);
        SplitText();
    } else {
        SplitText();
    }
    w.setHaveToSave(true);
}

// Presets the coaches from the chosen groups by matching names without regard to case. A missing
// link or name ends the preset at that point, so the coach of the to group is looked up only after
// that of the from group was found in the list.
void ParameterLists::SetCoach() {
    const EditorBooks books(w.m_ctx.database, w.m_ctx.state.SectionKEY);
    const auto from = books.groupLinks(w.Combo2[KindParameters::GroupFrom]->currentText());
    if (!from || !from->coachFrom)
        return;
    const int fromEntry = entryNamed(w.Combo2[KindParameters::CoachFrom], *from->coachFrom);
    if (fromEntry < 0)
        return;
    select(KindParameters::CoachFrom, fromEntry);
    const auto to = books.groupLinks(w.Combo2[KindParameters::GroupTo]->currentText());
    if (!to || !to->coachTo)
        return;
    const int toEntry = entryNamed(w.Combo2[KindParameters::CoachTo], *to->coachTo);
    if (toEntry >= 0)
        select(KindParameters::CoachTo, toEntry);
}

void ParameterLists::FillBases() {
    const EditorBooks books(w.m_ctx.database, w.m_ctx.state.SectionKEY);
    const QSignalBlocker quiet(w.Combo9);
    w.Combo9->clear();
    // Position 0 stands for no base, and the lookups in SetBase and restore rely on that.
    w.Combo9->addItem(QString());
    if (!books.hasBases()) {
        ui::prompt().msgBox(EditorBooks::noBases(), ui::Buttons::Ok, ui::Icon::Warning);
        w.m_formReady = false;
        return;
    }
    w.Combo9->addItems(books.bases());
    w.Combo9->setCurrentIndex(0);
}

void ParameterLists::SetBase() {
    if (w.Combo9->count() == 0)
        return;
    const QString group = w.Combo2[KindParameters::GroupTo]->currentText();
    const auto links = EditorBooks(w.m_ctx.database, w.m_ctx.state.SectionKEY).groupLinks(group);
    int entry = -1;
    // An empty base means the blank first entry. It needs its own case because entryNamed gives -1
    // for an empty text.
    if (links && links->base)
        entry = links->base->isEmpty() ? 0 : entryNamed(w.Combo9, *links->base);
    if (entry < 0) {
        w.Combo9->setCurrentIndex(0);
        return;
    }
    w.Combo9->setCurrentIndex(entry);
    const QString tip = QStringLiteral("Тренировочная база для группы ") + group +
                        QStringLiteral(" (в текст приказа не входит)");
    w.Frame13->setToolTip(tip);
    w.Label16->setToolTip(tip);
    w.Combo9->setToolTip(tip);
}

void ParameterLists::DTPicker1_Change() {
    {
        // Blocked so that DTPicker2_Change does not run as well; setDates hands both dates to the
        // list in one step.
        const QSignalBlocker quiet(w.DTPicker2);
        w.DTPicker2->setDate(w.DTPicker1->date());
    }
    w.m_list.setDates(w.DTPicker1->date(), w.DTPicker2->date());
    w.showOrderList();
    w.setHaveToSave(true);
    w.StBar();
    SplitText();
}

void ParameterLists::DTPicker2_Change() {
    if (!w.m_list.empty()) {
        // The row may be -1 when nothing is selected. The view is rebuilt only when the list
        // reports true.
        if (w.m_list.setEffectiveDate(w.m_rows->selectedRow(), w.DTPicker2->date()))
            w.showOrderList();
    }
    w.setHaveToSave(true);
    SplitText();
}

namespace {

// Reads the companion lists as well as the visible ones, so they must have followed their group
// before a substitution. The section is left for the caller to add.
SubstitutionValues valuesOf(const frmPrintOrder& w) {
    SubstitutionValues v;
    v.groupFrom = w.Combo3[3]->currentText();
    v.groupFromShort = w.Combo2[KindParameters::GroupFrom]->currentText();
    v.groupFromOut = w.Combo7->currentText();
    v.groupTo = w.Combo3[0]->currentText();
    v.groupToShort = w.Combo2[KindParameters::GroupTo]->currentText();
    v.coachFrom = w.Combo2[KindParameters::CoachFrom]->currentText();
    v.coachTo = w.Combo2[KindParameters::CoachTo]->currentText();
    v.grade = w.Combo2[KindParameters::Grade]->currentText();
    v.effectiveDate = w.DTPicker2->date();
    return v;
}

} // namespace

void ParameterLists::SplitText() {
    SubstitutionValues v = valuesOf(w);
    v.section = w.m_ctx.state.SectionSKLON;
    // Without a result the box keeps its text. With one, the whole text is replaced, including
    // words typed by hand.
    if (const auto text = KeywordSubstitution::SplitText(m_paragraphTemplate, v))
        w.Text1->setPlainText(*text);
}

void ParameterLists::SplitTextT5() {
    SubstitutionValues v = valuesOf(w);
    v.section = w.m_ctx.state.SectionSKLON;
    if (const auto text = KeywordSubstitution::SplitTextT5(m_basisTemplate, v))
        w.Text5->setPlainText(*text);
}

void ParameterLists::SplitBase() {
    // Reads what Text5 shows now, so SplitTextT5 has to run first.
    setReasons(KeywordSubstitution::SplitBase(w.Text5->toPlainText()), 0);
}

void ParameterLists::keepBasis(int reason, const QString& shown) {
    // A reason of the list stays chosen, in the words of the new coach.
    if (reason >= 0 && reason < w.Combo6->count()) {
        w.Combo6->setCurrentIndex(reason);
        return;
    }
    // A basis of its own (typed, or a saved order's) stays as it is; one that
    // the new list holds is chosen there.
    const int listed = w.Combo6->findText(shown, Qt::MatchExactly);
    if (listed >= 0) {
        w.Combo6->setCurrentIndex(listed);
        return;
    }
    // Clearing the position also empties the edit field, so the text has to be set after it.
    w.Combo6->setCurrentIndex(-1);
    w.Combo6->setEditText(shown);
}

void ParameterLists::setReasons(const QStringList& reasons, int selected) {
    {
        const QSignalBlocker quiet(w.Combo6);
        w.Combo6->clear();
        w.Combo6->addItems(reasons);
        // Adding to an empty list makes entry 0 current while signals are blocked. Going back to
        // -1 makes the choice below a real change, which carries the reason into Text5.
        w.Combo6->setCurrentIndex(-1);
    }
    if (!reasons.isEmpty())
        w.Combo6->setCurrentIndex(selected);
}

OrderRows::Settings ParameterLists::settings() const {
    OrderRows::Settings s;
    s.kind = kind();
    s.number = w.Text2->text();
    s.orderDate = w.DTPicker1->date();
    s.effectiveDate = w.DTPicker2->date();
    s.paragraphText = w.Text1->toPlainText();
    for (int k = 0; k < 5; ++k) {
        const QComboBox* c = w.Combo2[static_cast<size_t>(k)];
        // isEnabledTo leaves the state of the window itself out, so a disabled window does not
        // make its parameters look unused.
        s.uses.lists[k] = c->isEnabledTo(&w);
        if (c->currentIndex() >= 0)
            s.lists[k] = {c->currentData(kNumber).toLongLong(), c->currentText()};
    }
    s.uses.base = w.Combo9->isEnabledTo(&w);
    s.stage = w.Combo4->currentText();
    s.coachFromName = w.Combo5[2]->currentText();
    s.coachToName = w.Combo5[1]->currentText();
    s.base = w.Combo9->currentText();
    s.signPosition = w.Text3[0]->text();
    s.signName = w.Text3[1]->text();
    return s;
}

void ParameterLists::restore(const core::SavedOrderRow& paragraph, const std::optional<QString>& base) {
    // The basis shown is the order's own (a reason, or one typed or saved):
    // the reasons made again on the way leave it as it is.
    const bool reasons = !w.Combo6->isHidden();
    const QString basis = w.Combo6->currentText();
    // The groups first: choosing a group presets the coaches from it, which
    // the paragraph's own coaches then replace.
    using P = KindParameters;
    for (const int k : {P::GroupTo, P::GroupFrom, P::CoachTo, P::CoachFrom, P::Grade}) {
        // The five lists sit in columns 5 to 9 by list number, so list 3 is read from column 8.
        // Empty or non-numeric columns leave the list as it stands.
        const QString stored = paragraph.column(5 + k);
        if (stored.isEmpty())
            continue;
        bool ok = false;
        const qlonglong identity = stored.toLongLong(&ok);
        if (!ok)
            continue;
        const int entry = w.Combo2[static_cast<size_t>(k)]->findData(identity, kNumber);
        if (entry >= 0)
            select(k, entry);
    }
    if (!paragraph.column(10).isEmpty()) {
        const QDate effective = QDate::fromString(paragraph.column(10), QStringLiteral("dd.MM.yyyy"));
        if (effective.isValid()) {
            // The handler would hand this date on to the order list, while here it only comes back
            // from there.
            const QSignalBlocker quiet(w.DTPicker2);
            w.DTPicker2->setDate(effective);
        }
    }
    // The groups put back the to group's own base; the athletes may have
    // been added with another one, which is what the order holds.
    if (base && w.Combo9->isEnabledTo(&w)) {
        const int entry = base->isEmpty() ? 0 : entryNamed(w.Combo9, *base);
        if (entry >= 0)
            w.Combo9->setCurrentIndex(entry);
    }
    if (reasons)
        keepBasis(-1, basis);
    // The substitutions made on the way ran before the date was restored, so one more is needed at
    // the end.
    SplitText();
}

} // namespace orders
