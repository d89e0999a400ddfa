/*
 * Carries an order between the editor window's controls, the row list and the database. Saving
 * checks the rows, gathers the header from the controls and stores both under the key in
 * MainState; loading goes the other way and fills the controls from that key. NewOrder decides
 * whether a save inserts or overwrites, and the unsaved-changes flag decides whether leaving the
 * order asks first. Both are shared with the window, so each path here has to leave them matching
 * what is on screen.
 */
#include "orders/editor/OrderKeeper.h"

#include "core/AppError.h"
#include "core/MainState.h"
#include "core/WebLinks.h"
#include "orders/editor/OrderRowsPane.h"
#include "orders/editor/ParameterLists.h"
#include "orders/editor/SavedOrders.h"
#include "orders/editor/frmPrintOrder.h"
#include "platform/system/Clock.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace orders {
namespace {

// The picker's signals are blocked while the date is set, so handlers meant for a user's change
// don't run.
void setQuietly(QDateEdit* picker, const QDate& date) {
    const QSignalBlocker quiet(picker);
    picker->setDate(date);
}

} // namespace

OrderKeeper::OrderKeeper(frmPrintOrder& window) : w(window) {}

bool OrderKeeper::save() {
    bool saved = false;
    if (w.m_ctx.state.NewOrder) {
        saved = w.SaveNewPrnOrder();
        // True only while duplicate() is running, so an ordinary first save shows no notice.
        if (m_duplicating && saved)
            ui::prompt().msgBox(
                SavedOrders::duplicatedNotice(SavedOrders::fullName(w.Text2->text(), w.DTPicker1->date())),
                ui::Buttons::Ok, ui::Icon::Information);
    } else {
        saved = w.SaveOldPrnOrder();
    }
    w.StBar();
    return saved;
}

namespace {

// A refused or failed save shows why; nothing of the order is stored then.
template <typename Save> bool storeOrder(const std::vector<core::SavedOrderRow>& rows, Save save) {
    // The rows are checked before the callable runs, so a refused order never reaches the
    // database.
    if (const auto why = SavedOrders::refusal(rows)) {
        ui::prompt().msgBox(*why, ui::Buttons::Ok, ui::Icon::Warning);
        return false;
    }
    try {
        save();
        return true;
    } catch (const db::Error& e) {
        ui::prompt().msgBox(
            SavedOrders::failureText(e.code(), e.message(), core::WebLinks::read().supportMail),
            ui::Buttons::Ok, ui::Icon::Critical);
    } catch (const core::AppError& e) {
        ui::prompt().msgBox(
            SavedOrders::failureText(e.number(), e.description(), core::WebLinks::read().supportMail),
            ui::Buttons::Ok, ui::Icon::Critical);
    }
    return false;
}

} // namespace

SavedOrderHeader OrderKeeper::header() const {
    SavedOrderHeader h;
    h.number = w.Text2->text();
    h.date = w.DTPicker1->date();
    // A combo box with nothing selected reports -1; the kind is then stored as 0, and the document
    // kind below likewise.
    h.kind = std::max(w.Combo1->currentIndex(), 0);
    h.kindName = w.Combo1->currentText();
    h.subject = w.Text4->toPlainText();
    h.basis = w.Text5->toPlainText();
    h.signName = w.Text3[1]->text();
    h.signPosition = w.Text3[0]->text();
    h.letterhead = w.Check1->isChecked();
    h.documentKind = std::max(w.Combo8->currentIndex(), 0);
    return h;
}

bool OrderKeeper::saveNew() {
    MainState& s = w.m_ctx.state;
    const bool saved = storeOrder(w.m_list.rows(), [this, &s] {
        // The key is assigned only once the store call has returned. If it throws, SavedKey still
        // names the earlier order.
        s.SavedKey = SavedOrders(w.m_ctx.database).saveNew(header(), w.m_list.rows(), s.SectionKEY).key;
    });
    if (!saved)
        return false;
    // From here the order exists under SavedKey, so the next save overwrites it instead of adding
    // another.
    s.NewOrder = false;
    w.setHaveToSave(false);
    w.StBar();
    return true;
}

bool OrderKeeper::saveOver() {
    MainState& s = w.m_ctx.state;
    SavedOrderHeader h = header();
    // header() reads only the controls and leaves the key unset, so the order to overwrite has to
    // be named here.
    h.key = s.SavedKey;
    const bool saved = storeOrder(w.m_list.rows(), [this, &s, &h] {
        SavedOrders(w.m_ctx.database).saveOver(h, w.m_list.rows(), s.SectionKEY);
    });
    if (saved)
        w.setHaveToSave(false);
    return saved;
}

void OrderKeeper::duplicate() {
    // Set before the save so that save() takes the branch for new orders, although the order shown
    // already has a key.
    w.m_ctx.state.NewOrder = true;
    m_duplicating = true;
    w.mnuSave_Click();
    m_duplicating = false;
    w.UnLockOrder();
}

bool OrderKeeper::askSave() {
    if (!w.HaveToSave())
        return true;
    switch (ui::prompt().msgBox(QStringLiteral("Приказ изменен. Сохранить изменения?"),
                                ui::Buttons::YesNoCancel, ui::Icon::Question)) {
    case ui::Answer::Yes:
        return w.mnuSave_Click();
    case ui::Answer::No:
        // Declining drops the claim to unsaved changes, so a later askSave() doesn't ask about
        // them again.
        w.setHaveToSave(false);
        return true;
    default:
        return false;
    }
}

void OrderKeeper::startNew() {
    if (!askSave())
        return;
    w.m_ctx.state.NewOrder = true;
    w.m_list.clear();
    w.showOrderList();
    w.setAthleteCount(0);
    setQuietly(w.DTPicker1, sys::Clock::today());
    setQuietly(w.DTPicker2, sys::Clock::today());
    w.FillCard();
    w.StBar();
    if (w.Combo1->count() > 0)
        w.Combo1->setCurrentIndex(0);
    for (int k = 0; k < 5; ++k)
        w.m_params->select(k, 0);
    // The remembered kind is brought in line with the combo box, whose index is -1 when it has no
    // entries.
    w.m_params->setLastKindIndex(w.Combo1->currentIndex());
    w.UnLockOrder();
    // Cleared last, after the controls have been reset, so nothing set above leaves the empty
    // order marked as changed.
    w.setHaveToSave(false);
}

void OrderKeeper::openRegister() {
    if (!askSave())
        return;
    if (w.m_openRegister)
        w.m_openRegister();
    if (w.OrderLocked())
        w.LockOrder();
    else
        w.UnLockOrder();
}

// The order of steps matters. The register selects the kind before m_orderLoading is raised, so
// the card it loads is then overwritten by the order's own texts; the data file selects it while
// the flag is up. The rows are assigned after the kind in both cases, because a kind change may
// empty the list.
void OrderKeeper::load(From from) {
    MainState& s = w.m_ctx.state;
    const bool fromRegister = from == From::Register;
    s.NewOrder = false;
    const std::optional<SavedOrderHeader> h = SavedOrders(w.m_ctx.database).header(s.SavedKey);
    if (!h) {
        // A key that names no order leaves the editor as it was.
        w.setHaveToSave(false);
        w.StBar();
        return;
    }
    const auto has = [&h](const char* field) { return !h->isNull(QLatin1String(field)); };
    // Guards the combo box: with 8 entries, a stored kind of 8 or -1 is ignored and the current
    // selection stays.
    const bool kindKnown = has("ORDER_SAVEDH_IND") && h->kind >= 0 && h->kind < w.Combo1->count();
    // The register changes the kind as the user would: the list is emptied
    // and the kind's card loaded, then the order's own texts overwrite it.
    if (fromRegister && kindKnown)
        w.Combo1->setCurrentIndex(h->kind);

    w.m_orderLoading = true;
    if (has("ORDER_SAVEDH_DATE") || fromRegister) {
        // Number and date go together: without a valid date the stored number is dropped too, and
        // the date box shows today.
        if (h->date.isValid()) {
            setQuietly(w.DTPicker1, h->date);
            if (has("ORDER_SAVEDH_NUMB") || fromRegister)
                w.Text2->setText(h->number);
        } else {
            w.Text2->clear();
            setQuietly(w.DTPicker1, sys::Clock::today());
        }
    }
    // The editor's own loading leaves a box whose field is missing as it is;
    // the register writes every field, a missing one as the empty text.
    const auto put = [&has, fromRegister](const char* field, const QString& value,
                                          const std::function<void(const QString&)>& to) {
        if (fromRegister || has(field))
            to(value);
    };
    put("ORDER_SAVEDH_ABOUT", h->subject, [this](const QString& v) { w.Text4->setPlainText(v); });
    put("ORDER_SAVEDH_BASE", h->basis, [this](const QString& v) {
        w.Text5->setPlainText(v);
        // isHidden() is true only for a widget hidden explicitly, so the text also reaches the
        // combo box when the window itself isn't shown yet.
        if (!w.Combo6->isHidden())
            w.Combo6->setEditText(v);
    });
    put("ORDER_SAVEDH_SIGN_P", h->signPosition, [this](const QString& v) { w.Text3[0]->setText(v); });
    put("ORDER_SAVEDH_SIGN_N", h->signName, [this](const QString& v) { w.Text3[1]->setText(v); });
    put("ORDER_SAVEDH_PATH", h->path, [this](const QString& v) { w.Text7->setText(v); });
    w.Check1->setChecked(h->letterhead);
    s.frmPrintOrder.OrderLocked = h->executed;
    if (w.Combo8->count() > 0 && has("ORDER_SAVEDH_VID") && h->documentKind >= 0 &&
        h->documentKind < w.Combo8->count())
        w.Combo8->setCurrentIndex(h->documentKind);
    if (!fromRegister && kindKnown)
        w.Combo1->setCurrentIndex(h->kind);

    w.m_list.assign(SavedOrders(w.m_ctx.database).rows(s.SavedKey));
    w.showOrderList();
    w.m_orderLoading = false;
    w.setAthleteCount(w.m_list.athleteCount());
    if (!w.m_list.empty()) {
        int selected = 0;
        // Runs only for the data file. Paragraph rows are skipped because their column 2 holds the
        // kind, not an athlete key; with no match the first row stays selected.
        for (int i = 0; !fromRegister && i < w.m_list.size(); ++i)
            if (!w.m_list.at(i).isParagraph() && w.m_list.at(i).column(2) == s.GirlKey) {
                selected = i;
                break;
            }
        w.m_rows->select(selected);
        w.ListView2_ItemClick();
    }
    w.StBar();
    w.setHaveToSave(false);
    // An unlocked order loads from the data file without touching the lock; the register has to
    // lift one left by the order shown before.
    if (w.OrderLocked())
        w.LockOrder();
    else if (fromRegister)
        w.UnLockOrder();
}

} // namespace orders
