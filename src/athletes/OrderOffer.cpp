/*
 * Turns a change on the athlete's card into an order kind, a question and a preset for the order
 * editor. Each builder starts from base, which sets old and new positions alike, and then
 * overrides only what the change affects. handOver copies the six preset fields into the shared
 * state and leaves out the question, which is the caller's to ask.
 */
#include "athletes/OrderOffer.h"

#include "core/MainState.h"

namespace athletes {
namespace {

// Order kinds as the order editor numbers them.
constexpr std::int16_t kEnrolSchool = 0;
constexpr std::int16_t kTransfer = 2;
constexpr std::int16_t kExpel = 3;
constexpr std::int16_t kGradeAward = 4;

// Old and new start equal, meaning no move. The old group is kept as text, unlike the other
// positions: group 3 gives NewGroup 3 and OldGroup "3".
OrderOffer base(const OrderOffer::Lists& now) {
    OrderOffer o;
    o.NewGroup = static_cast<std::int16_t>(now.group);
    o.OldGroup = QString::number(now.group);
    o.NewCoach = static_cast<std::int16_t>(now.coach);
    o.OldCoach = static_cast<std::int16_t>(now.coach);
    o.NewGrade = static_cast<std::int16_t>(now.grade);
    return o;
}

} // namespace

// Moving from position 2 to 5 gives OldGroup "2", NewGroup 5 and a transfer; from position 0, no
// group, it is an enrolment.
OrderOffer OrderOffer::groupPicked(const Lists& now, int oldGroup, const QString& oldName,
                                   const QString& newName) {
    OrderOffer o = base(now);
    o.OldGroup = QString::number(oldGroup);
    if (oldGroup != 0) {
        o.OrderInd = kTransfer;
        o.question = QStringLiteral("Сформировать приказ о переводе из группы ") + oldName +
                     QStringLiteral(" в группу ") + newName + u'?';
    } else {
        o.OrderInd = kEnrolSchool;
        o.question = QStringLiteral("Сформировать приказ о зачислении в группу ") + newName + u'?';
    }
    return o;
}

OrderOffer OrderOffer::coachPicked(const Lists& now, int oldCoach, const QString& oldName,
                                   const QString& newName) {
    OrderOffer o = base(now);
    o.OldCoach = static_cast<std::int16_t>(oldCoach);
    if (oldCoach != 0) {
        o.OrderInd = kTransfer;
        o.question = QStringLiteral("Сформировать приказ о переводе от тренера ") + oldName +
                     QStringLiteral(" к тренеру ") + newName + u'?';
    } else {
        o.OrderInd = kEnrolSchool;
        o.question = QStringLiteral("Сформировать приказ о зачислении к тренеру ") + newName + u'?';
    }
    return o;
}

// The name serves the question only; the preset takes the grade's position from now.
OrderOffer OrderOffer::gradePicked(const Lists& now, const QString& grade) {
    OrderOffer o = base(now);
    o.OrderInd = kGradeAward;
    o.question = QStringLiteral("Сформировать приказ о присвоении разряда ") + grade + u'?';
    return o;
}

// No list position changed, so old and new stay equal and only the kind tells the two cases apart.
OrderOffer OrderOffer::ticked(const Lists& now, bool active) {
    OrderOffer o = base(now);
    o.OrderInd = active ? kEnrolSchool : kExpel;
    o.question = active ? QStringLiteral("Сформировать приказ о зачислении?")
                        : QStringLiteral("Сформировать приказ об отчислении?");
    return o;
}

void OrderOffer::handOver(MainState& state) const {
    state.OrderInd = OrderInd;
    state.NewGroup = NewGroup;
    state.OldGroup = OldGroup;
    state.NewCoach = NewCoach;
    state.OldCoach = OldCoach;
    state.NewGrade = NewGrade;
}

} // namespace athletes
