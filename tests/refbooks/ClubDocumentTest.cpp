/*
 * Builds the club's printable Word document from the card's texts and logo and checks it by
 * reading the saved file back. The first tests call the builder directly with fixed inputs and
 * inspect paragraphs, fonts, the table and pictures. The last goes through the card window's
 * button, takes the path handed to the recording shell and, where LibreOffice is installed,
 * compares the text of a PDF made from that file.
 */
#include "RefBookFixture.h"

#include "core/frmMenuPic.h"
#include "platform/office/DocumentText.h"
#include "platform/office/WordDocument.h"
#include "refbooks/ClubDocument.h"
#include "refbooks/frmClub.h"

#include "support/LibreOffice.h"
#include "support/OfficeFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QToolButton>

using namespace refbooks;
using officefiles::Docx;

namespace {

class ClubDocumentTest : public RefBookFixture {
protected:
    // The order of the texts is that of the card's boxes: full name first, the site at 6, the note
    // at 7, the city at 8 and the director last. No logo is set, so a test that needs one adds it.
    ClubDocument::Inputs inputs() {
        ClubDocument::Inputs in;
        in.texts = {"Спортивная школа «Олимп»",
                    "Олимп",
                    "г. Сосновка, ул. Мира, 1",
                    "ул. Мира, 3",
                    "+7 900 000-00-00",
                    "olimp@example.ru",
                    "https://olimp.example.ru",
                    "Школа основана в 1990 году.",
                    "Зареченск",
                    "Петров Пётр Петрович"};
        return in;
    }
    // Goes through a real file on disk, so the checks cover what was written out and not just the
    // document in memory.
    Docx written(const ClubDocument::Inputs& in) {
        office::WordDocument document;
        ClubDocument::build(document, in);
        const QString path = env.path("club.docx");
        document.save(path);
        return officefiles::readDocx(path);
    }
};

TEST_F(ClubDocumentTest, DocumentHoldsTheCardWithoutTheCity) {
    ClubDocument::Inputs in = inputs();
    in.logo = QImage(QSize(40, 30), QImage::Format_RGB32);
    in.logo.fill(Qt::blue);
    // A marker text on the clipboard shows whether building a document with a picture overwrites
    // what the user had copied.
    QApplication::clipboard()->setText("what the user copied");
    const Docx doc = written(in);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("what the user copied")); // left alone

    EXPECT_NEAR(doc.leftMargin, office::cm(1.5), 0.1);
    // The size checks stop the test before the code below indexes into the table and paragraph
    // lists.
    ASSERT_EQ(doc.tables().size(), 1u);
    const auto paragraphs = doc.paragraphs();
    ASSERT_GE(paragraphs.size(), 6u);
    EXPECT_EQ(paragraphs[0]->pictures, 1);
    EXPECT_EQ(paragraphs[0]->alignment, QString("center"));
    EXPECT_NEAR(paragraphs[0]->leftIndent, office::cm(0.25), 0.1);
    const auto* title = paragraphs[1];
    EXPECT_EQ(title->text, QString("Спортивная школа «Олимп»"));
    EXPECT_EQ(title->alignment, QString("center"));
    ASSERT_FALSE(title->runs.empty());
    EXPECT_EQ(title->runs[0].font, QString("Times New Roman"));
    // Word measures type in half-points, so 32 is 16 pt here and 28 in the table cells is 14 pt.
    EXPECT_EQ(title->runs[0].halfPoints, 32);
    EXPECT_TRUE(title->runs[0].bold);
    EXPECT_EQ(paragraphs[2]->text, QString("Олимп"));

    const auto& table = *doc.tables()[0];
    EXPECT_FALSE(table.borders);
    ASSERT_EQ(table.grid.size(), 2u);
    EXPECT_NEAR(table.grid[0], 160, 0.5);
    EXPECT_NEAR(table.grid[1], 390, 0.5);
    const QStringList labels = {"Юридический адрес:", "Фактический адрес:",   "Контактный телефон:", "Email:",
                                "Сайт Клуба:",        "Генеральный директор:"};
    const QStringList values = {"г. Сосновка, ул. Мира, 1", "ул. Мира, 3",
                                "+7 900 000-00-00",         "olimp@example.ru",
                                "https://olimp.example.ru", "Петров Пётр Петрович"};
    // Table cells are counted from 1 and the two lists from 0, hence the shift by one.
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(table.cell(r, 1).text(), labels[r - 1]);
        EXPECT_EQ(table.cell(r, 2).text(), values[r - 1]);
    }
    EXPECT_EQ(table.cell(5, 2).paragraphs.at(0).hyperlink, QString("https://olimp.example.ru"));
    EXPECT_EQ(table.cell(1, 2).paragraphs.at(0).runs.at(0).halfPoints, 28);
    EXPECT_FALSE(table.cell(1, 2).paragraphs.at(0).runs.at(0).bold);

    const QStringList texts = doc.paragraphTexts();
    const qsizetype about = texts.indexOf("О Клубе:");
    // indexOf gives -1 when the heading is missing, and the next check reads the paragraph before
    // it, so the position must be at least 1.
    ASSERT_GE(about, 1);
    EXPECT_EQ(texts[about - 1], QString()); // an empty paragraph stands between the table and the note
    EXPECT_EQ(texts.value(about + 1), QString("Школа основана в 1990 году."));
    // The position found among the texts is used for the paragraph list too, so both must list the
    // same paragraphs in the same order.
    EXPECT_TRUE(paragraphs[static_cast<size_t>(about)]->runs.at(0).underline);
    EXPECT_FALSE(paragraphs[static_cast<size_t>(about) + 1]->runs.at(0).underline);
    EXPECT_FALSE(
        office::documentText(env.path("club.docx")).contains("Зареченск")); // the city is not printed
}

TEST_F(ClubDocumentTest, WithoutLogoOrSiteTheDocumentBeginsWithTheName) {
    ClubDocument::Inputs in = inputs();
    // A site made of spaces counts as none: its table row stays, with an empty value and no link.
    in.texts[6] = "   ";
    const Docx doc = written(in);
    // Without a logo no empty picture paragraph is left at the top, and the name moves up to first
    // place.
    EXPECT_EQ(doc.paragraphs().at(0)->text, QString("Спортивная школа «Олимп»"));
    EXPECT_EQ(doc.mediaCount, 0);
    EXPECT_EQ(doc.tables()[0]->cell(5, 2).text(), QString());
    EXPECT_TRUE(doc.tables()[0]->cell(5, 2).paragraphs.at(0).hyperlink.isEmpty());
}

// The card's button hands the document over; LibreOffice opens it and reads the same text.
TEST_F(ClubDocumentTest, CardButtonHandsOverADocumentThatLibreOfficeOpens) {
    frmMenuPic menus(state);
    frmClub w(database, state, hooks, menus);
    w.show();
    const ClubDocument::Inputs in = inputs();
    for (int i = 0; i < ClubCard::kTexts; ++i)
        w.setBoxText(i, in.texts[static_cast<size_t>(i)]); // typed, not saved
    w.findChild<QToolButton*>("Command1(2)")->click();
    // If nothing was opened, the prompts shown are printed, since they may tell why.
    ASSERT_EQ(env.shell.opened.size(), 1) << env.prompt.messages().join("; ").toStdString();
    const QString file = env.shell.opened[0];
    ASSERT_TRUE(file.endsWith(".docx"));
    // The director comes from the typed box, which shows that the document is built from the
    // window's current texts and not from the saved card.
    EXPECT_EQ(officefiles::readDocx(file).tables().at(0)->cell(6, 2).text(), QString("Петров Пётр Петрович"));

    // The skip ends the test at this point, but the checks above have already run, so the button
    // is covered without LibreOffice too.
    if (!libreoffice::available())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    QString log;
    // The log is filled during the conversion and printed if no text comes back.
    const QString shown = libreoffice::pdfText(file, env.path("pdf"), &log);
    ASSERT_FALSE(shown.isEmpty()) << log.toStdString();
    for (const char* expected : {"Спортивная школа «Олимп»", "Генеральный директор:", "Петров Пётр Петрович",
                                 "https://olimp.example.ru", "О Клубе:", "Школа основана в 1990 году."})
        EXPECT_TRUE(libreoffice::containsFolded(shown, QString::fromUtf8(expected))) << expected;
}

} // namespace
