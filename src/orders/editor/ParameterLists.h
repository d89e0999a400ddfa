#pragma once

#include "core/SavedOrderRow.h"
#include "orders/editor/KindParameters.h"
#include "orders/editor/OrderRows.h"

#include <QString>

#include <optional>

class QComboBox;

namespace orders {

class frmPrintOrder;

// The order editor's kind list and paragraph parameters: filling them from
// the books, loading a kind's template card, the lists' handlers with their
// companion lists, the presets of the coaches and the base from the chosen
// groups, the two dates, and the keyword substitution into the paragraph and
// basis texts.
//
// The group and coach lists keep each entry's row ID as its number, so a
// paragraph row restores exactly the entries it was made with.
class ParameterLists {
public:
    explicit ParameterLists(frmPrintOrder& window);

    void wire();

    void FillCombo();
    // Refills the kind list from the data file, keeping the chosen position
    // while it is still listed.
    void refillKinds();
    void FillCard();
    void SetCoach();
    void FillBases();
    void SetBase();
    void Combo1_Click();
    void Combo2_Click(int index);
    void DTPicker1_Change();
    void DTPicker2_Change();
    void SplitText();
    void SplitTextT5();
    void SplitBase();

    // Chooses entry `position` of Combo2(list) as the user would: the list's
    // handler runs, also when the entry is chosen already.
    void select(int list, int position);
    // The kind chosen (the entry's number), 0 without one.
    int kind() const;
    int LastKindIndex() const { return m_lastKindIndex; }
    void setLastKindIndex(int position) { m_lastKindIndex = position; }
    // What the controls show, for a new row of the order list.
    OrderRows::Settings settings() const;
    // Puts a paragraph row's parameters back into the lists (the groups
    // first, so that their coaches give way to the paragraph's own) and the
    // effective date, and the base its athletes were added with (`base`,
    // when known) into the base list, then substitutes the paragraph text.
    // An expulsion's basis stays as it is shown.
    void restore(const core::SavedOrderRow& paragraph, const std::optional<QString>& base = std::nullopt);

private:
    void fillKinds();
    void setReasons(const QStringList& reasons, int selected);
    // After the reasons were made again: the basis shown before stays shown.
    // `reason` is its place in the old list, -1 when it was none of its items.
    void keepBasis(int reason, const QString& shown);

    frmPrintOrder& w;
    int m_lastKindIndex = 0;
    QString m_paragraphTemplate;
    QString m_basisTemplate;
};

} // namespace orders
