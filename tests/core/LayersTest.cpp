// scripts/check-layers over small source trees: an include reaching up a
// layer, or between two subsystems that are not paired, fails the check.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QString output;
};

// Runs the check over a tree holding one file, `file`, with one include.
Outcome check(const QString& file, const QString& included) {
    QTemporaryDir tree;
    const QString path = tree.filePath(file);
    QDir().mkpath(QFileInfo(path).path());
    QFile source(path);
    EXPECT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(QStringLiteral("#include \"%1\"\n").arg(included).toUtf8());
    source.close();
    QProcess script;
    script.start(QStringLiteral(VELKORA_TESTS_DIR "/../scripts/check-layers"), {tree.path()});
    EXPECT_TRUE(script.waitForFinished(30000));
    return {script.exitCode(), QString::fromUtf8(script.readAll())};
}

TEST(Layers, IncludesBetweenSubsystemsOnlyWherePaired) {
    const struct {
        const char* file;
        const char* included;
        bool passes;
    } cases[] = {
        {"athletes/PaymentLedger.cpp", "payments/Money.h", true},       // a pair named in the script
        {"payments/Ledger.cpp", "athletes/AthleteCard.h", false},       // the same pair the other way round
        {"refbooks/GroupBook.cpp", "orders/editor/OrderList.h", false}, // a pair not named
        {"athletes/AthleteDeletion.cpp", "orders/OrderWindows.h", false},
        {"reports/WordCard.cpp", "comm/Mailer.h", false},
        {"orders/editor/OrderRows.cpp", "core/SavedOrderRow.h", true}, // down a layer
        {"core/Schema.cpp", "athletes/AthleteCard.h", false},          // up a layer
        {"diary/DiaryPanel.cpp", "app/frmMain.h", false},              // the shell
        {"diary/DiaryPanel.cpp", "diary/elements/ElementsPanel.h", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " includes " + c.included);
        const Outcome o = check(QString::fromLatin1(c.file), QString::fromLatin1(c.included));
        EXPECT_EQ(o.exitCode, c.passes ? 0 : 1);
        if (!c.passes) {
            EXPECT_TRUE(o.output.contains(QString::fromLatin1(c.file))) << o.output.toStdString();
        }
    }
}

} // namespace
