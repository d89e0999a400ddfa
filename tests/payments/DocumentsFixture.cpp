/*
 * Runs a payments test with TMPDIR pointing at the test's own home folder, puts the old value back
 * at the end, and finds and reads back the last document handed to the recording shell.
 */
#include "DocumentsFixture.h"

#include "platform/office/Formula.h"

namespace payments_test {

DocumentsFixture::DocumentsFixture() : m_oldTmp(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", env.home().toLocal8Bit());
    state.SectionKEY = QStringLiteral("1");
    state.SectionNAME = QStringLiteral("Художественная гимнастика");
    state.ClubFullName = QStringLiteral("Спортивная школа «Велкора»");
}

DocumentsFixture::~DocumentsFixture() {
    // An unset variable reads as an empty QByteArray, so an empty old value means removing TMPDIR,
    // not setting it to nothing.
    if (m_oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_oldTmp);
}

QString DocumentsFixture::document() const {
    return env.shell.opened.isEmpty() ? QString() : env.shell.opened.last();
}

office::CellValue DocumentsFixture::cell(const office::WorkbookReader& book, const QString& address) const {
    int row = 0, column = 0;
    // ASSERT_TRUE cannot stand in a function that returns a value, so after a bad address the
    // failure is recorded and the read goes on.
    EXPECT_TRUE(office::parseCellAddress(address, row, column)) << address.toStdString();
    return book.cell(0, row, column);
}

QString DocumentsFixture::cellText(const office::WorkbookReader& book, const QString& address) const {
    return cell(book, address).toText();
}

} // namespace payments_test
