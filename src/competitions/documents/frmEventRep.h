#pragma once

#include "competitions/CompetitionContext.h"

#include <QDialog>

#include <array>

class QPushButton;

namespace competitions {

class RepresentativesPanel;

// "Представители Команды (для Заявки на участие)": the team's five
// representatives and its doctor for the competition MainState::EventNumber,
// the same fields the application dialog edits, on their own.
class frmEventRep : public QDialog {
    Q_OBJECT
public:
    explicit frmEventRep(Context context, QWidget* parent = nullptr);
    ~frmEventRep() override;
    static void showModal(Context context, QWidget* parent = nullptr);

    void FillCard();
    // Stores the team; false when the data file refused (the user was told
    // and the boxes keep their values).
    bool SaveCard();
    // 0 "Выход", 1 "Сохранить".
    void Command1_Click(int index);

    bool changed() const { return m_changed; }

    std::array<QPushButton*, 2> Command1{};
    RepresentativesPanel* Representatives = nullptr;

    void reject() override;

private:
    void build();
    void Form_Load();

    Context m_ctx;
    bool m_changed = false;
};

} // namespace competitions
