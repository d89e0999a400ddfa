#pragma once

#include "competitions/CompetitionContext.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace competitions {

class RepresentativesPanel;

// "Заявка на участие": the parameters of the club's application for the
// competition MainState::EventNumber (its declined name, the performance
// type, the subtitle) and the team's representatives and doctor, stored in
// the competition's row. Closing through "Сформировать заявку" leaves
// ExitReq false and hands ReqType, ReqName and ReqEvent over; every other
// close leaves ExitReq true.
class frmEventReq : public QDialog {
    Q_OBJECT
public:
    explicit frmEventReq(Context context, QWidget* parent = nullptr);
    ~frmEventReq() override;
    static void showModal(Context context, QWidget* parent = nullptr);

    void FillRep();
    void FillCard();
    // Stores the boxes; false when the data file refused (the user was told
    // and the boxes keep their values).
    bool SaveCard();
    void FillName();
    // 0 "Выход", 1 "Сохранить", 2 "Сформировать заявку".
    void Command1_Click(int index);

    bool changed() const { return m_changed; }

    // The subtitle shown for "Все" in a section with types.
    static const QString kAllTypesSubtitle;

    std::array<QPushButton*, 3> Command1{};
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* Combo4 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    RepresentativesPanel* Representatives = nullptr;

    void reject() override;

private:
    void build();
    void Form_Load();
    void Combo4_Click();
    void subtitleRule();
    void setSubtitle(const QString& text);

    Context m_ctx;
    bool m_changed = false;
};

} // namespace competitions
