/*
 * Prints the diary's element documents through the panel's and the catalogue's buttons, then reads
 * them back and compares paragraphs, tables and cell formatting. The fixture stores three tables,
 * one of them without elements, and selects an athlete; the tests add the set or performed rows
 * they need. Rows have to be stored before the grids are filled, and a print is then found as the
 * last file handed to env.shell. The last test follows a change the other way, from the catalogue
 * into the pages and their documents.
 */
#include "ElementsFixture.h"

#include "diary/elements/ElementSetPage.h"
#include "diary/elements/PerformedPage.h"
#include "diary/elements/ScoreBox.h"
#include "diary/elements/frmEditSym.h"
#include "diary/elements/frmSymboles.h"
#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace elements;

namespace {

class ElementDocumentsTest : public elements_test::ElementsFixture {
protected:
    // The initialiser list saves TMPDIR before the body points it at the test's own home folder,
    // so the destructor can put it back. Only "Шпагат" gets both a symbol and a picture; "Пассе"
    // has a symbol alone and "Кольцо" neither, which the picture counts below rely on.
    ElementDocumentsTest() : m_oldTmp(qgetenv("TMPDIR")) {
        qputenv("TMPDIR", env.home().toLocal8Bit());
        jumps = table("Прыжки");
        turns = table("Повороты");
        empty = table("Пустая");
        split = element(jumps.number, "Шпагат", "1,5", bitmap(40, 20), bitmap(90, 90));
        ring = element(jumps.number, "Кольцо", "0,3");
        passe = element(turns.number, "Пассе", "0,1", bitmap(30, 10));
        anna = athlete("Иванова Анна");
        select("Иванова Анна");
        panel->FillCombo7();
    }
    // A null value means TMPDIR was not set at all, so it is removed again instead of being left
    // behind as an empty string.
    ~ElementDocumentsTest() override {
        if (m_oldTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    // After a print that hands over nothing this still returns the earlier file, so a test that
    // expects no document has to compare the number of opened files.
    QString document() const { return env.shell.opened.isEmpty() ? QString() : env.shell.opened.last(); }
    // Flattens the body into one string per block, a table standing as rows by columns. The
    // columns are counted in the first row only: a heading and two elements in four columns give
    // "[table 3x4]".
    static QStringList texts(const officefiles::Docx& docx) {
        QStringList out;
        for (const auto& b : docx.body)
            out << (b.isTable ? QStringLiteral("[table %1x%2]")
                                    .arg(b.table.rows.size())
                                    .arg(b.table.rows.empty() ? 0 : b.table.rows[0].cells.size())
                              : b.paragraph.text);
        return out;
    }
    StoredTable jumps, turns, empty;
    std::int64_t split = 0, ring = 0, passe = 0;
    QString anna;

private:
    QByteArray m_oldTmp;
};

TEST_F(ElementDocumentsTest, TheSetDocumentHasATableForEveryTableWithElementsOfTheKind) {
    // The last argument is the kind: 0 for performed, 1 for wanted. "Повороты" has a row of kind 1
    // only, so the first document must leave it out and the second must print it alone.
    setRow(split, anna, jumps.number, 0);
    setRow(ring, anna, jumps.number, 0);
    setRow(passe, anna, turns.number, 1);
    // The page is put on the second table while the printed rows belong to the first, so the
    // document cannot simply copy what the grid shows.
    panel->Combo7[0]->setCurrentIndex(1);
    panel->Command10(45)->click();
    const auto docx = officefiles::readDocx(document());
    EXPECT_EQ(texts(docx).mid(0, 9),
              (QStringList{"Иванова Анна Петровна", "Гимнастика", "", "Исполняемые элементы", "", "Прыжки",
                           "[table 3x4]", "", ""}));
    EXPECT_EQ(docx.tables().size(), 1u) << "tables without performed elements are left out";
    const auto& name = docx.body[0].paragraph;
    EXPECT_EQ(name.alignment, "center");
    EXPECT_EQ(name.runs.at(0).font, "Times New Roman");
    EXPECT_TRUE(name.runs.at(0).bold);
    // Sizes are in half-points: 32 is 16 pt for the name, 28 is 14 pt, 24 is 12 pt and the 20 of
    // the cells is 10 pt.
    EXPECT_EQ(name.runs.at(0).halfPoints, 32);
    EXPECT_FALSE(docx.body[1].paragraph.runs.at(0).bold);
    EXPECT_EQ(docx.body[1].paragraph.runs.at(0).halfPoints, 28);
    EXPECT_EQ(docx.body[5].paragraph.alignment, "left");
    EXPECT_EQ(docx.body[5].paragraph.runs.at(0).halfPoints, 24);
    // 42.52 pt would be 850.4 twips; stored as 850 it reads back as 42.5, which the tolerance of
    // 0.05 allows.
    EXPECT_NEAR(docx.leftMargin, 42.52, 0.05); // whole twips

    const auto& t = *docx.tables().at(0);
    // The widths as set, shared where the table comes out shorter.
    ASSERT_EQ(t.grid.size(), 4u);
    // Only the sum, 520, is compared, since the single columns may come out different from the
    // widths set.
    EXPECT_NEAR(std::accumulate(t.grid.begin(), t.grid.end(), 0.0), 30 + 90 + 350 + 50, 0.1);
    EXPECT_TRUE(t.borders);
    EXPECT_TRUE(t.rows[0].heading);
    EXPECT_TRUE(t.rows[0].cantSplit);
    EXPECT_FALSE(t.rows[1].heading);
    // rows counts from 0 while cell() counts from 1, so rows[1] and cell(2, c) are the same line,
    // the first element.
    EXPECT_EQ(t.rows[1].height, 25);
    EXPECT_EQ(t.rows[1].heightRule, "atLeast");
    QStringList cells;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            cells << t.cell(r, c).text();
    // The heading and two elements in four columns make twelve texts. The symbol's cell reads as
    // empty because it holds a picture or nothing.
    EXPECT_EQ(cells, (QStringList{"№", "Элемент", "Название", "Баллы", "1", "", "Шпагат", "1,5", "2", "",
                                  "Кольцо", "0,3"}));
    EXPECT_EQ(t.cell(1, 3).fill, "BFBFBF");
    EXPECT_EQ(t.cell(2, 1).fill, "BFBFBF");
    EXPECT_EQ(t.cell(2, 3).fill, "");
    EXPECT_EQ(t.cell(1, 3).paragraphs[0].alignment, "center");
    EXPECT_EQ(t.cell(2, 3).paragraphs[0].alignment, "left");
    EXPECT_EQ(t.cell(2, 4).paragraphs[0].alignment, "center");
    EXPECT_EQ(t.cell(2, 2).verticalAlignment, "center");
    EXPECT_EQ(t.cell(2, 2).paragraphs[0].pictures, 1);
    EXPECT_EQ(t.cell(3, 2).paragraphs[0].pictures, 0) << "an element without a symbol";
    EXPECT_EQ(t.cell(2, 3).paragraphs[0].runs.at(0).halfPoints, 20);
    EXPECT_EQ(panel->Combo7[0]->currentIndex(), 1) << "the page shows the table it showed";

    // The wanted elements.
    panel->Combo7[1]->setCurrentIndex(1);
    panel->Command10_Click(45);
    const auto wanted = officefiles::readDocx(document());
    // Skipping three entries, the name, the section and a blank line, starts the comparison at the
    // heading that names the kind.
    EXPECT_EQ(texts(wanted).mid(3, 4), (QStringList{"Желаемые элементы", "", "Повороты", "[table 2x4]"}));
}

TEST_F(ElementDocumentsTest, ThePerformedDocumentIsOneTableOfTheDate) {
    performedRow(split, anna, "12.03.2024", QString("Завал\nна носок"));
    performedRow(ring, anna, "12.03.2024");
    // Changing the date fills the performed grid, so both rows must be stored before this line.
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    // An edit in the grid is what the document prints.
    panel->MSFlexGrid2->item(1, 6)->setText("Растяжка");
    panel->Command10(54)->click();
    const auto docx = officefiles::readDocx(document());
    EXPECT_EQ(texts(docx).mid(0, 7),
              (QStringList{"Иванова Анна Петровна", "Гимнастика", "", "Исполнение элементов 12.03.2024", "",
                           "Элементы", "[table 3x8]"}));
    const auto& t = *docx.tables().at(0);
    ASSERT_EQ(t.grid.size(), 8u);
    // Eight columns: three narrow ones, four of 80 and the picture's 90, together 535.
    EXPECT_NEAR(std::accumulate(t.grid.begin(), t.grid.end(), 0.0), 25 + 60 + 40 + 4 * 80 + 90, 0.1);
    QStringList head;
    for (int c = 1; c <= 8; ++c)
        head << t.cell(1, c).text();
    EXPECT_EQ(head, (QStringList{"№", "Элемент", "Баллы", "Название", "Ошибки", "Причины",
                                 "Способ устранения", "Картинка"}));
    EXPECT_EQ(t.cell(2, 1).text(), "1");
    EXPECT_EQ(t.cell(2, 3).text(), "1,5");
    EXPECT_EQ(t.cell(2, 4).text(), "Шпагат");
    EXPECT_EQ(t.cell(2, 5).paragraphs.size(), 2u) << "line breaks stay in the cell";
    EXPECT_EQ(t.cell(3, 7).text(), "Растяжка");
    EXPECT_EQ(t.cell(2, 2).paragraphs[0].pictures, 1);
    EXPECT_EQ(t.cell(2, 8).paragraphs[0].pictures, 1);
    EXPECT_EQ(t.cell(3, 8).paragraphs[0].pictures, 0);
    EXPECT_EQ(t.rows[1].height, 90);
    EXPECT_EQ(t.cell(2, 5).paragraphs[0].alignment, "center");
    EXPECT_EQ(t.cell(2, 5).verticalAlignment, "center");
    EXPECT_TRUE(t.rows[0].heading);

    // A date without elements: the header row alone. No athlete: no document.
    panel->DTPicker5->setDate(QDate(2024, 3, 13));
    panel->Command10_Click(54);
    EXPECT_EQ(texts(officefiles::readDocx(document())).at(6), "[table 1x8]");
    // The count is kept because document() would go on returning the previous path when nothing is
    // printed.
    const int handed = static_cast<int>(env.shell.opened.size());
    shown.reset();
    panel->Command10_Click(54);
    panel->Command10_Click(45);
    EXPECT_EQ(env.shell.opened.size(), handed);
}

TEST_F(ElementDocumentsTest, TheCatalogueDocumentListsEveryTableOfTheSection) {
    frmSymboles w(*panel);
    w.Combo1->setCurrentIndex(1);
    w.Command1[5]->click();
    const auto docx = officefiles::readDocx(document());
    // The whole body is compared here. Unlike the set document, the catalogue keeps a table
    // without elements and prints its heading row, "[table 1x4]".
    EXPECT_EQ(texts(docx),
              (QStringList{"Справочник элементов", "", "Гимнастика", "", "", "Прыжки", "[table 3x4]", "", "",
                           "Повороты", "[table 2x4]", "", "", "Пустая", "[table 1x4]", "", "", ""}));
    EXPECT_EQ(docx.body[0].paragraph.runs.at(0).halfPoints, 32);
    EXPECT_TRUE(docx.body[0].paragraph.runs.at(0).bold);
    EXPECT_EQ(docx.body[2].paragraph.runs.at(0).halfPoints, 28);
    const auto& t = *docx.tables().at(0);
    EXPECT_EQ(t.cell(2, 3).text(), "Шпагат");
    EXPECT_EQ(t.cell(3, 1).text(), "2");
    // The two are the symbols of "Шпагат" and "Пассе"; the large picture of "Шпагат" would make a
    // third.
    EXPECT_EQ(docx.mediaCount, 2) << "the symbols alone; the pictures are not printed";
    EXPECT_EQ(w.Combo1->currentIndex(), 1);
    EXPECT_EQ(w.windowTitle(), "Справочник элементов Повороты ()");
}

// A real office program opens the documents and shows their texts.
TEST_F(ElementDocumentsTest, LibreOfficeReadsTheCatalogueAndThePerformedDocuments) {
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    performedRow(split, anna, "12.03.2024", QString("Завал"));
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    panel->Command10_Click(54);
    frmSymboles w(*panel);
    w.Command1[5]->click();
    // The loop below indexes both files and tells them apart by order, the performed document
    // first, so a missing one has to stop the test here.
    ASSERT_EQ(env.shell.opened.size(), 2);
    const QString pdfDir = env.path("pdf");
    QString performed, catalogue;
    for (int i = 0; i < 2; ++i) {
        QString log;
        const QString text = libreoffice::pdfText(env.shell.opened[i], pdfDir + QString::number(i), &log);
        ASSERT_FALSE(text.isEmpty()) << log.toStdString();
        (i == 0 ? performed : catalogue) = text;
    }
    for (const char* expected : {"Исполнение элементов 12.03.2024", "Способ устранения", "Шпагат", "Завал"})
        EXPECT_TRUE(libreoffice::containsFolded(performed, QString::fromUtf8(expected))) << expected;
    for (const char* expected : {"Справочник элементов", "Прыжки", "Повороты", "Пустая", "Пассе", "0,1"})
        EXPECT_TRUE(libreoffice::containsFolded(catalogue, QString::fromUtf8(expected))) << expected;
}

// The pages and their Word cards show the catalogue as it is stored: an
// element edited in the editor, or deleted in the catalogue, refills them.
TEST_F(ElementDocumentsTest, PagesAndCardsFollowAnElementEditedOrDeletedInTheCatalogue) {
    setRow(split, anna, jumps.number, 0);
    setRow(ring, anna, jumps.number, 0);
    performedRow(split, anna, "12.03.2024");
    panel->DTPicker5->setDate(QDate(2024, 3, 12));
    panel->FillDiarySYM();
    // Reads the first element's row; a cell without an item counts as empty text, as after the
    // delete further down.
    const auto score = [](QTableWidget* grid, int column) {
        const QTableWidgetItem* it = grid->item(0, column);
        return it ? it->text() : QString();
    };
    ASSERT_EQ(score(panel->MSFlexGrid2, PerformedPage::ColScore), "1,5");

    frmSymboles catalogue(*panel);
    catalogue.MSFlexGrid1->setCurrentCell(0, 1);
    // With AddEl false the editor changes the catalogue's current element, here "Шпагат" in the
    // first row, instead of adding one.
    state.frmSymboles.AddEl = false;
    {
        frmEditSym editor(catalogue);
        editor.show();
        // The old "1,5" is selected so that typing replaces it. The point typed in "2.5" ends up
        // as a comma, hence the "2,5" expected in both grids.
        editor.Text2->selectAll();
        QTest::keyClicks(editor.Text2, "2.5");
        editor.Command1[0]->click();
    }
    EXPECT_EQ(score(panel->MSFlexGrid1, ElementSetPage::ColScore), "2,5");
    EXPECT_EQ(score(panel->MSFlexGrid2, PerformedPage::ColScore), "2,5");
    panel->Command10(54)->click();
    EXPECT_EQ(officefiles::readDocx(document()).tables().at(0)->cell(2, 3).text(), "2,5");

    // The answer has to be queued before DelElement asks its question.
    answer(ui::Answer::Yes);
    catalogue.MSFlexGrid1->setCurrentCell(0, 1);
    catalogue.DelElement();
    EXPECT_EQ(score(panel->MSFlexGrid2, PerformedPage::ColScore), "") << "its performed row went with it";
    // MaxRow2 is one more than the number of elements shown, so 1 means an athlete is selected but
    // nothing is listed for the date.
    EXPECT_EQ(state.MaxRow2, 1);
    EXPECT_EQ(panel->MSFlexGrid1->item(0, ElementSetPage::ColName)->text(), "Кольцо");
}

} // namespace
