/*
 * Carries out the athlete card's requests for windows by way of the main window. The payment and
 * competition dialogs are started here, with a list or context built for that one call; the other
 * requests go to SubsystemCalls or to the main window's own menu handlers. Between calls only the
 * reference to the main window is kept.
 */
#include "app/MainCardWindows.h"

#include "app/CompetitionWindows.h"
#include "app/frmMain.h"
#include "athletes/AthleteRegister.h"
#include "competitions/frmEvent.h"
#include "competitions/frmEventEdit.h"
#include "competitions/frmEventsAll.h"
#include "payments/CardPaymentList.h"
#include "payments/frmPayment.h"

#include <QComboBox>

void MainCardWindows::frmPayment() {
    AthleteRegister& reg = m_main.athletes();
    // The list is a local object, so the dialog may use it only until showModal returns.
    payments::CardPaymentList list(
        reg.ListView4,
        [&reg] {
            // Read at each call of the lambda, so the caller gets the card's name and choices as
            // they stand then.
            const auto& lists = reg.cardPanel()->Combo1;
            return payments::CardPaymentList::Card{reg.cardName(), lists[0]->currentText(),
                                                   lists[1]->currentText(), lists[2]->currentText()};
        },
        m_main);
    payments::frmPayment::showModal(m_main.database(), m_main.state(), m_main, list, &m_main);
}
void MainCardWindows::frmEvent() {
    competitions::frmEvent::showModal(app::competitionContext(m_main), {}, &m_main);
}
void MainCardWindows::frmEventEdit() {
    competitions::frmEventEdit::showModal(app::competitionContext(m_main), &m_main);
}
void MainCardWindows::frmEventsAll() {
    competitions::frmEventsAll::showModal(app::competitionContext(m_main), &m_main);
}

void MainCardWindows::frmPrintOrder() {
    m_main.calls().openPrintOrder();
}
void MainCardWindows::frmPaymentsAll() {
    m_main.calls().openPaymentsAll();
}
// MainCommands runs AskSaveCard before opening this editor and those for groups, grades and
// coaches; from the card they open without it.
QString MainCardWindows::frmSetBase() {
    return m_main.calls().openSetBase();
}
QString MainCardWindows::frmSetGroup() {
    return m_main.calls().openSetGroup();
}
void MainCardWindows::frmSetGrade() {
    m_main.calls().openSetGrade();
}
QString MainCardWindows::frmSetCoach() {
    return m_main.calls().openSetCoach();
}
void MainCardWindows::frmMailSingle() {
    m_main.calls().openMailSingle();
}
void MainCardWindows::frmMailSet() {
    m_main.calls().openMailSet();
}
void MainCardWindows::mnuToExcelOrders_Click() {
    m_main.mnuToExcelOrders_Click();
}
void MainCardWindows::mnuToExcelEvent_Click() {
    m_main.mnuToExcelEvent_Click();
}
void MainCardWindows::mnuToExcelPayment_Click() {
    m_main.mnuToExcelPayment_Click();
}
