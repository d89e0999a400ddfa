#include "app/ProgramCalls.h"

#include "app/CoachMailWindows.h"
#include "app/frmMain.h"
#include "athletes/frmLoadList.h"
#include "refbooks/frmClub.h"
#include "refbooks/frmSections.h"
#include "refbooks/frmSetBase.h"
#include "refbooks/frmSetCoach.h"
#include "refbooks/frmSetGrade.h"
#include "refbooks/frmSetGroup.h"

void ProgramCalls::openLoadList() {
    athletes::frmLoadList::LoadList(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openClub() {
    refbooks::frmClub::showModal(m_main.database(), m_main.state(), m_main, m_main.menuPic(), &m_main);
}

void ProgramCalls::openSections() {
    refbooks::frmSections::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openSetGrade() {
    refbooks::frmSetGrade::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

QString ProgramCalls::openSetCoach() {
    CoachMailWindows mail(m_main.calls());
    return refbooks::frmSetCoach::showModal(m_main.database(), m_main.state(), m_main, &mail, &m_main);
}

QString ProgramCalls::openSetBase() {
    return refbooks::frmSetBase::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

QString ProgramCalls::openSetGroup() {
    return refbooks::frmSetGroup::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}
