#pragma once

#include "competitions/CompetitionContext.h"
#include "competitions/ResultColumns.h"
#include "competitions/ResultStore.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace competitions {

// One participant's result: the participation of the selected row of the
// list that opened the window, with its kinds, scores, remarks, total,
// place, type, group, subgroup and grade performed by. The caller mode is
// MainState::CallFrom, read whenever the window needs it: "frmMain" (the
// athlete card's competitions list), "Diary" (the diary's calendar),
// "frmEventsAll" and "frmEventEdit" (the participants lists). The navigation
// buttons move the caller list's selection.
class frmEvent : public QDialog {
    Q_OBJECT
public:
    // The competition's boxes in the participants modes, as the opener shows it.
    struct Competition {
        QString name;
        QString from;
        QString to;
        QString city;
        QString level;
        QString key;
    };
    // What the participants modes work on: the participants list and the competition.
    struct Caller {
        QTreeWidget* participants = nullptr;
        std::function<Competition()> competition;
    };

    frmEvent(Context context, Caller caller, QWidget* parent = nullptr);
    static void showModal(Context context, Caller caller, QWidget* parent = nullptr);

    // Stores the boxes into the participation; false when it could not (the
    // user was told why) and the edits stay on screen.
    bool EditEvent();
    void PrintCard();
    void CalcSum();
    void FillEvent();
    void MakeLabel();
    // Navigation: 2 "Первый", 0 "Предыдущий", 1 "Следующий", 3 "Последний".
    void Command4_Click(int index);

    bool changed() const { return m_changed; }
    ResultValues values() const;
    // What the window was given: the result card reads the club and the section through it.
    const Context& context() const { return m_ctx; }

    std::array<QLineEdit*, 6> Text5{};
    QComboBox* Combo2 = nullptr;
    QComboBox* Combo4 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo7 = nullptr;
    std::array<QLineEdit*, 2> Text2{};
    std::array<QComboBox*, 4> Combo1{};
    std::array<QLineEdit*, 4> Text3{};
    std::array<QLineEdit*, 4> Text4{};
    QLabel* Label11 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    std::array<QPushButton*, 4> Command4{};
    QPushButton* Command5 = nullptr;

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    // The kinds' column as wide as its longest kind, within the screen's
    // room; a kind longer still ends with "…" and shows whole as its tooltip.
    void fitKinds();
    void Form_Load();
    ResultColumns columns() const;
    QTreeWidget* callerList() const;
    int position() const;
    QString cell(int column) const;
    void fillCompetition(const ResultColumns& c);
    void fillParticipation(const ResultColumns& c, bool totalLast);
    void setType(const QString& type);
    void showAthlete(const QString& name);
    void enableNavigation(int row);
    void markChanged();
    bool guarded(const std::function<bool()>& action);

    Context m_ctx;
    Caller m_caller;
    QWidget* m_kinds = nullptr;
    bool m_changed = false;
};

} // namespace competitions
