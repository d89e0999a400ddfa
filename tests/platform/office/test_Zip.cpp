#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "support/HostileFiles.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace office;

namespace {

using Parts = QList<std::pair<QByteArray, QByteArray>>;

// `count` parts in all: empty fillers first, then `wanted`, so that a reader
// that walks the archive for each part it looks up walks it whole.
Parts padded(const Parts& wanted, qint64 count) {
    Parts parts;
    for (qint64 i = 0; i < count - wanted.size(); ++i)
        parts.push_back({"customXml/item" + QByteArray::number(i) + ".xml", {}});
    return parts + wanted;
}

const QByteArray kMain = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
const Parts kWorkbook = {
    {"xl/workbook.xml",
     "<workbook " + kMain +
         " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Лист1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {"xl/_rels/workbook.xml.rels",
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
     "worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
    {"xl/worksheets/sheet1.xml",
     "<worksheet " + kMain +
         "><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Петрова</t></is></c>"
         "</row></sheetData></worksheet>"},
};
const Parts kDocument = {
    {"word/document.xml",
     "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
     "<w:body><w:p><w:r><w:t>Заметки</w:t></w:r></w:p></w:body></w:document>"},
};

// What a reader gives, or the message it refuses with.
QString outcome(const std::function<QString()>& read) {
    try {
        return read();
    } catch (const Error& e) {
        return e.message();
    }
}

} // namespace

// An archive that claims more parts than any document or workbook has is
// refused at once, before its directory is read, with a message naming the
// file; one just within the bound is read, each part found without walking
// the archive again. Nor does a part's header cost more than its bytes: an
// extra field of 64 KB of empty records, which minizip skips one at a time,
// is read as fast as any.
TEST(ZipReader, ArchivesOfMorePartsThanAnyOfficeFileAreRefusedAtOnce) {
    QTemporaryDir dir;
    const qint64 most = ZipReader::kMaxEntries;
    const auto document = [](const QString& path) { return [path] { return documentText(path); }; };
    const auto workbook = [](const QString& path) {
        return [path] { return WorkbookReader::open(path).cell(0, 1, 1).toText(); };
    };
    struct Case {
        const char* name;
        Parts parts;
        std::function<std::function<QString()>(const QString&)> reader;
        QString expected;
        QByteArray extra = {};
    };
    const QByteArray emptyRecords = QByteArray("\xFE\xCA\0\0", 4).repeated(16383);
    const Case cases[] = {
        {"within.docx", padded(kDocument, most), document, QStringLiteral("Заметки\r")},
        {"beyond.docx", padded(kDocument, most + 1), document,
         QStringLiteral("Файл «beyond.docx» не является документом Word или повреждён: в нём больше 20000 "
                        "частей, а в документе Word их столько не бывает.")},
        {"within.xlsx", padded(kWorkbook, most), workbook, QStringLiteral("Петрова")},
        {"beyond.xlsx", padded(kWorkbook, most + 1), workbook,
         QStringLiteral("Файл «beyond.xlsx» не является книгой Excel (xls, xlsx, xlsm) или повреждён: в нём "
                        "больше 20000 частей, а в книге Excel их столько не бывает.")},
        {"records.docx", padded(kDocument, 100), document, QStringLiteral("Заметки\r"), emptyRecords},
        {"records.xlsx", padded(kWorkbook, 100), workbook, QStringLiteral("Петрова"), emptyRecords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        testenv::writeFile(path, testenv::storedZip(c.parts, c.extra));
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(outcome(c.reader(path)), c.expected);
        EXPECT_LT(clock.elapsed(), 2000);
    }
}
