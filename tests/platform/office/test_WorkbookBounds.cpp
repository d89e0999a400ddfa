// The reader against workbooks made to hurt it: rows and columns beyond the
// sheet, a few kilobytes that ask for gigabytes, limits of work, memory.
#include "support/BoundedChild.h"

#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace office;

namespace {

// Ends in a slash, so a bare file name can be appended to it.
const QString kHostile = QStringLiteral(VELKORA_TESTS_DIR "/platform/office/hostile/");

// A workbook of one sheet "Лист1" with `rows` as its sheetData and `shared`
// as its shared strings (<si> elements).
QByteArray package(const QByteArray& rows, const QByteArray& shared = {}, const QByteArray& prologue = {}) {
    // Goes into the start tag of the workbook, the sheet and the shared strings alike. Elements
    // outside this namespace would be a different vocabulary to a reader that follows the
    // standard.
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // The XML is put together as text and nothing in `rows`, `shared` or `prologue` is escaped or
    // checked. That is what lets a test pass a bad number, an unclosed cell or a DTD straight
    // through to the reader.
    zip::Entries entries{
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + main +
             " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
             "relationships\"><sheets><sheet "
             "name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rId1\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
         "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"),
         prologue + "<worksheet " + main + "><sheetData>" + rows + "</sheetData></worksheet>"}};
    // Null, not empty: the default argument leaves the part out of the package altogether, while
    // an empty but non-null array would add a table with no texts. The case of a cell with t="s"
    // and no shared strings depends on this.
    if (!shared.isNull())
        entries.push_back({QStringLiteral("xl/sharedStrings.xml"), "<sst " + main + ">" + shared + "</sst>"});
    // No styles part is packed, so cells in these books carry plain numbers and texts and no date
    // formats.
    return zip::pack(entries);
}

// Opening with WriteOnly truncates, so a test can write one name again and again and each case
// replaces the one before. The QFile is destroyed on return, which closes it and flushes the data
// before the caller opens the path.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& data) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
    return path;
}

// Gives the message of a refusal as text, so that a test can compare its exact wording. Only
// office::Error is caught: a std::bad_alloc or another exception passes through and fails the
// test, which the test of memory relies on. The reader that open returns is dropped at once.
QString failure(const QString& path, const WorkbookReader::Options& options = {}) {
    try {
        WorkbookReader::open(path, options);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The message for a row or column past the edge. The file and sheet names are fixed, so it fits
// only books written as book.xlsx with the sheet that package makes. `number` is 64-bit, but a
// number too long even for that has to be put into the text by the caller.
QString beyond(const char* what, qint64 number, int limit) {
    return QStringLiteral(
               "Книга Excel «book.xlsx» повреждена: на листе «Лист1» есть %1 номер %2, а на листе Excel "
               "их не больше %3.")
        .arg(QString::fromUtf8(what))
        .arg(number)
        .arg(limit);
}

// The frame shared by the refusals for size; `what` names the limit that was passed.
QString tooBig(const QString& what) {
    return QStringLiteral(
               "Книга Excel «book.xlsx» слишком велика для загрузки: %1. Оставьте в ней только нужные "
               "строки и столбцы и загрузите её снова.")
        .arg(what);
}

// The general refusal, expected where the contents make no sense and there is no row or column
// number past the edge to name.
const QString kDamaged = QStringLiteral("Книга Excel «book.xlsx» повреждена и не может быть прочитана.");

// `count` cells of numbers, 10 to a row.
QByteArray numbers(int count) {
    // Rows carry their numbers but cells have no references, so the reader must count the columns
    // itself. `count` has to be above zero, since for zero only a closing tag would come back.
    QByteArray rows;
    for (int i = 0; i < count; ++i) {
        // Each tenth cell starts a row, and all but the first start also closes the row before. At
        // i = 0 this adds <row r="1">, at i = 10 it adds </row><row r="2">. The last row is closed
        // after the loop.
        if (i % 10 == 0)
            rows += (i ? "</row><row r=\"" : "<row r=\"") + QByteArray::number(i / 10 + 1) + "\">";
        rows += "<c><v>" + QByteArray::number(i) + "</v></c>";
    }
    return rows + "</row>";
}

} // namespace

TEST(WorkbookBounds, HostileWorkbooksCostLittleTimeAndMemory) {
    // In this style the child starts the test program afresh and runs this test up to the
    // EXPECT_EXIT, instead of going on as a fork. Memory used by earlier tests therefore does not
    // count in the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A row numbered 2,000,000,000: refused at once, with the row it names.
    EXPECT_EXIT(
        boundedchild::run([] { return failure(kHostile + QStringLiteral("xlsx-row-2e9.xlsx")); },
                          QStringLiteral("Книга Excel «xlsx-row-2e9.xlsx» повреждена: на листе «L1» есть "
                                         "строка номер 2000000000, а на листе Excel их не больше 1048576."),
                          2000, 64),
        ::testing::ExitedWithCode(0), "");
    // 20,000 rows with a value in XFD: a sound workbook once only the cells
    // that exist are kept, read whole, and for the import (columns A to Z).
    EXPECT_EXIT(boundedchild::run(
                    [] {
                        const QString path = kHostile + QStringLiteral("xlsx-wide-rows.xlsx");
                        // The sheet spans 20,000 rows by 16,384 columns, or 327,680,000 places.
                        // Storing a value for each place would go far beyond the memory allowed
                        // here, so the result must grow with the cells present and not with the
                        // area.
                        const auto whole = WorkbookReader::open(path);
                        WorkbookReader::Options import;
                        import.lastColumn = 26;
                        // The first reader is still alive here, so both results have to fit into
                        // the child's memory together. With the limit at column 26 the values in
                        // XFD fall away and the width shrinks from 16384 to 1, while all 20,000
                        // rows remain.
                        const auto columns = WorkbookReader::open(path, import);
                        return QStringLiteral("%1x%2 %3 %4; %5x%6")
                            .arg(whole.rowCount(0))
                            .arg(whole.columnCount(0))
                            .arg(whole.cell(0, 20000, 1).toText(), whole.cell(0, 20000, 16384).toText())
                            .arg(columns.rowCount(0))
                            .arg(columns.columnCount(0));
                    },
                    QStringLiteral("20000x16384 Имя20000 Ф 1; 20000x1"), 2000, 64),
                ::testing::ExitedWithCode(0), "");
}

TEST(WorkbookBounds, RowsAndColumnsBeyondTheSheetAreRefused) {
    QTemporaryDir dir;
    // `rows` is raw sheet XML, and `expected` is the whole message, not a part of it.
    struct Case {
        const char* rows;
        QString expected;
    };
    // Letters count in base 26 with A as 1, in either case: XFD is 24*676 + 6*26 + 4 = 16384, the
    // last column, and XFE is one more. For abcde the sum is 456976 + 35152 + 2028 + 104 + 5 =
    // 494265. A row is checked by its own number and again by the reference of its cell, and a row
    // past the edge is refused even when it is empty. The twenty-digit number does not fit into 64
    // bits, so its text is swapped into a message made for 1, and the reader must quote it
    // unchanged.
    for (const Case& c : {
             Case{"<row r=\"1048577\"><c><v>1</v></c></row>", beyond("строка", 1048577, 1048576)},
             Case{"<row r=\"1\"><c r=\"A1048577\"><v>1</v></c></row>", beyond("строка", 1048577, 1048576)},
             Case{"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", beyond("столбец", 16385, 16384)},
             Case{"<row r=\"1\"><c r=\"abcde1\"><v>1</v></c></row>", beyond("столбец", 494265, 16384)},
             // A cell without a reference takes the next column.
             Case{"<row r=\"1\"><c r=\"XFD1\"/><c><v>1</v></c></row>", beyond("столбец", 16385, 16384)},
             // ... and a row without a number the next row.
             Case{"<row r=\"1048576\"/><row><c><v>1</v></c></row>", beyond("строка", 1048577, 1048576)},
             Case{"<row r=\"99999999999999999999\"/>",
                  beyond("строка", 1, 1048576)
                      .replace(QStringLiteral("номер 1,"), QStringLiteral("номер 99999999999999999999,"))},
             Case{"<row r=\"0\"/>", kDamaged}, Case{"<row r=\"-1\"/>", kDamaged},
             Case{"<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>", kDamaged},
             Case{"<row r=\"1\"><c r=\"12\"><v>1</v></c></row>", kDamaged},
             Case{"<row r=\"1\"><c r=\"A1\"><v>один</v></c></row>", kDamaged},
             Case{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>", kDamaged}, // no shared strings
             Case{"<row r=\"1\"><c r=\"A1\"><v>1</v></row>", kDamaged},             // not well-formed
         }) {
        // All cases share one check, so the trace tells which XML a failure belongs to.
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(failure(write(dir, QStringLiteral("book.xlsx"), package(c.rows))), c.expected);
    }
    // The last cell of the sheet is still on it.
    const auto reader =
        WorkbookReader::open(write(dir, QStringLiteral("book.xlsx"),
                                   package("<row r=\"1048576\"><c r=\"XFD1048576\"><v>7</v></c></row>")));
    // The counts give the furthest row and column that hold a value, not how many are stored: this
    // sheet has a single cell.
    EXPECT_EQ(reader.rowCount(0), 1048576);
    EXPECT_EQ(reader.columnCount(0), 16384);
    EXPECT_EQ(reader.cell(0, 1048576, 16384).toText(), QStringLiteral("7"));
    // A place inside the sheet that the file says nothing about reads as empty and is no error.
    EXPECT_TRUE(reader.cell(0, 1048575, 16384).isEmpty());
}

TEST(WorkbookBounds, EachLimitRefusesWithAMessageNamingTheFile) {
    QTemporaryDir dir;
    // The lengths are 7, 7 and 5 characters, 19 in all, so a limit of 18 is passed by one. No cell
    // refers to these texts: they count because they are in the table.
    const QByteArray threeTexts = "<si><t>Иванова</t></si><si><t>Петрова</t></si><si><t>Мария</t></si>";
    const QByteArray big = numbers(150'000); // about 1.5 MB of XML
    // `set` lowers one limit and leaves the others at their defaults, so the message expected can
    // only come from the limit under test.
    struct Case {
        const char* what;
        QByteArray rows;
        QByteArray shared;
        std::function<void(WorkbookReader::Limits&)> set;
        QString expected;
    };
    // Each book goes just past its limit: four cells against 3, three texts against 2. For inline
    // texts the table's 19 characters and the cell's 13 would each fit into 25, and only their sum
    // of 32 does not. The same big sheet meets the limit for one part, whose message names the
    // sheet, and then the limit for all parts, whose message speaks of the whole book. A limit of
    // 0 milliseconds is used up before even one cell is read.
    for (const Case& c : {
             Case{"cells",
                  numbers(4),
                  {},
                  [](auto& l) { l.cells = 3; },
                  tooBig(QStringLiteral("в ней больше 3 заполненных ячеек"))},
             Case{"texts", numbers(1), threeTexts, [](auto& l) { l.texts = 2; },
                  tooBig(QStringLiteral("в ней больше 2 разных текстов"))},
             Case{"characters", numbers(1), threeTexts, [](auto& l) { l.textCharacters = 18; },
                  tooBig(QStringLiteral("её тексты длиннее 18 знаков"))},
             Case{"inline texts count too", "<row><c t=\"inlineStr\"><is><t>Иванова Мария</t></is></c></row>",
                  threeTexts, [](auto& l) { l.textCharacters = 25; },
                  tooBig(QStringLiteral("её тексты длиннее 25 знаков"))},
             Case{"a part",
                  big,
                  {},
                  [](auto& l) { l.partBytes = 1 << 20; },
                  tooBig(QStringLiteral("лист «Лист1» занимает больше 1 МБ"))},
             Case{"all parts",
                  big,
                  {},
                  [](auto& l) { l.totalBytes = 1 << 20; },
                  tooBig(QStringLiteral("в ней больше 1 МБ данных"))},
             Case{"time",
                  numbers(1),
                  {},
                  [](auto& l) { l.milliseconds = 0; },
                  QStringLiteral(
                      "Книга Excel «book.xlsx» читается слишком долго (дольше 0 с) и не может быть "
                      "загружена. Оставьте в ней только нужные строки и столбцы и загрузите её снова.")},
         }) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that a lowered limit does not carry over to the next.
        WorkbookReader::Options options;
        c.set(options.limits);
        const QString path = write(dir, QStringLiteral("book.xlsx"), package(c.rows, c.shared));
        EXPECT_EQ(failure(path, options), c.expected);
        // The same file must load with the default limits, which shows that the refusal above came
        // from the lowered limit and not from the book.
        EXPECT_EQ(failure(path), QStringLiteral("(no error)"));
    }
}

TEST(WorkbookBounds, AFileThatDeclaresEntitiesIsRefused) {
    // Ten entities of ten make a billion: Office Open XML has no DTD at all.
    QByteArray dtd = "<!DOCTYPE worksheet [<!ENTITY a0 \"ha\">";
    // Each entity repeats the one before it ten times, so a1 stands for 10 copies of "ha" and a9
    // for 10^9 copies, two billion characters. The whole DTD takes little more than 500 bytes,
    // which is why no limit on the size of the file would catch it.
    for (int i = 1; i < 10; ++i)
        dtd += "<!ENTITY a" + QByteArray::number(i) + " \"" +
               QByteArray("&a").append(QByteArray::number(i - 1)).append(';').repeated(10) + "\">";
    dtd += "]>";
    QTemporaryDir dir;
    // The DTD goes in as the prologue, because a DOCTYPE has to stand before the root element.
    EXPECT_EQ(failure(write(dir, QStringLiteral("book.xlsx"),
                            package("<row><c t=\"inlineStr\"><is><t>&a9;</t></is></c></row>", {}, dtd))),
              kDamaged);
}

TEST(WorkbookBounds, OnlyTheColumnsAskedForAreKept) {
    QTemporaryDir dir;
    const QString path =
        write(dir, QStringLiteral("book.xlsx"),
              package("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c><c "
                      "r=\"C1\"><v>3</v></c></row><row r=\"2\"><c r=\"B2\" "
                      "t=\"s\"><v>0</v></c></row><row r=\"9\"><c r=\"Z9\"><v>9</v></c></row>",
                      "<si><t>Петрова</t></si>"));
    WorkbookReader::Options options;
    // Columns count from 1, so 2 keeps A and B.
    options.lastColumn = 2;
    const auto reader = WorkbookReader::open(path, options);
    EXPECT_EQ(reader.rowCount(0), 2); // row 9 holds nothing of columns A and B
    EXPECT_EQ(reader.columnCount(0), 2);
    EXPECT_EQ(reader.cell(0, 1, 2).toText(), QStringLiteral("2"));
    // The number in the cell is a place in the shared strings, counted from 0, and must still lead
    // to its text when columns are left out.
    EXPECT_EQ(reader.cell(0, 2, 2).toText(), QStringLiteral("Петрова"));
    // C1 and Z9 have values in the file, but asking for a column that was not kept gives an empty
    // cell and no error.
    EXPECT_TRUE(reader.cell(0, 1, 3).isEmpty());
    EXPECT_TRUE(reader.cell(0, 9, 26).isEmpty());
}

TEST(WorkbookBounds, CellsOutOfOrderOrGivenTwiceReadAsTheLastOneWritten) {
    QTemporaryDir dir;
    // Row 3 stands before row 1, B3 before A3, and A1 appears twice. Lookup must go by the address
    // and not by the order in the file.
    const auto reader = WorkbookReader::open(
        write(dir, QStringLiteral("book.xlsx"),
              package("<row r=\"3\"><c r=\"B3\"><v>32</v></c><c r=\"A3\"><v>31</v></c></row>"
                      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row>")));
    // The highest row counts, although the last row written is row 1.
    EXPECT_EQ(reader.rowCount(0), 3);
    EXPECT_EQ(reader.cell(0, 1, 1).toText(), QStringLiteral("2"));
    EXPECT_EQ(reader.cell(0, 3, 1).toText(), QStringLiteral("31"));
    EXPECT_EQ(reader.cell(0, 3, 2).toText(), QStringLiteral("32"));
    EXPECT_TRUE(reader.cell(0, 2, 1).isEmpty());
}

#if !defined(__SANITIZE_ADDRESS__)
// Left out under AddressSanitizer, which uses much memory of its own and would upset any measure
// of it.
TEST(WorkbookBounds, RunningOutOfMemoryIsAMessageNamingTheFileNotABareBadAlloc) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 400,000 different texts of 50 letters: about 70 MB once read, within the
    // reader's limits; the child may have 32 MB more (its resident size also
    // grows by the code of the libraries it runs for the first time).
    QTemporaryDir dir;
    QByteArray shared;
    QByteArray rows;
    shared.reserve(400'000 * 70);
    // The pattern is 23 characters long; doubled and cut it gives 40, and the ten-digit number
    // brings each text to 50. The cut is made on the QString, since in UTF-8 it could split a
    // two-byte letter. The numbers run from 1000000000 to 1000399999, so they keep ten digits, fit
    // into an int and make every text different, which leaves nothing to gain from storing equal
    // texts once.
    const QByteArray letters = QStringLiteral("Иванова Мария Петровна ").repeated(2).left(40).toUtf8();
    for (int i = 0; i < 400'000; ++i)
        shared += "<si><t>" + letters + QByteArray::number(1'000'000'000 + i) + "</t></si>";
    const QString path =
        write(dir, QStringLiteral("big.xlsx"), package("<row><c><v>1</v></c></row>", shared));
    // The child runs this body again up to the check below, so the source text is released here,
    // before the reading starts, and does not blur the measure of what the reader takes.
    shared = {};
    // Since failure catches only office::Error, a matching text proves that the reader turned the
    // failed allocation into its own error.
    EXPECT_EXIT(
        boundedchild::run([&] { return failure(path); },
                          QStringLiteral("Не хватает памяти, чтобы прочитать книгу Excel «big.xlsx». "
                                         "Закройте другие программы или оставьте в книге только нужные "
                                         "строки и столбцы и загрузите её снова."),
                          10000, 32, boundedchild::Cap::MachineMemory),
        ::testing::ExitedWithCode(0), "");
}
#endif
