#pragma once

#include <QString>

#include <array>

namespace competitions {

// Where the result window finds a participation in the list that opened it.
// The caller mode is the opener's name in MainState::CallFrom: "frmMain" the
// athlete card's competitions list, "Diary" the diary's competition calendar,
// "frmEventsAll" and "frmEventEdit" the participants lists of the list window
// and of the editor.
struct ResultColumns {
    enum class Mode { Card, Diary, Participants };

    Mode mode = Mode::Participants;
    // The competition's boxes; -1 where they come from the competition itself
    // (the participants modes).
    int name = -1;
    int from = -1;
    int to = -1;
    int city = -1;
    int level = -1;
    int competitionKey = -1; // -1: from the competition
    int athleteName = -1;    // -1: the card's name box
    int athleteKey = -1;     // -1: MainState::GirlKey
    int participationKey = -1;
    std::array<int, 4> kinds{};
    int type = -1;
    int group = -1;
    int subGroup = -1;
    int prog = -1;
    int total = -1;
    int place = -1;
    std::array<int, 4> scores{};
    std::array<int, 4> notes{};

    static ResultColumns forMode(const QString& callFrom);
    static Mode modeOf(const QString& callFrom);
};

} // namespace competitions
