#pragma once

#include <QString>

#include <cstdint>

struct MainState;

namespace athletes {

// The order the card offers to compose when the user changes an athlete's
// group, coach, grade or active tick: the question to ask and the preset that
// the order editor reads. Indices are positions in the card's lists, whose
// first item means none.
struct OrderOffer {
    std::int16_t OrderInd = 0;
    std::int16_t NewGroup = 0;
    QString OldGroup;
    std::int16_t NewCoach = 0;
    std::int16_t OldCoach = 0;
    std::int16_t NewGrade = 0;
    QString question;

    // The card's lists as they stand after the pick.
    struct Lists {
        int group = 0;
        int coach = 0;
        int grade = 0;
    };

    // Group picked: transfer from the previous group, or enrolment when there was none.
    static OrderOffer groupPicked(const Lists& now, int oldGroup, const QString& oldName,
                                  const QString& newName);
    // Coach picked: transfer from the previous coach, or enrolment to the coach.
    static OrderOffer coachPicked(const Lists& now, int oldCoach, const QString& oldName,
                                  const QString& newName);
    static OrderOffer gradePicked(const Lists& now, const QString& grade);
    // The athlete list's tick: enrolment in the school when ticked, expulsion when not.
    static OrderOffer ticked(const Lists& now, bool active);

    // Writes the preset into the window state the order editor reads.
    void handOver(MainState& state) const;
};

} // namespace athletes
