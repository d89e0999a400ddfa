#include "SampleDocuments.h"

#include "platform/office/OfficeError.h"
#include "platform/office/TableFit.h"
#include "platform/office/TextWidth.h"
#include "platform/office/WordDocument.h"
#include "support/OfficeFiles.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <numeric>

#include <gtest/gtest.h>

using namespace office;
using officefiles::Docx;
using officefiles::readDocx;

namespace {

Docx roundTrip(const WordDocument& doc, const QString& name) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    doc.save(path);
    officefiles::keepForInspection(path);
    return readDocx(path);
}

} // namespace

TEST(WordDocument, FontAndParagraphFormatCarryOverToWhatIsTypedNext) {
    WordDocument doc;
    doc.paragraph().alignment = Align::Center;
    doc.paragraph().leftIndent = cm(0.25);
    doc.paragraph().spaceAfter = 6;
    doc.font().name = QStringLiteral("Times New Roman");
    doc.font().bold = true;
    doc.font().setSize(16);
    doc.typeText(QStringLiteral("Клуб"));
    doc.font().setSize(14);
    doc.typeParagraph(); // the mark of the first paragraph keeps 14 pt, as Word's does
    doc.font().bold = false;
    doc.typeText(QStringLiteral("Секция"));
    doc.typeParagraphs(2);
    doc.paragraph().alignment = Align::Left;
    doc.font().setSize(10.5);
    doc.typeText(QStringLiteral("Группа:\tСтаршая\r\nТренер:\t\tИванова\vвторая строка"));

    const Docx docx = roundTrip(doc, QStringLiteral("cursor.docx"));
    const auto paragraphs = docx.paragraphs();
    ASSERT_EQ(paragraphs.size(), 5u);
    EXPECT_EQ(docx.paragraphTexts(), (QStringList{QStringLiteral("Клуб"), QStringLiteral("Секция"), QString(),
                                                  QStringLiteral("Группа:\tСтаршая"),
                                                  QStringLiteral("Тренер:\t\tИванова\vвторая строка")}));
    const auto& first = paragraphs[0]->runs.front();
    EXPECT_EQ(first.font, QStringLiteral("Times New Roman"));
    EXPECT_EQ(first.halfPoints, 32);
    EXPECT_TRUE(first.bold);
    const auto& second = paragraphs[1]->runs.front();
    EXPECT_EQ(second.halfPoints, 28);
    EXPECT_FALSE(second.bold);
    EXPECT_EQ(second.font, QStringLiteral("Times New Roman"));
    // Paragraphs typed later start as copies of the one before.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(paragraphs[i]->alignment, QStringLiteral("center")) << i;
        EXPECT_DOUBLE_EQ(paragraphs[i]->spaceAfter, 6) << i;
    }
    EXPECT_EQ(paragraphs[3]->alignment, QStringLiteral("left"));
    EXPECT_NEAR(paragraphs[4]->leftIndent, cm(0.25), 0.05);
    EXPECT_EQ(paragraphs[4]->runs.front().halfPoints, 21);
}

TEST(WordDocument, UnderlineCoversBlanksAndTextAlike) {
    WordDocument doc;
    doc.typeText(QStringLiteral("от команды "));
    doc.font().underline = Underline::Single;
    doc.typeText(QString(36, QLatin1Char(' ')) + QStringLiteral("Велкора") + QString(36, QLatin1Char(' ')) +
                 QStringLiteral("_"));
    doc.font().underline = Underline::None;
    const Docx docx = roundTrip(doc, QStringLiteral("underline.docx"));
    const auto& runs = docx.paragraphs().front()->runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_FALSE(runs[0].underline);
    EXPECT_TRUE(runs[1].underline);
    EXPECT_EQ(runs[1].text.size(), 36 + 7 + 36 + 1);
}

TEST(WordDocument, PageSetupAndTabStopAreWritten) {
    WordDocument doc;
    EXPECT_NEAR(doc.pageSetup().pageWidth(), cm(21), 0.01);
    doc.pageSetup().orientation = PageSetup::Orientation::Landscape;
    doc.pageSetup().topMargin = cm(3);
    doc.pageSetup().leftMargin = cm(1.5);
    doc.pageSetup().headerDistance = cm(1.25);
    doc.setDefaultTabStop(cm(2));
    doc.typeText(QStringLiteral("x"));
    const Docx docx = roundTrip(doc, QStringLiteral("page.docx"));
    EXPECT_TRUE(docx.landscape);
    EXPECT_NEAR(docx.pageWidth, cm(29.7), 0.05);
    EXPECT_NEAR(docx.pageHeight, cm(21), 0.05);
    EXPECT_NEAR(docx.topMargin, cm(3), 0.05);
    EXPECT_NEAR(docx.leftMargin, cm(1.5), 0.05);
    EXPECT_NEAR(docx.headerDistance, cm(1.25), 0.05);
    EXPECT_NEAR(docx.defaultTabStop, cm(2), 0.05);
}

TEST(WordDocument, TablesKeepWidthsBordersRowsAndCellFormats) {
    const Docx docx = roundTrip(samples::wordDocument(), QStringLiteral("sample.docx"));
    const auto tables = docx.tables();
    ASSERT_EQ(tables.size(), 2u);
    const auto& t = *tables[0];
    EXPECT_EQ(t.grid, (std::vector<double>{25, 170, 90, 120}));
    EXPECT_TRUE(t.borders);
    EXPECT_EQ(t.alignment, QStringLiteral("center"));
    ASSERT_EQ(t.rows.size(), 4u);
    EXPECT_TRUE(t.rows[0].heading);
    EXPECT_TRUE(t.rows[0].cantSplit);
    EXPECT_DOUBLE_EQ(t.rows[0].height, 20);
    EXPECT_EQ(t.rows[0].heightRule, QStringLiteral("atLeast"));
    EXPECT_EQ(t.rows[1].heightRule, QStringLiteral("exact"));
    EXPECT_FALSE(t.rows[2].heading);
    EXPECT_EQ(t.cell(1, 2).text(), QStringLiteral("Спортсмен"));
    EXPECT_EQ(t.cell(1, 3).fill, QStringLiteral("BFBFBF")); // Word's -603930625
    EXPECT_EQ(t.cell(1, 1).paragraphs.front().alignment, QStringLiteral("center"));
    EXPECT_EQ(t.cell(4, 3).verticalAlignment, QStringLiteral("center"));
    EXPECT_TRUE(t.cell(2, 2).fill.isEmpty());
    // A carriage return in a cell's text is a second paragraph of the cell.
    ASSERT_EQ(t.cell(3, 2).paragraphs.size(), 2u);
    EXPECT_EQ(t.cell(3, 2).text(), QStringLiteral("Сидорова Анна\r(9.45)"));
    EXPECT_EQ(t.cell(3, 2).paragraphs[1].runs.front().halfPoints, 28);
    EXPECT_TRUE(t.cell(3, 2).paragraphs[1].runs.front().bold);
    // The cells take the cursor's font where the table was added.
    EXPECT_EQ(t.cell(2, 2).paragraphs.front().runs.front().halfPoints, 20);
    EXPECT_EQ(t.cell(2, 2).paragraphs.front().runs.front().font, QStringLiteral("Times New Roman"));
    EXPECT_EQ(t.cell(2, 3).paragraphs.front().pictures, 1);
    EXPECT_EQ(t.cell(2, 4).paragraphs.front().hyperlink, QStringLiteral("https://example.org/club"));
    EXPECT_EQ(t.cell(2, 4).text(), QStringLiteral("https://example.org/club"));
    EXPECT_EQ(t.cell(4, 4).paragraphs.front().alignment, QStringLiteral("right"));

    const auto& s = *tables[1];
    EXPECT_FALSE(s.borders);
    EXPECT_NEAR(s.indent, cm(1.5), 0.05);
    EXPECT_EQ(s.cell(1, 2).text(), QStringLiteral("Смирнов В. В."));
    // One picture file serves every use of the same picture.
    EXPECT_EQ(docx.mediaCount, 2);
}

TEST(WordDocument, TableTakesTheEmptyParagraphOrFollowsTheTypedOne) {
    WordDocument doc;
    doc.typeText(QStringLiteral("Список участников:"));
    doc.addTable(1, 2).cell(1, 1).setText(QStringLiteral("a"));
    doc.typeParagraph();
    WordTable& second = doc.addTable(2, 3);
    doc.typeText(QStringLiteral("Конец"));
    const Docx docx = roundTrip(doc, QStringLiteral("placement.docx"));
    ASSERT_EQ(docx.body.size(), 5u);
    EXPECT_EQ(docx.body[0].paragraph.text, QStringLiteral("Список участников:"));
    EXPECT_TRUE(docx.body[1].isTable);
    EXPECT_EQ(docx.body[2].paragraph.text, QString()); // the line typed after the first table
    EXPECT_TRUE(docx.body[3].isTable);                 // took the place of the empty paragraph after it
    EXPECT_EQ(docx.body[4].paragraph.text, QStringLiteral("Конец"));
    // A new table shares the text width (A4, margins 3 and 1.5 cm) equally.
    EXPECT_NEAR(second.columnWidth(1), (cm(21) - cm(4.5)) / 3, 0.01);
}

// A body of megabytes is compressed as it is written, a piece at a time:
// every row reaches the file in its order, and the picture and the link
// found at the body's end are in the parts written after it.
TEST(WordDocument, ABodyOfManyPiecesIsWrittenWholeWithWhatItsEndHolds) {
    WordDocument doc;
    doc.typeText(QStringLiteral("Список участников"));
    const int rows = 3000;
    WordTable& t = doc.addTable(rows, 2);
    for (int r = 1; r <= rows; ++r) {
        t.cell(r, 1).setText(QStringLiteral("Участник %1 Иванов-Петров Александр Сергеевич").arg(r));
        t.cell(r, 2).setText(QString::number(r));
    }
    t.cell(rows, 2).setHyperlink(QStringLiteral("https://example.org/a&b"), QStringLiteral("протокол"));
    doc.typeParagraph();
    doc.insertPicture(samples::logo());
    const Docx docx = roundTrip(doc, QStringLiteral("many-pieces.docx"));
    const auto tables = docx.tables();
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0]->rows.size(), static_cast<std::size_t>(rows));
    for (int r = 1; r <= rows; r += 499)
        EXPECT_EQ(tables[0]->cell(r, 1).text(),
                  QStringLiteral("Участник %1 Иванов-Петров Александр Сергеевич").arg(r));
    EXPECT_EQ(tables[0]->cell(rows - 1, 2).text(), QString::number(rows - 1));
    EXPECT_EQ(tables[0]->cell(rows, 2).paragraphs.front().hyperlink, QStringLiteral("https://example.org/a&b"));
    EXPECT_EQ(tables[0]->cell(rows, 2).text(), QStringLiteral("протокол"));
    EXPECT_EQ(docx.paragraphs().back()->pictures, 1);
    EXPECT_EQ(docx.mediaCount, 1);
}

TEST(WordDocument, PicturesInlineAtTheirSizeAndFloatingWithAnOffset) {
    QTemporaryDir dir;
    // Every picture format the program takes comes in.
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    WordDocument doc;
    for (const char* format : {"BMP", "JPG", "TIF", "PNG"}) {
        const QString path = dir.filePath(QStringLiteral("picture.") + QString::fromLatin1(format).toLower());
        ASSERT_TRUE(image.save(path, format)) << format;
        const Picture picture = Picture::fromFile(path);
        EXPECT_EQ(picture.pixelSize(), QSize(64, 32)) << format;
        doc.insertPicture(picture);
    }
    // Qt writes no GIF; this one is 1 x 1.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    const QString gifPath = dir.filePath(QStringLiteral("picture.gif"));
    QFile gifFile(gifPath);
    ASSERT_TRUE(gifFile.open(QIODevice::WriteOnly));
    gifFile.write(gif);
    gifFile.close();
    EXPECT_EQ(Picture::fromFile(gifPath).pixelSize(), QSize(1, 1));
    doc.insertPicture(Picture::fromFile(gifPath));
    doc.typeParagraph();
    doc.insertFloatingPicture(samples::logo(), {std::nullopt, -25});
    const QString path = dir.filePath(QStringLiteral("pictures.docx"));
    doc.save(path);
    const Docx docx = readDocx(path);
    EXPECT_EQ(docx.paragraphs()[0]->pictures, 5);
    // The same pixels from BMP, TIF and PNG are one picture file; JPG, GIF and the logo differ.
    EXPECT_EQ(docx.mediaCount, 4);
    EXPECT_EQ(docx.paragraphs()[1]->floatingPictures, 1);

    const auto xml = officefiles::parseXml(officefiles::zipPart(path, QStringLiteral("word/document.xml")));
    const auto extents = xml.all(QStringLiteral("extent"));
    ASSERT_FALSE(extents.empty());
    EXPECT_EQ(extents.front()->attr(QStringLiteral("cx")).toLongLong(), 48 * 12700); // 64 px = 48 pt
    EXPECT_EQ(extents.front()->attr(QStringLiteral("cy")).toLongLong(), 24 * 12700);
    const auto vertical = xml.all(QStringLiteral("positionV"));
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(vertical.front()->child(QStringLiteral("posOffset"))->text.toLongLong(), -25 * 12700);
    EXPECT_EQ(xml.all(QStringLiteral("positionH")).front()->child(QStringLiteral("align"))->text,
              QStringLiteral("center"));
}

// As InlineShapes(n).ConvertToShape: the picture keeps its paragraph and size
// and floats where it is told; the other inline pictures stay in their lines.
TEST(WordDocument, AnInlinePictureIsMadeFloating) {
    WordDocument doc;
    doc.insertPicture(samples::logo());
    doc.typeParagraph();
    doc.typeText(QStringLiteral("Текст"));
    doc.typeParagraph();
    doc.insertPicture(samples::logo(), QSizeF(30, 20));
    EXPECT_EQ(doc.inlinePictureCount(), 2);
    doc.floatInlinePicture(2, {std::nullopt, -25});
    EXPECT_EQ(doc.inlinePictureCount(), 1);
    EXPECT_THROW(doc.floatInlinePicture(2, {}), Error);

    const Docx docx = roundTrip(doc, QStringLiteral("floated.docx"));
    const auto paragraphs = docx.paragraphs();
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0]->pictures, 1);
    EXPECT_EQ(paragraphs[0]->floatingPictures, 0);
    EXPECT_EQ(paragraphs[2]->pictures, 0);
    ASSERT_EQ(paragraphs[2]->floatingTops.size(), 1u);
    EXPECT_DOUBLE_EQ(paragraphs[2]->floatingTops[0], -25);

    WordDocument none;
    none.typeText(QStringLiteral("Без рисунков"));
    EXPECT_EQ(none.inlinePictureCount(), 0);
    EXPECT_THROW(none.floatInlinePicture(1, {}), Error);
}

TEST(WordDocument, BadPicturesAndUnwritablePathsFailClearlyAndLeaveNothing) {
    QTemporaryDir dir;
    const QString fake = dir.filePath(QStringLiteral("photo.jpg"));
    QFile file(fake);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    try {
        Picture::fromFile(fake);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Файл «photo.jpg» не является рисунком или повреждён (допустимы рисунки BMP, JPG, "
                           "GIF, TIF и PNG)."));
    }
    EXPECT_THROW(Picture::fromData(QByteArray("\x89PNG broken", 11)), Error);
    EXPECT_THROW(Picture::fromFile(dir.filePath(QStringLiteral("missing.png"))), Error);

    WordDocument doc;
    doc.typeText(QStringLiteral("x"));
    const QString blocked = dir.filePath(QStringLiteral("no-such-folder/doc.docx"));
    EXPECT_THROW(doc.save(blocked), Error);
    EXPECT_FALSE(QFile::exists(blocked));

    // A failed save leaves the file that was there as it was, and no temporary files.
    const QString existing = dir.filePath(QStringLiteral("kept.docx"));
    doc.save(existing);
    const QByteArray before = officefiles::zipPart(existing, QStringLiteral("word/document.xml"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    WordDocument other;
    other.typeText(QStringLiteral("другой"));
    const bool refused = [&] {
        try {
            other.save(existing);
            return false;
        } catch (const Error&) {
            return true;
        }
    }();
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (refused) { // not when the tests run as root, who may write anywhere
        EXPECT_EQ(officefiles::zipPart(existing, QStringLiteral("word/document.xml")), before);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("kept.docx"), QStringLiteral("photo.jpg")}));

    EXPECT_THROW(WordDocument().addTable(0, 3), Error);
    EXPECT_THROW(WordDocument().addTable(2, 2).cell(3, 1), Error);
}

TEST(WordDocument, WordColourNumbers) {
    EXPECT_EQ(wordColor(-603930625), QColor(0xBF, 0xBF, 0xBF)); // background 1, 25 % darker
    EXPECT_EQ(wordColor(0x0000FF), QColor(0xFF, 0, 0));         // BGR: red
    EXPECT_EQ(wordColor(0xC00000), QColor(0, 0, 0xC0));
}

// A table in an indented text: the text keeps its indents, the cells start
// from none, so a 250 pt cell holds a name of 250 pt less its margins.
TEST(WordDocument, CellsDoNotTakeTheIndentsOfTheTextAroundTheTable) {
    WordDocument doc;
    doc.paragraph().leftIndent = cm(1.5);
    doc.paragraph().rightIndent = cm(1.5);
    doc.paragraph().firstLineIndent = cm(1);
    doc.paragraph().keepWithNext = true;
    doc.paragraph().alignment = Align::Center;
    doc.typeText(QStringLiteral("Подпись"));
    WordTable& t = doc.addTable(1, 2);
    t.cell(1, 2).setText(QStringLiteral("Орлов Виктор Николаевич"));
    doc.typeText(QStringLiteral("После таблицы"));
    const Docx docx = roundTrip(doc, QStringLiteral("indents.docx"));
    const auto& cell = docx.tables().front()->cell(1, 2).paragraphs.front();
    EXPECT_DOUBLE_EQ(cell.leftIndent, 0);
    EXPECT_DOUBLE_EQ(cell.rightIndent, 0);
    EXPECT_EQ(cell.alignment, QStringLiteral("center")) << "the alignment is the cursor's";
    EXPECT_FALSE(cell.keepWithNext);
    const auto paragraphs = docx.paragraphs();
    EXPECT_NEAR(paragraphs.back()->leftIndent, cm(1.5), 0.05) << "the text after the table keeps them";
    EXPECT_TRUE(paragraphs.back()->keepWithNext);
}

// Columns too narrow for their longest word at their font: a date or a score
// keeps its line by narrower cell margins, or by width taken from the column
// with most to spare, the table keeping its total width.
TEST(WordDocument, ColumnsMakeRoomForTheirLongestWord) {
    WordDocument doc;
    doc.font().name = QStringLiteral("Times New Roman");
    doc.font().setSize(10);
    WordTable& t = doc.addTable(2, 4);
    const double widths[] = {40, 54, 30, 300};
    for (int c = 1; c <= 4; ++c)
        t.setColumnWidth(c, widths[c - 1]);
    const QString texts[] = {QStringLiteral("Баллы"), QStringLiteral("28.12.2026"),
                             QStringLiteral("Начислено")};
    for (int c = 1; c <= 3; ++c)
        t.cell(1, c).setText(texts[c - 1]);
    t.cell(2, 4).setText(QStringLiteral("Константинопольская Александра Вениаминовна"));
    const Docx docx = roundTrip(doc, QStringLiteral("fitted.docx"));
    const auto& table = *docx.tables().front();
    ASSERT_EQ(table.grid.size(), 4u);
    EXPECT_DOUBLE_EQ(table.cellMargin, 5.4) << "the pieces fit beside the usual margins";
    // Each column holds its widest piece; what the narrow ones lack comes
    // from the roomiest, the others keeping the widths set.
    for (int c = 1; c <= 3; ++c)
        EXPECT_GE(table.grid[static_cast<size_t>(c - 1)] - 2 * 5.4, TextWidth().of(doc.font(), texts[c - 1]))
            << texts[c - 1].toStdString();
    EXPECT_NEAR(table.grid[0], 40, 0.05) << "room enough as set";
    EXPECT_LT(table.grid[3], 300);
    EXPECT_NEAR(table.grid[0] + table.grid[1] + table.grid[2] + table.grid[3], 424, 0.1);
    for (const auto& row : table.rows)
        for (size_t c = 0; c < row.cells.size(); ++c)
            EXPECT_NEAR(row.cells[c].width, table.grid[c], 0.05) << "cells follow the grid";
    // The model keeps the widths the document set.
    EXPECT_DOUBLE_EQ(t.columnWidth(3), 30);
}

// A table's text is measured at each half-point size it may be set to:
// 9.5 pt text is as much narrower than 10 pt text, in any font.
TEST(TextWidth, EveryHalfPointSizeMeasuresInProportion) {
    TextWidth measure;
    for (const char* name : {"Times New Roman", "Arial", "Calibri"}) {
        CharFormat font;
        font.name = QString::fromLatin1(name);
        font.setSize(10);
        const QString word = QStringLiteral("Индивидуальная");
        const double ten = measure.of(font, word);
        ASSERT_GT(ten, 0) << name;
        for (const double size : {7.0, 7.5, 8.5, 9.5, 10.5, 14.5}) {
            font.setSize(size);
            EXPECT_NEAR(measure.of(font, word) / ten, size / 10, 0.005) << name << " at " << size << " pt";
        }
    }
}

// In the written document: a table's margins stay at 3 pt or wider, and
// where its words need more than that leaves them, all its text is written
// smaller by the same half points (text smaller than 7 pt keeping its size),
// down to 7 pt; the model keeps the sizes as set.
TEST(WordDocument, TablesKeepReadableMarginsAndSetTheirTextSmallerToHoldTheirWords) {
    struct Case {
        const char* what;
        int columns;
        QString word;
        bool shrinks;    // written smaller than set
        bool atSmallest; // written at 7 pt
    };
    const Case cases[] = {
        {"a date beside roomy columns", 4, QStringLiteral("28.12.2026"), false, false},
        {"eight long kinds", 8, QStringLiteral("Индивидуальная"), true, false},
        {"fourteen long kinds", 14, QStringLiteral("Индивидуальная"), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordDocument doc;
        doc.font().name = QStringLiteral("Times New Roman");
        doc.font().setSize(10);
        WordTable& t = doc.addTable(2, c.columns);
        for (int col = 1; col <= c.columns; ++col) {
            t.cell(1, col).setText(QStringLiteral("Вид"));
            t.cell(2, col).setText(c.word);
        }
        t.cell(1, 1).setFontSize(12).setBold(true);
        t.cell(1, 2).setFontSize(6);
        const Docx docx = roundTrip(doc, QStringLiteral("smaller.docx"));
        const auto& table = *docx.tables().front();
        const int written = table.cell(2, 1).paragraphs.front().runs.front().halfPoints;
        for (int col = 1; col <= c.columns; ++col) {
            const auto& cell = table.cell(2, col);
            const double margin = cell.leftMargin;
            EXPECT_GE(margin, 3 - 1e-9) << "column " << col;
            EXPECT_DOUBLE_EQ(cell.rightMargin, margin) << "column " << col;
            EXPECT_EQ(cell.paragraphs.front().runs.front().halfPoints, written) << "column " << col;
            if (!c.atSmallest) {
                CharFormat font = doc.font();
                font.halfPoints = written;
                EXPECT_GE(table.grid[static_cast<size_t>(col - 1)] - 2 * margin, TextWidth().of(font, c.word))
                    << "column " << col;
            }
        }
        EXPECT_EQ(written < 20, c.shrinks) << written;
        EXPECT_GE(written, 14);
        if (c.atSmallest) {
            EXPECT_EQ(written, 14);
        }
        // A larger heading is set smaller by as much: no smaller than the
        // words need.
        EXPECT_EQ(table.cell(1, 1).paragraphs.front().runs.front().halfPoints, 24 - (20 - written));
        EXPECT_EQ(table.cell(1, 2).paragraphs.front().runs.front().halfPoints, 12) << "6 pt is left as it is";
        EXPECT_DOUBLE_EQ(t.cell(2, 1).font().size(), 10) << "the model keeps its size";
        EXPECT_NEAR(std::accumulate(table.grid.begin(), table.grid.end(), 0.0), doc.pageSetup().textWidth(),
                    0.05 * c.columns)
            << "the table keeps its width";
    }
}

// A picture wider than its cell is made smaller to fit between the margins,
// keeping its shape; an exact row height bounds it too; a small one keeps its size.
TEST(WordDocument, PicturesInCellsFitTheirCells) {
    WordDocument doc;
    WordTable& t = doc.addTable(2, 2);
    t.setColumnWidth(1, 90);
    t.setColumnWidth(2, 90);
    t.cell(1, 1).setPicture(samples::logo(200, 100)); // 150 x 75 pt
    t.cell(1, 2).setPicture(samples::logo(40, 20));   // 30 x 15 pt
    t.row(2).height = 30;
    t.row(2).heightRule = RowHeightRule::Exact;
    t.cell(2, 1).setPicture(samples::logo(100, 100)); // 75 x 75 pt
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("velkora-cell-pictures.docx"));
    doc.save(path);
    const auto xml = officefiles::parseXml(officefiles::zipPart(path, QStringLiteral("word/document.xml")));
    QFile::remove(path);
    const auto extents = xml.all(QStringLiteral("extent"));
    ASSERT_EQ(extents.size(), 3u);
    const auto points = [&](size_t i, const char* axis) {
        return extents[i]->attr(QString::fromLatin1(axis)).toDouble() / 12700;
    };
    EXPECT_NEAR(points(0, "cx"), 90 - 2 * 5.4, 0.01);
    EXPECT_NEAR(points(0, "cy"), (90 - 2 * 5.4) / 2, 0.01);
    EXPECT_NEAR(points(1, "cx"), 30, 0.01);
    EXPECT_NEAR(points(1, "cy"), 15, 0.01);
    EXPECT_NEAR(points(2, "cy"), 30, 0.01);
    EXPECT_NEAR(points(2, "cx"), 30, 0.01);
}

namespace {

// The parsed document.xml of a document.
officefiles::XmlNode documentXml(const WordDocument& doc) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("part.docx"));
    doc.save(path);
    return officefiles::parseXml(officefiles::zipPart(path, QStringLiteral("word/document.xml")));
}

// The extents of the document's pictures, in points, in document order.
std::vector<QSizeF> pictureSizes(const WordDocument& doc) {
    std::vector<QSizeF> sizes;
    const officefiles::XmlNode xml = documentXml(doc);
    for (const auto* extent : xml.all(QStringLiteral("extent")))
        sizes.emplace_back(extent->attr(QStringLiteral("cx")).toDouble() / 12700,
                           extent->attr(QStringLiteral("cy")).toDouble() / 12700);
    return sizes;
}

} // namespace

// As a word processor does with a pasted picture: one too wide for its line
// or too tall for the page is written smaller, keeping its shape. A floating
// picture fits the text width when centred; placed from the left edge of the
// text it may reach as far into the right margin as it reaches into the left.
TEST(WordDocument, PicturesFitTheRoomTheyStandIn) {
    const PageSetup a4; // text 21 - 4.5 cm wide, 29.7 - 4 cm high
    struct Case {
        const char* what;
        QSize pixels;
        std::optional<FloatingPosition> floating; // none: inline
        double margins;                           // left and right, points
        double indent;                            // the paragraph's left and right indents
        QSizeF expected;
    };
    const double page = cm(21);
    const Case cases[] = {
        {"small, inline", {200, 100}, {}, cm(1.5), 0, {150, 75}},
        {"wider than the line, inline",
         {800, 600},
         {},
         cm(1.5),
         cm(0.25),
         {page - cm(3.5), (page - cm(3.5)) * 0.75}},
        {"taller than the page, inline",
         {600, 1600},
         {},
         cm(1.5),
         0,
         {a4.textHeight() * 0.375, a4.textHeight()}},
        {"a scanned letterhead, centred on a page without margins",
         {2000, 300},
         FloatingPosition{std::nullopt, -25},
         0,
         0,
         {page, page * 0.15}},
        {"a letterhead drawn for the page",
         {794, 150},
         FloatingPosition{std::nullopt, -25},
         0,
         0,
         {page, page * 150 / 794}},
        {"placed 40 pt into the left margin",
         {2000, 300},
         FloatingPosition{-40.0, -25},
         cm(1.5),
         0,
         {page - 2 * (cm(1.5) - 40), (page - 2 * (cm(1.5) - 40)) * 0.15}},
        {"small, floating", {200, 100}, FloatingPosition{-40.0, -25}, cm(1.5), 0, {150, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordDocument doc;
        doc.pageSetup().leftMargin = doc.pageSetup().rightMargin = c.margins;
        doc.paragraph().leftIndent = doc.paragraph().rightIndent = c.indent;
        const Picture picture = samples::logo(c.pixels.width(), c.pixels.height());
        if (c.floating)
            doc.insertFloatingPicture(picture, *c.floating);
        else
            doc.insertPicture(picture);
        const auto sizes = pictureSizes(doc);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_NEAR(sizes[0].width(), c.expected.width(), 0.05);
        EXPECT_NEAR(sizes[0].height(), c.expected.height(), 0.05);
    }
    // A size given on purpose is bounded the same way.
    WordDocument given;
    given.insertPicture(samples::logo(), QSizeF(1000, 100));
    EXPECT_NEAR(pictureSizes(given).at(0).width(), given.pageSetup().textWidth(), 0.05);
}

// A floating letterhead stands over the blank lines below its paragraph; the
// text begins below its foot, however tall it is: the last blank line is
// given the height the lines lack. A short one changes nothing.
TEST(WordDocument, TextBeginsBelowAFloatingPicture) {
    const CharFormat font;
    const double line = TextWidth().lineHeight(font);
    struct Case {
        const char* what;
        QSize pixels;
        int blankLines; // the picture's own line and those typed below it
        double added;   // points below the last blank line
    };
    const double page = cm(21);
    const double tall = page * 400 / 794; // drawn for the page, 400 pixels high
    const Case cases[] = {
        {"drawn for the page, 150 pixels high", {794, 150}, 7, 0},
        {"a 2000 x 300 scan", {2000, 300}, 7, 0},
        {"drawn for the page, 400 pixels high", {794, 400}, 7, -25 + tall + 4 - 7 * line},
        {"the picture's own line alone", {794, 400}, 1, -25 + tall + 4 - line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordDocument doc;
        doc.pageSetup().leftMargin = doc.pageSetup().rightMargin = 0;
        doc.insertFloatingPicture(samples::logo(c.pixels.width(), c.pixels.height()), {std::nullopt, -25});
        doc.typeParagraphs(c.blankLines);
        doc.typeText(QStringLiteral("П Р И К А З"));
        const Docx docx = roundTrip(doc, QStringLiteral("letterhead.docx"));
        const auto paragraphs = docx.paragraphs();
        ASSERT_EQ(paragraphs.size(), static_cast<size_t>(c.blankLines + 1));
        const auto last = static_cast<size_t>(c.blankLines - 1);
        EXPECT_NEAR(paragraphs[last]->spaceAfter, c.added, 0.1);
        for (size_t i = 0; i < paragraphs.size(); ++i) {
            if (i != last) {
                EXPECT_DOUBLE_EQ(paragraphs[i]->spaceAfter, 0) << i;
            }
        }
    }
    // A picture floating over the text of its own paragraph moves with it: nothing is added.
    WordDocument over;
    over.typeText(QStringLiteral("Текст"));
    over.insertFloatingPicture(samples::logo(794, 400), {std::nullopt, -25});
    over.typeParagraph();
    over.typeText(QStringLiteral("Ещё текст"));
    const Docx overDocx = roundTrip(over, QStringLiteral("over.docx"));
    for (const auto* p : overDocx.paragraphs())
        EXPECT_DOUBLE_EQ(p->spaceAfter, 0);
}

// Every row is kept whole on its page, the heading row as any other; a row
// that could take more than half a page, or one allowed to break, breaks.
// A row no taller than half the room a page has below the heading rows
// repeated there is kept whole: it leaves at most half a page empty. A
// taller one is written as rows of some eight lines each, kept whole and
// printed as one (no rule between them), so that a page's end falls between
// two of them, never leaving a line or two alone: the office programs keep
// no lines together inside a row that breaks. A row of a set height breaks
// only when taller than a page.
TEST(WordDocument, RowsAreKeptWholeUpToHalfAPageAndTallerOnesBreakBetweenParts) {
    WordDocument doc;
    const double page = doc.pageSetup().textHeight();
    const double line = TextWidth().lineHeight(doc.font());
    // Text `height` points high, a short word a line.
    const auto lines = [line](double height) {
        return QStringList(static_cast<int>(height / line), QStringLiteral("Мяч")).join(u'\n');
    };
    WordTable& t = doc.addTable(8, 2);
    t.row(1).heading = true;
    t.cell(1, 1).setText(QStringLiteral("Спортсмен\n") + lines(page / 5));
    const double room = page - (static_cast<int>(page / 5 / line) + 1) * line;
    t.cell(2, 1).setText(QStringLiteral("Преображенская-Милославская\nЕвгения\nСвятославовна"));
    t.cell(3, 2).setText(lines(room / 2 - 2 * line));
    const QString tall = lines(room / 2 + 2 * line);
    t.cell(4, 1).setText(QStringLiteral("Белоусова Ирина"));
    t.cell(4, 2).setText(tall);
    QString diary;
    for (int i = 0; i < 60; ++i)
        diary += QStringLiteral("Отработка перекатов мяча по рукам и спине, контроль осанки в равновесиях. ");
    t.cell(5, 2).setText(diary.trimmed());
    t.row(6).allowBreakAcrossPages = true;
    t.row(7).height = page / 2 + 50;
    t.row(7).heightRule = RowHeightRule::Exact;
    t.row(8).height = page + 50;
    t.row(8).heightRule = RowHeightRule::Exact;
    const Docx docx = roundTrip(doc, QStringLiteral("rows.docx"));
    const auto& rows = docx.tables().front()->rows;
    // Rows 4 and 5 in parts, the others as they are.
    ASSERT_GT(rows.size(), 8u);
    EXPECT_TRUE(rows[0].cantSplit && rows[0].heading);
    EXPECT_TRUE(rows[1].cantSplit) << "a name of three lines";
    EXPECT_TRUE(rows[2].cantSplit) << "just under half a page";
    // The rows between: the parts of the two tall rows, each kept whole.
    const size_t last = rows.size() - 3;
    size_t diaryFrom = last;
    for (size_t k = 4; k < last; ++k)
        if (rows[k].cells[1].text().startsWith(QStringLiteral("Отработка")) && diaryFrom == last)
            diaryFrom = k;
    const auto joined = [&](size_t from, size_t to) {
        QString text;
        for (size_t k = from; k < to; ++k) {
            EXPECT_TRUE(rows[k].cantSplit) << "part " << k;
            text += rows[k].cells[1].text();
        }
        return text.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    EXPECT_GT(diaryFrom - 3, 1u) << "the tall row in parts";
    EXPECT_GT(last - diaryFrom, 1u) << "the diary in parts";
    EXPECT_EQ(joined(3, diaryFrom), QString(tall).remove(QRegularExpression(QStringLiteral("\\s"))));
    EXPECT_EQ(joined(diaryFrom, last), QString(diary).remove(QRegularExpression(QStringLiteral("\\s"))));
    EXPECT_EQ(rows[3].cells[0].text(), QStringLiteral("Белоусова Ирина"))
        << "the other cells in the first part";
    const size_t at = last;
    ASSERT_EQ(rows.size() - at, 3u);
    EXPECT_FALSE(rows[at].cantSplit) << "allowed to break";
    EXPECT_TRUE(rows[at + 1].cantSplit) << "a set height over half a page";
    EXPECT_FALSE(rows[at + 2].cantSplit) << "a set height above a page";
}

// Numbers joined by a hyphen and "№" with its number are written as typed,
// in the text and in cells: no non-breaking hyphen or no-break space is put
// in their place ("~" would show Word's non-breaking hyphen).
TEST(WordDocument, NumbersJoinedByAHyphenAndNumberSignsAreWrittenAsTyped) {
    struct Case {
        QString typed;
        QString written;
    };
    const Case cases[] = {
        {"14.11.2026-15.11.2026", "14.11.2026-15.11.2026"},
        {"2012-2013 г.р.", "2012-2013 г.р."},
        {"№ 125-к от 28.12.2026", "№ 125-к от 28.12.2026"},
        {"Старшая-2", "Старшая-2"},
        {"+7 (910) 123-45-67", "+7 (910) 123-45-67"},
        {"14.11.2026 - 15.11.2026", "14.11.2026 - 15.11.2026"},
        {QStringLiteral("Соревнования\u2011дети"), "Соревнования~дети"},
    };
    const auto written = [](const officefiles::XmlNode& run) {
        QString text;
        for (const auto& c : run.children)
            text += c.name == QLatin1String("t")               ? c.text
                    : c.name == QLatin1String("noBreakHyphen") ? "~"
                                                               : "";
        return text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        WordDocument doc;
        doc.typeText(c.typed);
        WordTable& t = doc.addTable(1, 1);
        t.cell(1, 1).setText(c.typed);
        const officefiles::XmlNode xml = documentXml(doc);
        const auto runs = xml.all(QStringLiteral("r"));
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(written(*runs[0]), c.written) << "in the text";
        EXPECT_EQ(written(*runs[1]), c.written) << "in a cell";
        EXPECT_EQ(t.cell(1, 1).text(), c.typed);
    }
}

// What must keep to one line takes its width from the column that can spare
// it, the table keeping its total: a range of dates, whose hyphen does not
// break, and a name in a cell that keeps its lines whole.
TEST(WordDocument, ColumnsMakeRoomForWhatKeepsToOneLine) {
    struct Case {
        const char* what;
        int size;
        double widths[2];
        QString text; // in column 2
        bool keepWhole;
    };
    const Case cases[] = {
        {"dates of a competition", 10, {200, 60}, QStringLiteral("14.11.2026-15.11.2026"), false},
        {"a director's name", 14, {200, 200}, QStringLiteral("Белоусов-Ковалёв Виктор Николаевич"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WordDocument doc;
        doc.font().name = QStringLiteral("Times New Roman");
        doc.font().setSize(c.size);
        WordTable& t = doc.addTable(1, 2);
        t.setColumnWidth(1, c.widths[0]);
        t.setColumnWidth(2, c.widths[1]);
        t.cell(1, 1).setText(QStringLiteral("Директор"));
        t.cell(1, 2).setKeepLinesWhole(c.keepWhole).setText(c.text);
        const Docx docx = roundTrip(doc, QStringLiteral("one-line.docx"));
        const auto& table = *docx.tables().front();
        const auto& cell = table.cell(1, 2);
        const double margins = cell.leftMargin + cell.rightMargin;
        EXPECT_GE(table.grid[1] - margins, TextWidth().of(doc.font(), c.text));
        EXPECT_NEAR(table.grid[0] + table.grid[1], c.widths[0] + c.widths[1], 0.1);
    }
}

// A link pasted into a note breaks at its "/" and "?" (and after a dot, an
// underscore, "=" and "&"): the written text carries a no-width optional
// break there, which the office programs honour (they break a link
// elsewhere only inside a word). A link sets the table no smaller than the
// same note without it: every word of the table still fits its column.
TEST(WordDocument, ALinkInANoteBreaksAtItsSlashesAndSetsNothingSmaller) {
    const QString word = QStringLiteral("Гиперэкстензионносгибательнокоординационный");
    const QString link = QStringLiteral("https://disk.example.org/d/AbCdEfGhIjKlMnOpQrStUvWxYz0123456789/"
                                        "Oplata_dekabr_2026_kvitanciya_125_Preobrazhenskaya.pdf?download=1");
    const QStringList row2 = {QStringLiteral("Преображенская-Милославская Евгения Святославовна"),
                              QStringLiteral("15.12.2026"), QStringLiteral("12500.00")};
    const auto write = [&](const QString& name, bool withLink) {
        WordDocument doc;
        doc.font().name = QStringLiteral("Times New Roman");
        doc.font().setSize(10);
        WordTable& t = doc.addTable(3, 4);
        const double widths[] = {120, 60, 60, 200};
        for (int c = 1; c <= 4; ++c)
            t.setColumnWidth(c, widths[c - 1]);
        const QStringList heading = {QStringLiteral("Спортсмен"), QStringLiteral("Дата"),
                                     QStringLiteral("Сумма"), QStringLiteral("Примечания")};
        for (int c = 1; c <= 4; ++c)
            t.cell(1, c).setText(heading[c - 1]);
        for (int c = 1; c <= 3; ++c)
            t.cell(2, c).setText(row2[c - 1]);
        t.cell(2, 4).setText(QStringLiteral("Оплата по ссылке ") + (withLink ? link + u' ' : QString()) +
                             QStringLiteral("за курс «") + word + QStringLiteral("» в декабре"));
        t.cell(3, 1).setText(QStringLiteral("Воскресенская Анастасия Александровна"));
        t.cell(3, 4).setText(QStringLiteral("Оплата наличными через кассу"));
        return roundTrip(doc, name);
    };
    const Docx without = write(QStringLiteral("note.docx"), false);
    const Docx with = write(QStringLiteral("note-with-link.docx"), true);
    const auto& table = *with.tables().front();
    ASSERT_EQ(table.grid.size(), 4u);
    const int halfPoints = table.cell(2, 4).paragraphs.front().runs.front().halfPoints;
    EXPECT_EQ(halfPoints, 20) << "the text as set";
    EXPECT_EQ(halfPoints, without.tables().front()->cell(2, 4).paragraphs.front().runs.front().halfPoints);
    EXPECT_TRUE(table.cell(2, 4).text().contains(link)) << "it reads back as typed";
    CharFormat font;
    font.name = QStringLiteral("Times New Roman");
    font.halfPoints = halfPoints;
    TextWidth measure;
    const auto room = [&](int c) { return table.grid[static_cast<size_t>(c - 1)] - 2 * table.cellMargin; };
    EXPECT_GE(room(4), measure.of(font, word)) << "the long word stays whole";
    for (int c = 1; c <= 3; ++c)
        EXPECT_GE(room(c), measure.widestPiece(font, row2[c - 1])) << "column " << c;
}

// A document ending with a table ends with the paragraph Word needs after
// it, one point high: a table that fills its page prints no blank page.
TEST(WordDocument, ADocumentEndingWithATableEndsWithAHairline) {
    const auto lastSpacing = [](const WordDocument& doc) {
        const officefiles::XmlNode xml = documentXml(doc);
        const auto& paragraphs =
            xml.child(QStringLiteral("document"))->child(QStringLiteral("body"))->children;
        const officefiles::XmlNode* last = nullptr;
        for (const auto& node : paragraphs)
            if (node.name == QLatin1String("p"))
                last = &node;
        return last->child(QStringLiteral("pPr"))
            ->child(QStringLiteral("spacing"))
            ->attr(QStringLiteral("line"));
    };
    WordDocument table;
    table.typeText(QStringLiteral("Список"));
    table.typeParagraph();
    table.addTable(2, 2);
    EXPECT_EQ(lastSpacing(table), QStringLiteral("20"));
    WordDocument text;
    text.addTable(2, 2);
    text.typeText(QStringLiteral("Подпись"));
    EXPECT_EQ(lastSpacing(text), QString());
}

// A table's heading prints on the page of its first rows: the paragraph
// above the table, the blank lines between them and the heading rows keep
// with what follows them; what stands above the heading and the rows of the
// body do not.
TEST(WordDocument, AHeadingKeepsWithTheFirstRowsOfItsTable) {
    WordDocument doc;
    doc.typeText(QStringLiteral("Карточка"));
    doc.typeParagraph();
    doc.typeText(QStringLiteral("Участие в соревнованиях:"));
    doc.typeParagraphs(2);
    WordTable& headed = doc.addTable(3, 2);
    headed.setKeepWithHeading(true);
    headed.row(1).heading = true;
    headed.cell(1, 1).setText(QStringLiteral("Дата"));
    headed.cell(2, 1).setText(QStringLiteral("14.11.2026"));
    doc.typeText(QStringLiteral("Элементы"));
    WordTable& plain = doc.addTable(2, 2);
    plain.row(1).heading = true;
    const Docx docx = roundTrip(doc, QStringLiteral("headed.docx"));
    ASSERT_EQ(docx.body.size(), 7u);
    const auto keeps = [](const officefiles::DocxRow& row) {
        return std::all_of(row.cells.begin(), row.cells.end(),
                           [](const auto& cell) { return cell.paragraphs.at(0).keepWithNext; });
    };
    EXPECT_FALSE(docx.body[0].paragraph.keepWithNext) << "above the heading";
    EXPECT_TRUE(docx.body[1].paragraph.keepWithNext) << "the heading";
    EXPECT_TRUE(docx.body[2].paragraph.keepWithNext) << "the blank line under it";
    ASSERT_TRUE(docx.body[3].isTable);
    EXPECT_TRUE(keeps(docx.body[3].table.rows[0])) << "the heading row";
    EXPECT_FALSE(keeps(docx.body[3].table.rows[1]));
    EXPECT_FALSE(keeps(docx.body[3].table.rows[2]));
    EXPECT_FALSE(docx.body[4].paragraph.keepWithNext) << "a table not kept with its heading";
    EXPECT_FALSE(keeps(docx.body[5].table.rows[0]));
}

// A table kept with what follows: Word keeps its last row with the next
// paragraph. LibreOffice does so only now and then (not for a table that ran
// on from the page before, nor for a table of one row); so the last row
// stands in a table of its own (the same columns), after a row of no height
// that keeps with it, and the rows above are joined to it by a paragraph of
// no height that keeps with it.
TEST(WordDocument, ATableKeptWithWhatFollowsWritesItsLastRowApart) {
    struct Case {
        int rows;
        bool headingRow;
        std::vector<QStringList> written; // each table's rows by their first cell; "-": no height
    };
    const Case cases[] = {
        {1, false, {{"-", "1"}}},
        {2, false, {{"1"}, {"-", "2"}}},
        {5, false, {{"1", "2", "3", "4"}, {"-", "5"}}},
        {2, true, {{"1", "-", "2"}}}, // no table of a heading row alone
        {3, true, {{"1", "2"}, {"-", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + (c.headingRow ? " with a heading row" : ""));
        WordDocument doc;
        doc.typeText(QStringLiteral("Зачислить следующих спортсменов:"));
        WordTable& t = doc.addTable(c.rows, 2);
        t.setKeepWithNext(true);
        t.row(1).heading = c.headingRow;
        t.setColumnWidth(1, 40);
        t.setColumnWidth(2, 200);
        for (int r = 1; r <= c.rows; ++r)
            t.cell(r, 1).setText(QString::number(r));
        // The first row's long word widens the first column: every part takes the same columns.
        t.cell(1, 1).setText(QStringLiteral("1\rПреображенская-Милославская"));
        doc.typeText(QStringLiteral("Директор"));
        const Docx docx = roundTrip(doc, QStringLiteral("kept.docx"));

        std::vector<QStringList> written;
        std::vector<std::vector<double>> grids;
        bool joined = true;
        for (size_t b = 1; b + 1 < docx.body.size(); ++b) {
            const auto& block = docx.body[b];
            if (!block.isTable) {
                joined = joined && block.paragraph.keepWithNext && block.paragraph.text.isEmpty();
                continue;
            }
            QStringList rows;
            for (const auto& row : block.table.rows) {
                const QString first = row.cells.at(0).text().section(u'\r', 0, 0);
                rows << (first.isEmpty() && row.heightRule == QLatin1String("exact") && row.height < 0.1
                             ? QStringLiteral("-")
                             : first);
                // Only the last row, and the row of no height before it, keep with the next.
                const bool keeps = row.cells.at(0).paragraphs.at(0).keepWithNext;
                EXPECT_EQ(keeps, rows.last() == QString::number(c.rows) || rows.last() == "-")
                    << rows.last().toStdString();
            }
            written.push_back(rows);
            grids.push_back(block.table.grid);
        }
        EXPECT_EQ(written, c.written);
        EXPECT_TRUE(joined) << "the parts are joined by a paragraph that keeps with the next";
        for (const auto& grid : grids)
            EXPECT_EQ(grid, grids.front());
        EXPECT_FALSE(docx.body.back().paragraph.keepWithNext);
        EXPECT_EQ(docx.body.back().paragraph.text, QStringLiteral("Директор"));
    }
}

// What a document stores is the text as typed, character for character:
// a link, numbers joined by a dash, "№" and its number, a time, a sum with a
// no-break space; nothing added to steer where the office program breaks a
// line, in a table's cells or in the text around them.
TEST(WordDocument, EveryTextIsStoredAsTyped) {
    const QStringList texts = {
        QStringLiteral("Протокол: https://disk.yandex.ru/d/Protokol_Chempionata/2027_programma.pdf?id=5&x=y"),
        QStringLiteral("Сезон 2008-2009, 2008–2009, 14.11.2026 - 15.11.2026, 14.11.2026-15.11.2026"),
        QStringLiteral("Приказ № 125-к от 01.09.2026"),
        QStringLiteral("1:02:33,4 12,5/13,0 10\u00A0000 руб. +7 (912) 345-67-89"),
        QStringLiteral("C:\\Users\\Школа\\Документы\\протокол.docx e.ivanova-sportschool.record@mail.ru"),
        QStringLiteral("www.club.example.org/news Соревнования\u2011дети"),
    };
    WordDocument doc;
    doc.font().name = QStringLiteral("Times New Roman");
    WordTable& t = doc.addTable(static_cast<int>(texts.size()), 2);
    for (int r = 1; r <= texts.size(); ++r) {
        t.cell(r, 1).setText(texts[r - 1]);
        t.cell(r, 2).setText(QStringLiteral("№ %1").arg(r));
    }
    doc.typeParagraph();
    for (const QString& text : texts) {
        doc.typeText(text);
        doc.typeParagraph();
    }
    const Docx docx = roundTrip(doc, QStringLiteral("as-typed.docx"));
    const auto& table = *docx.tables().front();
    for (int r = 1; r <= texts.size(); ++r) {
        EXPECT_EQ(table.cell(r, 1).text(), texts[r - 1]);
        EXPECT_EQ(table.cell(r, 2).text(), QStringLiteral("№ %1").arg(r));
    }
    QStringList paragraphs;
    for (const auto* p : docx.paragraphs())
        if (!p->text.isEmpty())
            paragraphs << p->text;
    EXPECT_EQ(paragraphs, texts);
}
