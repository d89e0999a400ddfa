/*
 * Checks what WorkbookReader makes of whole files and how CellValue turns numbers, dates and
 * Booleans into text. Most books are packed from XML written by hand, so they can hold forms that
 * the program's own Workbook class need not produce; that class is used just once, to save a sound
 * book that is then cut in half. Files go into a temporary folder that is removed when its test
 * ends. Sheets are counted from 0, rows and columns from 1. Refusals are compared by their full
 * message wherever the wording is fixed, by way of a helper that turns a thrown Error into text.
 */
#include "platform/office/CellValue.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Workbook.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace office;

namespace {

// The ASSERT macros return from the function they stand in, so this one has to return void. A file
// that cannot be opened is recorded as a failure, but the calling test goes on.
void write(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// A workbook as another program might write it: inline and rich shared
// strings, Booleans, errors, string formulas, custom and built-in date
// formats, the 1904 date system, a chart sheet and cells without addresses.
QByteArray foreignWorkbook(bool date1904) {
    // The order of the sheets comes from this list, and each r:id leads to a part through the
    // relationships below. The date1904 flag applies to every date in the book.
    const QByteArray workbook = "<?xml version=\"1.0\"?><workbook "
                                "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                "relationships\"><workbookPr date1904=\"" +
                                QByteArray(date1904 ? "1" : "0") +
                                "\"/><sheets><sheet name=\"Список\" sheetId=\"1\" r:id=\"rId1\"/><sheet "
                                "name=\"Диаграмма\" sheetId=\"2\" r:id=\"rId2\"/>"
                                "<sheet name=\"Второй\" sheetId=\"3\" r:id=\"rId3\"/></sheets></workbook>";
    // The chart sheet can be told from the worksheets only by its Type. Targets come in both
    // allowed forms: relative to the folder xl, and absolute from the root of the package with a
    // leading slash. No relationship names styles.xml, yet the checks of dates depend on that part
    // being read.
    const QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                            "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId2\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                            "chartsheet\" Target=\"chartsheets/sheet1.xml\"/>"
                            "<Relationship Id=\"rId3\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                            "worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                            "<Relationship Id=\"rId4\" "
                            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
                            "sharedStrings\" Target=\"sharedStrings.xml\"/>"
                            "</Relationships>";
    // Cells refer to these texts by position, from 0. Text 1 is split into two runs that must be
    // joined to "Петрова Анна", without the phonetic hint in rPh. Text 2 has blanks at both ends
    // that must stay.
    const QByteArray shared =
        "<?xml version=\"1.0\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>Иванова Мария</t></si><si><r><t>Петро</t></r><r><rPr><b/></rPr><t>ва "
        "Анна</t></r><rPh><t>ignored</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> 012 </t></si></sst>";
    // The s of a cell is a position in cellXfs, not a format number: s="1" leads to 164, s="2" to
    // 14, s="3" to 165 and s="4" to 166. Format 14 is built in and therefore has no numFmt here.
    // The last two are traps for a search for date letters: 165 has a "d" inside [Red], and 166
    // has a quoted letter.
    const QByteArray styles = "<?xml version=\"1.0\"?><styleSheet "
                              "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                              "<numFmts><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/><numFmt "
                              "numFmtId=\"165\" formatCode=\"0.00;[Red]0.00\"/>"
                              "<numFmt numFmtId=\"166\" formatCode=\"&quot;д&quot;0\"/></numFmts>"
                              "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf "
                              "numFmtId=\"14\"/><xf numFmtId=\"165\"/><xf numFmtId=\"166\"/></cellXfs>"
                              "</styleSheet>";
    // Row 1 gives an address for every cell, row 2 is absent, and the cells of row 3 have none, so
    // they take columns 1 to 7 in order. The seventh has a style but no value.
    const QByteArray sheet1 =
        "<?xml version=\"1.0\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>39877</v></c><c r=\"C1\" "
        "t=\"inlineStr\"><is><t>Группа 1</t></is></c>"
        "<c r=\"D1\" t=\"b\"><v>1</v></c><c r=\"E1\" t=\"e\"><v>#N/A</v></c><c r=\"F1\" "
        "t=\"str\"><f>A1&amp;\"!\"</f><v>Иванова Мария!</v></c></row>"
        "<row r=\"3\"><c t=\"s\"><v>1</v></c><c s=\"2\"><v>1.5</v></c><c s=\"3\"><v>-12.5</v></c><c "
        "s=\"4\"><v>7</v></c>"
        "<c><f>SUM(B3:C3)</f><v>-11</v></c><c t=\"s\"><v>2</v></c><c s=\"1\"/></row>"
        "</sheetData></worksheet>";
    // AA is 26 + 1 = 27, the first column with two letters.
    const QByteArray sheet2 =
        "<?xml version=\"1.0\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"2\"><c r=\"AA2\"><v>1E-7</v></c></row></sheetData></worksheet>";
    return zip::pack({{QStringLiteral("[Content_Types].xml"), QByteArray("<Types/>")},
                      {QStringLiteral("xl/workbook.xml"), workbook},
                      {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                      {QStringLiteral("xl/sharedStrings.xml"), shared},
                      {QStringLiteral("xl/styles.xml"), styles},
                      {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
                      {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2}});
}

// Gives the message of the Error thrown by open, or a fixed marker when the book was read. Other
// exceptions are let through and fail the test.
QString failure(const QString& path) {
    try {
        WorkbookReader::open(path);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

} // namespace

TEST(WorkbookReader, ReadsWhatOtherProgramsWrite) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.xlsm"));
    write(path, foreignWorkbook(false));
    const WorkbookReader reader = WorkbookReader::open(path);
    // The chart sheet is skipped and takes no index, so the third sheet of the book is number 1
    // for every call below.
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("Список"), QStringLiteral("Второй")}));
    // Row 2 is missing from the XML but still counts, as rows keep their numbers.
    EXPECT_EQ(reader.rowCount(0), 3);
    // F is the last column with a value; the formatted but empty cell in G does not widen the
    // sheet.
    EXPECT_EQ(reader.columnCount(0), 6);
    auto text = [&](int row, int column) { return reader.cell(0, row, column).toText(); };
    EXPECT_EQ(text(1, 1), QStringLiteral("Иванова Мария"));
    EXPECT_TRUE(reader.cell(0, 1, 2).isDate());
    // The cell holds only the number 39877; its style makes it a date.
    EXPECT_EQ(text(1, 2), QStringLiteral("05.03.2009"));
    EXPECT_EQ(text(1, 3), QStringLiteral("Группа 1"));
    EXPECT_EQ(text(1, 4), QStringLiteral("True"));
    EXPECT_EQ(reader.cell(0, 1, 5).type, CellValue::Type::Error);
    EXPECT_EQ(text(1, 5), QStringLiteral("#N/A"));
    // The formula gives way to the result stored beside it, since the file already carries the
    // text.
    EXPECT_EQ(text(1, 6), QStringLiteral("Иванова Мария!"));
    EXPECT_TRUE(reader.cell(0, 2, 1).isEmpty());
    EXPECT_EQ(text(3, 1), QStringLiteral("Петрова Анна"));
    // 1.5 is day 1 and half a day, hence noon on 1 January 1900.
    EXPECT_EQ(text(3, 2), QStringLiteral("01.01.1900 12:00:00")); // built-in format 14 is a date
    EXPECT_FALSE(reader.cell(0, 3, 3).isDate());                  // [Red] is a colour, not a date
    EXPECT_EQ(text(3, 3), QStringLiteral("-12.5"));
    EXPECT_EQ(text(3, 4), QStringLiteral("7"));     // quoted "д" is no day
    EXPECT_EQ(text(3, 5), QStringLiteral("-11"));   // the cached value of a formula
    EXPECT_EQ(text(3, 6), QStringLiteral(" 012 ")); // text keeps its blanks and zero
    EXPECT_TRUE(reader.cell(0, 3, 7).isEmpty());    // formatted, no value
    // The file has 1E-7, but the text is written out without an exponent.
    EXPECT_EQ(reader.cell(1, 2, 27).toText(), QStringLiteral("0.0000001"));
    // A place beyond the last row and column is merely empty, while a sheet that does not exist is
    // an error.
    EXPECT_TRUE(reader.cell(0, 99, 99).isEmpty());
    EXPECT_THROW(reader.cell(5, 1, 1), Error);

    // The same day number means another day in the 1904 date system.
    const QString mac = dir.filePath(QStringLiteral("mac.xlsx"));
    write(mac, foreignWorkbook(true));
    // Day numbers of the 1904 system start 1462 days later, so 39877 here is the day that 41339
    // would be in the 1900 system: four years and one day after 5 March 2009.
    EXPECT_EQ(WorkbookReader::open(mac).cell(0, 1, 2).toText(), QStringLiteral("06.03.2013"));
}

// CellValue is filled by hand here, so the rules for text are tested without a file or a reader.
TEST(WorkbookReader, CellTextAsTheImportExpectsIt) {
    struct Case {
        CellValue::Type type;
        double number;
        const char* text;
    };
    using T = CellValue::Type;
    // Numbers are written without an exponent and with at most 15 significant digits, which hides
    // the rounding of binary fractions: 0.1 + 0.2 gives 0.3. A date with no fraction shows no
    // time, and 0.75 of a day is 18:00. A value below 1 has no day and shows only the time. Days 1
    // and 61 stand on either side of day 60, the 29 February 1900 that Excel counts although it
    // did not exist, so one fixed offset to the calendar cannot serve both.
    for (const Case& c :
         {Case{T::Number, 42, "42"}, Case{T::Number, -7, "-7"},
          Case{T::Number, 1234567890123.0, "1234567890123"}, Case{T::Number, 1e20, "100000000000000000000"},
          Case{T::Number, 12.35, "12.35"}, Case{T::Number, 0.1 + 0.2, "0.3"},
          Case{T::Number, -0.000125, "-0.000125"}, Case{T::Number, 2.0 / 3.0, "0.666666666666667"},
          Case{T::Number, 0, "0"}, Case{T::Date, 45000, "15.03.2023"},
          Case{T::Date, 45000.75, "15.03.2023 18:00:00"}, Case{T::Date, 0.5, "12:00:00"},
          Case{T::Date, 1, "01.01.1900"}, Case{T::Date, 61, "01.03.1900"}, Case{T::Boolean, 0, "False"}}) {
        CellValue v;
        v.type = c.type;
        v.number = c.number;
        EXPECT_EQ(v.toText(), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST(WorkbookReader, RefusesWhatIsNoReadableWorkbook) {
    QTemporaryDir dir;
    // Stores the data under the given name and returns the path. Each case has a name of its own,
    // because the messages quote it without the folder.
    auto file = [&](const char* name, const QByteArray& data) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        write(path, data);
        return path;
    };
    // The contents decide, not the extension: a list separated by semicolons is refused although
    // it is called .xlsx.
    EXPECT_EQ(failure(file("text.xlsx", "Фамилия;Имя\nИванова;Мария\n")),
              QStringLiteral("Файл «text.xlsx» не является книгой Excel (xls, xlsx, xlsm) или повреждён."));
    EXPECT_EQ(failure(file("empty.xls", QByteArray())),
              QStringLiteral("Файл «empty.xls» не является книгой Excel (xls, xlsx, xlsm) или повреждён."));
    // Nothing was written under this name, and a missing file has a message different from that of
    // a file with the wrong contents.
    EXPECT_EQ(failure(dir.filePath(QStringLiteral("missing.xlsx"))),
              QStringLiteral("Файл «missing.xlsx» не найден."));
    // A document of another kind in a zip.
    EXPECT_EQ(failure(file("letter.xlsx",
                           zip::pack({{QStringLiteral("word/document.xml"), QByteArray("<w:document/>")}}))),
              QStringLiteral("Файл «letter.xlsx» не является книгой Excel (xls, xlsx, xlsm) или повреждён."));

    // A workbook cut short, and one whose sheet was tampered with.
    Workbook book;
    // The 300 different texts give the book some bulk, so that half of it is still a good piece of
    // a zip file.
    for (int r = 1; r <= 300; ++r)
        book.sheet().setText(r, 1, QStringLiteral("Строка %1").arg(r));
    const QString whole = dir.filePath(QStringLiteral("whole.xlsx"));
    book.save(whole);
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    // A zip file keeps its directory at the end, so the first half has the entries at the front
    // but not the list that leads to them.
    const QString cut = file("cut.xlsx", bytes.left(bytes.size() / 2));
    EXPECT_FALSE(failure(cut).isEmpty());
    // The marker for success is not empty either, so this check is what shows that an Error was
    // thrown.
    EXPECT_NE(failure(cut), QStringLiteral("(no error)"));

    // Office encrypts a workbook with a password into a compound file.
    QByteArray encrypted = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0');
    // Names in a compound file are stored as UTF-16 with the low byte first, so a zero follows
    // each letter. The signature and the 504 zeros before it fill 512 bytes, the size of the
    // header, and the name begins right after.
    for (char c : QByteArray("EncryptedPackage")) {
        encrypted.append(c);
        encrypted.append('\0');
    }
    // Everything but the signature and the name is zero, so these two alone must be enough for the
    // reader to report a password.
    encrypted.append(QByteArray(1024, '\0'));
    EXPECT_EQ(failure(file("secret.xlsx", encrypted)),
              QStringLiteral("Книга Excel «secret.xlsx» защищена паролем. Снимите пароль в Excel, сохраните "
                             "книгу и загрузите её снова."));
    // A compound file that is no workbook.
    EXPECT_NE(failure(file("broken.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(2000, '\x11'))),
              QStringLiteral("(no error)"));
}
