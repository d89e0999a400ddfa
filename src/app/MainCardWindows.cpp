#include "app/MainCardWindows.h"

#include "app/frmMain.h"

void MainCardWindows::frmPrintOrder() {
    m_main.calls().openPrintOrder();
}
void MainCardWindows::frmPaymentsAll() {
    m_main.calls().openPaymentsAll();
}
void MainCardWindows::frmSetBase() {
    m_main.calls().openSetBase();
}
void MainCardWindows::frmSetGroup() {
    m_main.calls().openSetGroup();
}
void MainCardWindows::frmSetGrade() {
    m_main.calls().openSetGrade();
}
void MainCardWindows::frmSetCoach() {
    m_main.calls().openSetCoach();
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
