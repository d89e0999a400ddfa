// .xls files are read by the helper velkora-xls in a process of its own. The
// real helper meets the crafted files; stand-in helpers (shell scripts) play
// the ways a helper can fail: crash, hang, garbage, too much, too little.
#include "platform/office/OfficeError.h"
#include "platform/office/WorkbookReader.h"
#include "platform/office/XlsProcess.h"
#include "support/HostileFiles.h"
#include "support/QtPrinters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace office;

namespace {

const QString kHostile = QStringLiteral(VELKORA_TESTS_DIR "/platform/office/hostile/");

QString failure(const QString& path, const WorkbookReader::Options& options = {}) {
    try {
        WorkbookReader::open(path, options);
    } catch (const Error& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

QString notWorkbook(const char* name) {
    return QStringLiteral("Файл «%1» не является книгой Excel (xls, xlsx, xlsm) или повреждён.")
        .arg(QString::fromUtf8(name));
}

QString damaged(const char* name) {
    return QStringLiteral("Книга Excel «%1» повреждена и не может быть прочитана.")
        .arg(QString::fromUtf8(name));
}

class XlsProcessTest : public ::testing::Test {
protected:
    // A file that starts as a compound file, so the reader takes it for an .xls.
    QString compoundFile() {
        const QString path = m_dir.filePath(QStringLiteral("old.xls"));
        write(path, QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(1024, '\0'));
        return path;
    }
    // A stand-in helper: a shell script that writes `output` and ends with
    // `body`, with the shell's own commands alone (a helper may start no
    // process where the system holds it to that, not for root).
    QString helper(const QByteArray& output, const QByteArray& body = "exit 0") {
        QByteArray printed;
        for (const char c : output) {
            const auto u = static_cast<unsigned char>(c);
            if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ')
                printed += c;
            else
                printed += '\\' + QByteArray::number(u, 8).rightJustified(3, '0');
        }
        return testenv::writeScript(m_dir.filePath(QStringLiteral("helper%1").arg(++m_helpers)),
                                    "printf '" + printed + "'\n" + body);
    }
    static void write(const QString& path, const QByteArray& data) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QTemporaryDir m_dir;
    int m_helpers = 0;
};

} // namespace

TEST_F(XlsProcessTest, CraftedFilesThatMakeFreexlReadPastItsBufferAreRefusedOutsideTheProgram) {
    ASSERT_TRUE(QFileInfo(XlsProcess::helperPath()).isExecutable()) << XlsProcess::helperPath().toStdString();
    // Refused as no workbook by freexl, or, when the helper runs under a
    // sanitizer, by the helper's end: either way this process goes on.
    for (const char* name : {"xls-reader-overread.xls", "xls-reader-overread-2.xls"}) {
        SCOPED_TRACE(name);
        const QString message = failure(kHostile + QString::fromLatin1(name));
        EXPECT_TRUE(message == notWorkbook(name) || message == damaged(name)) << message.toStdString();
    }
}

TEST_F(XlsProcessTest, TheHelpersCellsComeBackAsValues) {
    // A record with a payload: its line ends in the payload's length in bytes.
    auto with = [](const char* line, const char* payload) {
        const QByteArray bytes(payload);
        return QByteArray(line) + ' ' + QByteArray::number(bytes.size()) + '\n' + bytes;
    };
    const QByteArray out = "velkora-xls 1\n" + with("S", "Список") + "N 1 1 42\nN 1 2 -1250.5\n" +
                           with("T 1 3", "Иванова Мария") + with("D 2 1 d", "2009-03-05") +
                           with("D 2 2 t", "2025-01-31 14:30:00") + with("D 2 3 h", "12:00:00") +
                           with("D 2 4 d", "не дата") + with("T 3 1", "") + "N 3 27 5\n" +
                           with("S", "Второй") + "N 1 1 1e-7\nE\n";
    WorkbookReader::Options options;
    options.xlsHelper = helper(out);
    options.lastColumn = 26;
    const auto reader = WorkbookReader::open(compoundFile(), options);
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("Список"), QStringLiteral("Второй")}));
    auto text0 = [&](int row, int column) { return reader.cell(0, row, column).toText(); };
    EXPECT_EQ(text0(1, 1), QStringLiteral("42"));
    EXPECT_EQ(text0(1, 2), QStringLiteral("-1250.5"));
    EXPECT_EQ(text0(1, 3), QStringLiteral("Иванова Мария"));
    EXPECT_TRUE(reader.cell(0, 2, 1).isDate());
    EXPECT_EQ(text0(2, 1), QStringLiteral("05.03.2009"));
    EXPECT_EQ(text0(2, 2), QStringLiteral("31.01.2025 14:30:00"));
    EXPECT_EQ(text0(2, 3), QStringLiteral("12:00:00"));
    EXPECT_EQ(text0(2, 4), QStringLiteral("не дата"));
    EXPECT_EQ(reader.cell(0, 3, 1).type, CellValue::Type::Text);
    EXPECT_TRUE(reader.cell(0, 3, 27).isEmpty()); // beyond the columns asked for
    EXPECT_EQ(reader.rowCount(0), 3);
    EXPECT_EQ(reader.cell(1, 1, 1).toText(), QStringLiteral("0.0000001"));
}

TEST_F(XlsProcessTest, AHelperThatFailsInAnyWayIsARefusalNamingTheFile) {
    const QByteArray head = "velkora-xls 1\nS 5\nLeaf1";
    const QString tooSlow =
        QStringLiteral("Книга Excel «old.xls» читается слишком долго (дольше 1 с) и не может "
                       "быть загружена. Оставьте в ней только нужные строки и столбцы и "
                       "загрузите её снова.");
    // The helper that hangs is read within a short limit of time, the others
    // within the reader's own (20 s), which no slow machine comes near.
    constexpr int kShortLimit = 700;
    struct Case {
        const char* what;
        QByteArray output;
        QByteArray body;
        QString expected;
        int milliseconds = WorkbookReader::Limits().milliseconds;
    };
    // The helpers that hang and that write too much go on for good: only
    // the reader's limits end them.
    const QByteArray flood =
        "while :; do printf '" + QByteArray("N 1 1 12345678901234567\\n").repeated(100) + "'; done";
    for (const Case& c : {
             Case{"crash", head + "N 1 1 1\n", "kill -SEGV $$", damaged("old.xls")},
             Case{"hang", head, "exec sleep 100000", tooSlow, kShortLimit},
             Case{"garbage", "hello\n", "exit 0", damaged("old.xls")},
             Case{"a line without end", QByteArray(4096, 'x'), "exit 0", damaged("old.xls")},
             Case{"no end record", head + "N 1 1 1\n", "exit 0", damaged("old.xls")},
             Case{"more after the end", head + "E\nN 1 1 1\n", "exit 0", damaged("old.xls")},
             Case{"a cell before any sheet", "velkora-xls 1\nN 1 1 1\nE\n", "exit 0", damaged("old.xls")},
             Case{"a number that is none", head + "N 1 1 abc\nE\n", "exit 0", damaged("old.xls")},
             Case{"a text longer than it says", head + "T 1 1 999999999\nabc", "exit 0", damaged("old.xls")},
             Case{"an unknown record", head + "Q 1 1\nE\n", "exit 0", damaged("old.xls")},
             Case{"a row beyond the sheet", head + "N 65537 1 1\nE\n", "exit 0",
                  QStringLiteral(
                      "Книга Excel «old.xls» повреждена: на листе «Leaf1» есть строка номер 65537, а на "
                      "листе Excel их не больше 65536.")},
             Case{"a column beyond the sheet", head + "N 1 257 1\nE\n", "exit 0",
                  QStringLiteral(
                      "Книга Excel «old.xls» повреждена: на листе «Leaf1» есть столбец номер 257, а на "
                      "листе Excel их не больше 256.")},
             Case{"too much", head, flood,
                  QStringLiteral(
                      "Книга Excel «old.xls» слишком велика для загрузки: в ней больше 1 МБ данных. "
                      "Оставьте в ней только нужные строки и столбцы и загрузите её снова.")},
             Case{"no workbook", {}, "exit 10", notWorkbook("old.xls")},
             Case{"damaged", {}, "exit 11", damaged("old.xls")},
             Case{"password",
                  {},
                  "exit 12",
                  QStringLiteral(
                      "Книга Excel «old.xls» защищена паролем. Снимите пароль в Excel, сохраните книгу "
                      "и загрузите её снова.")},
             Case{"an exit code of its own", head + "E\n", "exit 1", damaged("old.xls")},
         }) {
        SCOPED_TRACE(c.what);
        WorkbookReader::Options options;
        options.xlsHelper = helper(c.output, c.body);
        options.limits.milliseconds = c.milliseconds;
        options.limits.totalBytes = 1 << 20;
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(failure(compoundFile(), options), c.expected);
        if (c.expected == tooSlow) {
            EXPECT_GE(clock.elapsed(), c.milliseconds);
        }
    }
    WorkbookReader::Options missing;
    missing.xlsHelper = m_dir.filePath(QStringLiteral("velkora-xls"));
    EXPECT_EQ(
        failure(compoundFile(), missing),
        QStringLiteral("Не найдена программа velkora-xls, которая читает книги Excel 97-2003: она должна "
                       "лежать в одной папке с программой. Книга «old.xls» не прочитана."));
}
