#pragma once

#include "refbooks/GroupBook.h"
#include "refbooks/RefBookCard.h"

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace refbooks {

// A group's card: training stage, declined forms, expulsion form and monthly
// fee (saved with the card), and its default coach and base (stored as soon
// as they are chosen).
class GroupCard : public RefBookCard {
    Q_OBJECT
public:
    GroupCard(const GroupBook& book, QWidget* parent = nullptr);
    void clear() override;
    void load(const RefEntry& entry) override;
    bool save(const RefEntry& entry) override;
    void entrySelected(const RefEntry* entry) override;
    void beforeRename() override;

    void FillBases();
    void FillCoach();
    void CheckSpBases();
    void CheckCoach();

private:
    void baseChosen(int index);
    void coachChosen(int index);
    void selectQuietly(QComboBox* box, int index);
    void reselect(QComboBox* box, const QString& stored, void (GroupCard::*chosen)(int));

    const GroupBook& m_book;
    std::optional<RefEntry> m_current;

    QComboBox* Combo1 = nullptr; // bases
    QComboBox* Combo2 = nullptr; // coaches
    QLineEdit* Text1 = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Label3 = nullptr;
};

} // namespace refbooks
