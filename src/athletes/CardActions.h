#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class CardWindows;
class MainHooks;
struct MainState;

namespace athletes {

// The card's buttons that start work in other windows: new and saved orders
// from the frames "Приказы" and "Разряд", the reference-book shortcuts and
// the mail button; and AddOrder and CheckMail, which other parts call too.
class CardActions {
public:
    // What the buttons read from the card as it stands on the screen.
    struct Card {
        bool listHasRows = false; // the athlete list is not empty
        int group = 0;            // list index of Combo1(1); 0 is the empty item
        int coach = 0;            // list index of Combo1(2)
        int grade = 0;            // list index of Combo1(4); 0 is "б/р"
        QString name;             // Text1(0)
        QString email;            // Text4(10)
        std::int64_t id = 0;      // the athlete the card shows (GirlID)
    };
    // Puts a name just added to a reference book into the card's list
    // (0 base, 1 group, 2 coach) of the athlete the shortcut was used on.
    using AddedName = std::function<void(int list, const QString& name, std::int64_t athlete)>;

    CardActions(MainState& state, MainHooks& hooks, CardWindows& windows, std::function<Card()> card,
                AddedName addedName = {});

    void AddOrder();
    // New order from the card: Command3(i) kinds 0 to 3; Command4(g) award
    // and Command5(g) confirmation of grade g (0 "III юн" to 7 "МС").
    void Command3_Click(int index);
    void Command4_Click(int grade);
    void Command5_Click(int grade);
    // Saved order behind the card's entry; `tag` is the button's Tag.
    void Command6_Click(int index, const QString& tag);
    void Command7_Click(int grade, const QString& tag);
    void Command8_Click(int grade, const QString& tag);
    // Command2(0) base, (1) group, (2) grade, (3) coach, (4) mail. An editor
    // reloads the card when it closes, so the card's edits are asked about
    // first; a name added there goes into the card's list.
    void Command2_Click(int index);

    // True when the sender's account is set: "smtpserver", "sendusername" and
    // "sendpassword" of section "mail" under the executable's name are all
    // present (the password is never read further).
    static bool CheckMail();

private:
    void newOrder(std::int16_t kind, int grade);
    void savedOrder(std::int16_t kind, const QString& tag);

    MainState& m_state;
    MainHooks& m_hooks;
    CardWindows& m_windows;
    std::function<Card()> m_card;
    AddedName m_addedName;
};

} // namespace athletes
