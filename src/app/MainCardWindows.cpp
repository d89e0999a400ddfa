#include "app/MainCardWindows.h"

#include "app/frmMain.h"

void MainCardWindows::frmPaymentsAll() {
    m_main.calls().openPaymentsAll();
}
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
