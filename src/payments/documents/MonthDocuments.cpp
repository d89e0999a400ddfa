/*
 * Reads the month table's controls and hands them to the document builders. The Word and Excel
 * statements work on texts and rows gathered by statementOf() at the moment of the call, while the
 * register dialog gets the database, the state and the filter positions.
 */
#include "payments/documents/MonthDocuments.h"

#include "core/MainState.h"
#include "payments/MonthTableView.h"
#include "payments/documents/ExcelStatement.h"
#include "payments/documents/WordStatement.h"
#include "payments/documents/frmPaymentsReg.h"
#include "payments/frmPaymentsAll.h"

#include <QCheckBox>
#include <QComboBox>

namespace payments {

MonthStatement MonthDocuments::statementOf(frmPaymentsAll& table) {
    MonthStatement s;
    s.clubFullName = table.state().ClubFullName;
    s.sectionName = table.state().SectionNAME;
    // The positions in Combo1 are fixed: 0 month, 1 year, 2 group, 3 coach, 4 base; PaymentsReg()
    // relies on the same order.
    s.month = table.Combo1[0]->currentText();
    s.year = table.Combo1[1]->currentText();
    s.group = table.Combo1[2]->currentText();
    s.coach = table.Combo1[3]->currentText();
    s.base = table.Combo1[4]->currentText();
    s.rows = table.ListView1->rows();
    return s;
}

void MonthDocuments::ToWord(frmPaymentsAll& table) {
    WordStatement::run(statementOf(table));
}

void MonthDocuments::ToExcel(frmPaymentsAll& table) {
    // The temporary statement lives until run() returns, which run() needs, as its callbacks hold
    // references to it.
    ExcelStatement::run(statementOf(table));
}

void MonthDocuments::PaymentsReg(frmPaymentsAll& table) {
    frmPaymentsReg::showModal({table.database(), table.state(), table.Combo1[2]->currentIndex(),
                               table.Combo1[3]->currentIndex(), table.Combo1[4]->currentIndex(),
                               table.Check1->isChecked()},
                              &table);
}

} // namespace payments
