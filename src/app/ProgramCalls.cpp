#include "app/ProgramCalls.h"

#include "app/frmMain.h"
#include "athletes/frmLoadList.h"
#include "orders/documents/frmSetOrder.h"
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

void ProgramCalls::openSetCoach() {
    refbooks::frmSetCoach::showModal(m_main.database(), m_main.state(), m_main, nullptr, &m_main);
}

void ProgramCalls::openSetBase() {
    refbooks::frmSetBase::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openSetGroup() {
    refbooks::frmSetGroup::showModal(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openSetOrder() {
    orders::frmSetOrder::showModal(m_main.database(), m_main.state(), &m_main);
}
