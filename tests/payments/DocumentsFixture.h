#pragma once

#include "PaymentFixture.h"

#include "core/MainState.h"
#include "payments/documents/MonthStatement.h"
#include "platform/office/WorkbookReader.h"

#include <QString>

namespace payments_test {

// The payments fixture whose documents go to a temporary folder of the
// test's own and are "opened" by the recording shell.
// A row of the month table with the coach "Петрова" and the base "Зал".
payments::MonthRow monthRow(const QString& name, const QString& charged, const QString& date,
                            const QString& paid, const QString& debt, const QString& group,
                            const QString& note);
// March 2024 of three rows as the table shows them: a debt, a settled month
// with nothing charged or paid, an advance.
payments::MonthStatement sampleStatement();

class DocumentsFixture : public PaymentFixture {
protected:
    DocumentsFixture();
    ~DocumentsFixture() override;

    // The last document handed over; empty when none was.
    QString document() const;
    // The text of a cell of the last workbook's first sheet ("" when empty).
    QString cellText(const office::WorkbookReader& book, const QString& address) const;
    office::CellValue cell(const office::WorkbookReader& book, const QString& address) const;

    MainState state;

private:
    QByteArray m_oldTmp;
};

} // namespace payments_test
