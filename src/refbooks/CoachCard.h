#pragma once

#include "refbooks/CoachBook.h"
#include "refbooks/RefBookCard.h"

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;
class QToolButton;
struct MainState;

namespace refbooks {

class CoachMail;

// A coach's card: declined forms, category, title, judging, phone and e-mail,
// and the letter to the coach.
class CoachCard : public RefBookCard {
    Q_OBJECT
public:
    CoachCard(const CoachBook& book, MainState& state, CoachMail& mail, QWidget* parent = nullptr);
    void clear() override;
    void load(const RefEntry& entry) override;
    bool save(const RefEntry& entry) override;
    void entrySelected(const RefEntry* entry) override;
    void renamed(const RefEntry& entry) override;

    // Command2, "Написать письмо".
    void WriteLetter();

private:
    const CoachBook& m_book;
    MainState& m_state;
    CoachMail& m_mail;
    std::optional<RefEntry> m_current;

    std::array<QLineEdit*, 2> Text2{};
    std::array<QComboBox*, 3> Combo1{};
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QToolButton* Command2 = nullptr;
};

} // namespace refbooks
