#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/Zip.h"
#include "support/HostileFiles.h"
#include "support/WorkCounts.h"

#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace office;

namespace {

using Parts = QList<std::pair<QByteArray, QByteArray>>;

// `count` parts in all: empty fillers first, then `wanted`, so that a reader
// that walks the archive for each part it looks up walks it whole. The
// fillers' names are `nameLength` long at least.
Parts padded(const Parts& wanted, qint64 count, qsizetype nameLength = 0) {
    Parts parts;
    for (qint64 i = 0; i < count - wanted.size(); ++i)
        parts.push_back(
            {("customXml/item" + QByteArray::number(i)).leftJustified(nameLength - 4, '_') + ".xml", {}});
    return parts + wanted;
}

// The size of a plain zip's directory, as its end record states it.
qint64 directorySize(const QByteArray& zip) {
    return qFromLittleEndian<quint32>(zip.constData() + zip.size() - 22 + 12);
}

// Bytes of files that `work` read.
qint64 bytesReadBy(const std::function<void()>& work) {
    const qint64 before = testenv::bytesReadSoFar();
    work();
    return testenv::bytesReadSoFar() - before;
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
// is read as fast as any. What a reading costs is counted in the bytes it
// read and the processor time it took, which the machine's load changes
// neither of.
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
    // Beyond the bound, the fillers' long names make a pass over the directory
    // read more than finding the archive's end does (minizip steps back
    // through the last 64 KB for it, and each step reads on to the end).
    const qsizetype longNames = 128;
    const QByteArray emptyRecords = QByteArray("\xFE\xCA\0\0", 4).repeated(16383);
    const Case cases[] = {
        {"within.docx", padded(kDocument, most), document, QStringLiteral("Заметки\r")},
        {"beyond.docx", padded(kDocument, most + 1, longNames), document,
         QStringLiteral("Файл «beyond.docx» не является документом Word или повреждён: в нём больше 20000 "
                        "частей, а в документе Word их столько не бывает.")},
        {"within.xlsx", padded(kWorkbook, most), workbook, QStringLiteral("Петрова")},
        {"beyond.xlsx", padded(kWorkbook, most + 1, longNames), workbook,
         QStringLiteral("Файл «beyond.xlsx» не является книгой Excel (xls, xlsx, xlsm) или повреждён: в нём "
                        "больше 20000 частей, а в книге Excel их столько не бывает.")},
        {"records.docx", padded(kDocument, 100), document, QStringLiteral("Заметки\r"), emptyRecords},
        {"records.xlsx", padded(kWorkbook, 100), workbook, QStringLiteral("Петрова"), emptyRecords},
    };
    ASSERT_GE(testenv::bytesReadSoFar(), 0) << "the kernel counts no bytes read (/proc/self/io)";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        const QByteArray bytes = testenv::storedZip(c.parts, c.extra);
        testenv::writeFile(path, bytes);
        const qint64 processor = testenv::processorMillisecondsSoFar();
        const qint64 reading = bytesReadBy([&] { EXPECT_EQ(outcome(c.reader(path)), c.expected); });
        const qint64 milliseconds = testenv::processorMillisecondsSoFar() - processor;
        // A pass over the directory reads all of it. Beyond the bound the
        // reader makes none; at the bound, none beyond the one that indexes
        // the parts.
        const qint64 directory = directorySize(bytes);
        if (c.parts.size() > most) {
            EXPECT_LT(reading, directory) << "the directory was read";
        } else if (c.parts.size() == most) {
            const qint64 indexing = bytesReadBy([&] { EXPECT_TRUE(ZipReader().open(path)); });
            EXPECT_LT(reading - indexing, directory) << "a part was looked for in the directory again";
        }
        // Skipping what it does not know costs minizip a seek, which no count
        // of bytes shows: a tenth of a second here, seconds when each seek is
        // a system call.
        EXPECT_LT(milliseconds, 2000);
    }
}
