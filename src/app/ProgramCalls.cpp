#include "app/ProgramCalls.h"

#include "app/frmMain.h"
#include "athletes/frmLoadList.h"
#include "orders/execution/RegisterCalls.h"
#include "orders/execution/SnapshotFlags.h"
#include "orders/execution/frmOpenOrder.h"
#include "payments/PaymentDocuments.h"
#include "payments/frmPaymentsAll.h"
#include "platform/ui/Prompt.h"
#include "refbooks/frmClub.h"
#include "refbooks/frmSections.h"
#include "refbooks/frmSetBase.h"
#include "refbooks/frmSetCoach.h"
#include "refbooks/frmSetGrade.h"
#include "refbooks/frmSetGroup.h"

void ProgramCalls::openLoadList() {
    athletes::frmLoadList::LoadList(m_main.database(), m_main.state(), m_main, &m_main);
}

void ProgramCalls::openOpenOrder() {
    m_main.AskSaveCard();
    orders::frmOpenOrder::showModal({m_main.database(),
                                     m_main.state(),
                                     m_main,
                                     orders::RegisterCalls::none(),
                                     &m_main.menuPic(),
                                     m_main.tablesLook(),
                                     m_main.toolbarFlat(),
                                     {}},
                                    &m_main);
}

void ProgramCalls::Command12_Click() {
    try {
        orders::SnapshotFlags::markAllActive(m_main.database());
    } catch (const db::Error& e) {
        ui::prompt().msgBox(QStringLiteral("Ошибка %1 %2").arg(e.code()).arg(e.message()), ui::Buttons::Ok,
                            ui::Icon::Critical);
    }
}

void ProgramCalls::openPaymentsAll() {
    payments::frmPaymentsAll::showModal({m_main.database(), m_main.state(), m_main,
                                         payments::PaymentDocuments::none(), m_main.tablesLook(),
                                         m_main.toolbarFlat()},
                                        &m_main);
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
