#include "SampleDocuments.h"

#include "platform/office/DocumentText.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Zip.h"
#include "support/CompoundFiles.h"
#include "support/QtPrinters.h"
#include "support/WorkCounts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace office;

namespace {

void write(const QString& path, const QByteArray& data) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

QString failure(const QString& path) {
    try {
        documentText(path);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// Sets PATH for the life of a test, so that the converters found are known.
class PathGuard {
public:
    explicit PathGuard(const QString& path) : m_old(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathGuard() { qputenv("PATH", m_old); }

private:
    QByteArray m_old;
};

} // namespace

TEST(DocumentText, ParagraphsEndWithACarriageReturn) {
    QTemporaryDir dir;
    WordDocument doc;
    doc.typeText(QStringLiteral("Комплекс 1:\tприседания\r\nКомплекс 2"));
    doc.typeParagraph();
    doc.typeParagraph();
    WordTable& table = doc.addTable(1, 2);
    table.cell(1, 1).setText(QStringLiteral("Цель:"));
    table.cell(1, 2).setText(QStringLiteral("прыжки\rвращения"));
    doc.typeText(QStringLiteral("Конец"));
    const QString path = dir.filePath(QStringLiteral("notes.docx"));
    doc.save(path);
    EXPECT_EQ(documentText(path),
              QStringLiteral("Комплекс 1:\tприседания\rКомплекс 2\r\rЦель:\rпрыжки\rвращения\rКонец\r"));
}

TEST(DocumentText, LeavesOutTextBoxesDeletionsAndFieldCodes) {
    QTemporaryDir dir;
    const QByteArray body =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><w:body>"
        "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" "
        "w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t>Первая</w:t><w:br/><w:t>строка</w:t><w:tab/></w:r>"
        "<w:r><mc:AlternateContent><mc:Choice><w:drawing><w:txbxContent><w:p><w:r><w:t>в "
        "рамке</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice>"
        "<mc:Fallback><w:pict><w:txbxContent><w:p><w:r><w:t>в "
        "рамке</w:t></w:r></w:p></w:txbxContent></w:pict></mc:Fallback></mc:AlternateContent></w:r>"
        "<w:del><w:r><w:delText>удалено</w:delText></w:r></w:del>"
        "<w:r><w:instrText> PAGE </w:instrText></w:r><w:r><w:t>1</w:t></w:r></w:p>"
        "<w:p/></w:body></w:document>";
    const QString path = dir.filePath(QStringLiteral("odd.docx"));
    write(path, zip::pack({{QStringLiteral("word/document.xml"), body}}));
    EXPECT_EQ(documentText(path), QStringLiteral("Первая\rстрока\t1\r\r"));
}

TEST(DocumentText, OldWordFilesGoThroughAConverterOrAreRefused) {
    QTemporaryDir dir;
    const QString doc = dir.filePath(QStringLiteral("old.doc"));
    write(doc, testenv::wordBinary());
    {
        PathGuard path(dir.filePath(QStringLiteral("nothing-here")));
        EXPECT_EQ(failure(doc),
                  QStringLiteral(
                      "Документ «old.doc» сохранён в старом формате Word (.doc), а на этом компьютере нет "
                      "программы, которая его читает (antiword, catdoc или LibreOffice). Сохраните "
                      "документ в формате .docx или .txt и загрузите его снова."));
    }
    // A converter found on the path is given the file; its lines are paragraphs.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString antiword = bin + QStringLiteral("/antiword");
    write(antiword,
          "#!/bin/sh\nfor last; do :; done\nprintf 'Заметки\\n\\tпо тренировке\\n' ; test -s \"$last\"\n");
    QFile::setPermissions(antiword, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    {
        PathGuard path(bin);
        EXPECT_EQ(documentText(doc), QStringLiteral("Заметки\r\tпо тренировке\r"));
        // A converter that fails (a damaged or protected file): the file is reported as unreadable.
        write(antiword, "#!/bin/sh\necho 'old.doc is encrypted' >&2\nexit 1\n");
        EXPECT_EQ(failure(doc),
                  QStringLiteral("Не удалось прочитать документ Word «old.doc»: возможно, он повреждён или "
                                 "защищён паролем."));
        // A converter that stops at damage, gives no text and says it succeeded: no empty page.
        for (const char* output : {"", "\\n\\n", " \\t\\f\\r\\n"}) {
            SCOPED_TRACE(output);
            write(antiword, QByteArray("#!/bin/sh\nprintf '") + output + "'\n");
            EXPECT_EQ(failure(doc), QStringLiteral("Не удалось прочитать текст документа Word «old.doc»: "
                                                   "возможно, он повреждён или пуст."));
        }
    }
}

TEST(DocumentText, RefusesWhatIsNoReadableDocument) {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("plain.docx"));
    write(text, "Просто текст");
    EXPECT_EQ(failure(text), QStringLiteral("Файл «plain.docx» не является документом Word или повреждён."));
    const QString book = dir.filePath(QStringLiteral("book.docx"));
    write(book, zip::pack({{QStringLiteral("xl/workbook.xml"), QByteArray("<workbook/>")}}));
    EXPECT_EQ(failure(book), QStringLiteral("Файл «book.docx» не является документом Word или повреждён."));
    const QString secret = dir.filePath(QStringLiteral("secret.docx"));
    write(secret, testenv::compoundFile({{"EncryptionInfo", QByteArray(200, '\x04')},
                                         {"EncryptedPackage", QByteArray(5000, '\x7f')}}));
    EXPECT_EQ(failure(secret),
              QStringLiteral("Документ Word «secret.docx» защищён паролем. Снимите пароль в Word, сохраните "
                             "документ и загрузите его снова."));
    // Cut short: the central directory is gone.
    const QString whole = dir.filePath(QStringLiteral("whole.docx"));
    samples::wordDocument().save(whole);
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cut.docx"));
    write(cut, in.readAll().left(2000));
    EXPECT_EQ(failure(cut), QStringLiteral("Файл «cut.docx» не является документом Word или повреждён."));
}

// An old .doc reaches a converter only when it is one: a compound file whose
// Word stream begins as a Word document does. Anything else is refused at
// once, before a converter (LibreOffice takes seconds over random bytes and
// "reads" them as a million characters) sees it.
TEST(DocumentText, OnlyAnOldWordDocumentReachesAConverter) {
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString ran = dir.filePath(QStringLiteral("converter-ran"));
    const QString antiword = bin + QStringLiteral("/antiword");
    // Each run of the converter adds a line to `ran`.
    write(antiword, "#!/bin/sh\necho \"$*\" >> '" + ran.toUtf8() + "'\nprintf 'Текст\\n'\n");
    QFile::setPermissions(antiword, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    PathGuard path(bin);
    QByteArray random(300000, '\0');
    for (qsizetype i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + (i >> 7) * 104729) % 251);
    QByteArray otherStream(4096, '\0');
    otherStream[0] = '\x09';
    otherStream[1] = '\x08';
    const QString notWord = QStringLiteral("Файл «old.doc» не является документом Word или повреждён.");
    const QString protectedDoc = QStringLiteral("Документ Word «old.doc» защищён паролем. Снимите пароль в "
                                                "Word, сохраните документ и загрузите его снова.");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"a Word 97 document", testenv::wordBinary(), QStringLiteral("Текст\r")},
        {"random bytes behind the compound file's signature",
         QByteArray::fromHex("D0CF11E0A1B11AE1") + random, notWord},
        {"the signature and zeros", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(4096, '\0'),
         notWord},
        {"a workbook of Excel 97", testenv::compoundFile({{"Workbook", otherStream}}), notWord},
        {"a Word stream that is no Word document", testenv::compoundFile({{"WordDocument", otherStream}}),
         notWord},
        {"a Word stream too short for its header", testenv::compoundFile({{"WordDocument", "\xEC\xA5"}}),
         notWord},
        {"a document encrypted with a password", testenv::wordBinary(0x0100), protectedDoc},
    };
    const QString doc = dir.filePath(QStringLiteral("old.doc"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(ran);
        write(doc, c.bytes);
        const qint64 processor = testenv::processorMillisecondsSoFar();
        try {
            EXPECT_EQ(documentText(doc), c.expected);
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.expected);
        }
        // The converter ran once for the document and not at all for the rest.
        QFile runs(ran);
        const QByteArray log = runs.open(QIODevice::ReadOnly) ? runs.readAll() : QByteArray();
        EXPECT_EQ(log.count('\n'), c.expected == QStringLiteral("Текст\r") ? 1 : 0) << log.toStdString();
        // Nor does telling a document from the rest take more than a blink
        // of processor time (a few milliseconds here; other work on the
        // machine adds nothing to it).
        EXPECT_LT(testenv::processorMillisecondsSoFar() - processor, 1000);
    }
}

// A document is read within its limits: the text (character references and
// characters beyond U+FFFF counted as the page counts them), the nesting of
// its markup (whichever parser reads it) and the size of its main part; a
// converter's output of an old .doc too. Past a limit the message names the
// file and what was too large.
TEST(DocumentText, StopsAtItsLimitsWithAMessageNamingTheFile) {
    QTemporaryDir dir;
    const QByteArray open =
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:p><w:r><w:t>";
    const QByteArray close = "</w:t></w:r></w:p></w:body></w:document>";
    // Four levels (document, body, p, r) around the nesting.
    const auto nested = [](int levels) {
        return QByteArray("<w:r>").repeated(levels) + QByteArray("</w:r>").repeated(levels);
    };
    const auto utf16 = [](const QByteArray& xml) {
        const QString text = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + xml);
        return QByteArray("\xFF\xFE", 2) +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    DocumentTextOptions options;
    options.maxCharacters = 10;
    options.maxPartBytes = 1 << 20;
    const QString tooMuch =
        QStringLiteral("Документ Word «t.docx» слишком велик для загрузки: в нём больше 10 знаков текста.");
    const QString tooDeep =
        QStringLiteral("Документ Word «t.docx» повреждён: его разметка вложена глубже 512 уровней.");
    struct Case {
        const char* what;
        QByteArray xml;
        QString expected;
    };
    const Case cases[] = {
        // Nine characters (the emoji counts two) and the paragraph's end.
        {"ten",
         open +
             "Ж&#1046;&amp;\xF0\x9F\x98\x80"
             "abcd" +
             close,
         QStringLiteral("ЖЖ&😀abcd\r")},
        {"eleven",
         open +
             "Ж&#1046;&amp;\xF0\x9F\x98\x80"
             "abcde" +
             close,
         tooMuch},
        {"references", open + QByteArray("&#x416;").repeated(100000) + close, tooMuch},
        // Bytes that are no UTF-8 each decode to a character of their own.
        {"stray continuation bytes", open + QByteArray(100000, '\x80') + close, tooMuch},
        {"cut sequences", open + QByteArray("\xD0\xE0\x80").repeated(10) + close, tooMuch},
        {"ten bytes that are no UTF-8", open + "\x80\x80\x80\xD0\xE0\x80" + "abc" + close,
         QString(6, QChar::ReplacementCharacter) + QStringLiteral("abc\r")},
        {"surrogates written as UTF-8", open + QByteArray("\xED\xA0\x80").repeated(4) + close, tooMuch},
        {"deep enough", open + "</w:t>" + nested(508) + "<w:t>" + close, QStringLiteral("\r")},
        {"too deep", open + "</w:t>" + nested(509) + "<w:t>" + close, tooDeep},
        {"too deep in UTF-16", utf16(open + "</w:t>" + nested(509) + "<w:t>" + close), tooDeep},
        {"too big", open + close + QByteArray(1 << 20, ' '),
         QStringLiteral(
             "Документ Word «t.docx» слишком велик для загрузки: его текст с разметкой занимает больше 1 "
             "МБ.")},
    };
    const QString path = dir.filePath(QStringLiteral("t.docx"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(path, zip::pack({{QStringLiteral("word/document.xml"), c.xml}}));
        qint64 done = 0;
        qint64 total = 0;
        options.progress = [&](qint64 d, qint64 t) {
            EXPECT_GE(d, done);
            done = d;
            total = t;
        };
        try {
            EXPECT_EQ(documentText(path, options), c.expected);
            EXPECT_EQ(done, c.xml.size()) << "the progress reaches the end";
            EXPECT_EQ(total, c.xml.size());
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.expected);
        }
    }

    // An old .doc: the converter's output is held to the same limit.
    const QString doc = dir.filePath(QStringLiteral("old.doc"));
    write(doc, testenv::wordBinary());
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    write(bin + QStringLiteral("/antiword"), "#!/bin/sh\nexec /usr/bin/yes 'строка без конца'\n");
    QFile::setPermissions(bin + QStringLiteral("/antiword"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner);
    PathGuard guard(bin);
    try {
        documentText(doc, options);
        ADD_FAILURE() << "read";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "Документ Word «old.doc» слишком велик для загрузки: в нём больше 10 знаков текста."));
    }
}
