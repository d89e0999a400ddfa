/*
 * Drives office jobs from their spec to the finished document and checks what a run leaves behind:
 * its outcome, the prompts shown, the files in the output folder and the paths given to the shell.
 * The test environment records prompts and opened files in lists that go on growing through a
 * test, so an expected count covers all runs since the list was last cleared. Documents go under
 * TMPDIR, which the fixture redirects while a test runs. The error policy is also asked directly,
 * without a document, while the other tests let a callback finish, throw or repeat a step.
 */
#include "core/OfficeJob.h"
#include "core/frmWait.h"
#include "platform/db/Error.h"
#include "platform/office/OfficeError.h"
#include "support/OfficeFiles.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <new>

using core::JobError;
using core::OfficeJob;
using ui::Icon;

namespace {

// Each test's documents go to a temporary folder of its own.
class OfficeJobTest : public ::testing::Test {
protected:
    // The old value is read in the initialiser list, before the body overwrites it. The body needs
    // env already constructed, since its home becomes the temporary folder.
    OfficeJobTest() : m_oldTmp(qgetenv("TMPDIR")) { qputenv("TMPDIR", env.home().toLocal8Bit()); }
    ~OfficeJobTest() override {
        // An unset variable and an empty one both read as an empty array, and both end up unset
        // here. This body runs before env is destroyed, so TMPDIR no longer names the test's
        // folder when env goes.
        if (m_oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_oldTmp);
    }
    QStringList documents() const {
        // Hidden files count too, so a leftover whose name starts with a dot is also found. A
        // folder that does not exist lists as empty, so a job that stopped before making it passes
        // the same check.
        return QDir(OfficeJob::outputFolder()).entryList(QDir::Files | QDir::Hidden);
    }
    static bool waitBoxShown() {
        // Looks for the widget's existence, not its visibility: a box that was hidden but still
        // lives as a top-level widget counts as shown. Expecting false after a job therefore asks
        // for the box to be gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmWait*>(w))
                return true;
        return false;
    }
    // Fields other than the kind and the name keep the defaults of Spec, so a test states just the
    // settings it is about.
    static OfficeJob::Spec word(const QString& name = QStringLiteral("Личная карточка")) {
        OfficeJob::Spec spec;
        spec.kind = OfficeJob::Kind::Word;
        spec.documentName = name;
        return spec;
    }
    static OfficeJob::Spec excel(const QString& name = QStringLiteral("Приказы")) {
        OfficeJob::Spec spec;
        spec.kind = OfficeJob::Kind::Excel;
        spec.documentName = name;
        return spec;
    }

    testenv::TestEnv env;

private:
    QByteArray m_oldTmp;
};

} // namespace

TEST_F(OfficeJobTest, NothingHappensWhenThePreconditionFailsOrTheScopeIsCancelled) {
    bool built = false;
    OfficeJob::Spec empty = word();
    empty.precondition = [] { return false; };
    // Being called at all is the failure: a false precondition has to end the job before the user
    // is asked anything. Returning true lets a job that asks wrongly run on, so the built flag
    // would catch it as well.
    empty.askScope = [] {
        ADD_FAILURE() << "asked";
        return true;
    };
    EXPECT_EQ(OfficeJob(empty).runWord([&](auto&, auto&) { built = true; }).outcome,
              OfficeJob::Outcome::Skipped);

    OfficeJob::Spec cancelled = excel();
    cancelled.askScope = [] { return false; };
    // Preparation comes after the scope question, so a cancelled question must leave it untouched.
    cancelled.prepare = [] { ADD_FAILURE() << "prepared"; };
    EXPECT_EQ(OfficeJob(cancelled).runExcel([&](auto&, auto&) { built = true; }).outcome,
              OfficeJob::Outcome::Cancelled);

    // One flag serves both jobs, so neither of the two builds may have run.
    EXPECT_FALSE(built);
    EXPECT_TRUE(env.shell.opened.isEmpty());
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_TRUE(documents().isEmpty());
}

TEST_F(OfficeJobTest, BuildsWithTheWaitBoxAndHandsTheFileOver) {
    std::vector<int> progress;
    bool boxDuringBuild = false;
    auto build = [&](office::WordDocument& doc, OfficeJob& job) {
        // The box must exist as a window, be reachable through the job and be visible, all while
        // the build is still running.
        boxDuringBuild = waitBoxShown() && job.waitBox() && job.waitBox()->isVisible();
        job.setProgressMax(3);
        for (int i = 1; i <= 3; ++i) {
            doc.typeText(QStringLiteral("Карточка %1").arg(i));
            doc.typeParagraph();
            job.setProgressValue(i);
            // Taken as a share of the bar's maximum, so the check holds whatever scale the bar
            // uses. Integer division drops the fraction: with a maximum of 3, the values 1, 2 and
            // 3 give 33, 66 and 100.
            progress.push_back(job.waitBox()->ProgressBar1->value() * 100 /
                               job.waitBox()->ProgressBar1->maximum());
        }
    };
    const auto first = OfficeJob(word()).runWord(build);
    EXPECT_EQ(first.outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_TRUE(boxDuringBuild);
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
    EXPECT_FALSE(waitBoxShown());
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_EQ(env.shell.opened, QStringList{first.path});
    EXPECT_EQ(QFileInfo(first.path).fileName(), QStringLiteral("Личная карточка.docx"));
    // Just the first three paragraphs are compared, because the typeParagraph after the last card
    // may leave a further one behind it.
    EXPECT_EQ(officefiles::readDocx(first.path).paragraphTexts().mid(0, 3),
              (QStringList{QStringLiteral("Карточка 1"), QStringLiteral("Карточка 2"),
                           QStringLiteral("Карточка 3")}));
#ifdef Q_OS_UNIX
    EXPECT_EQ(
        QFile::permissions(OfficeJob::outputFolder()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
#endif

    // Every run makes a new document; the first one is left as it was.
    const auto second =
        OfficeJob(word()).runWord([](auto& doc, auto&) { doc.typeText(QStringLiteral("второй")); });
    EXPECT_EQ(QFileInfo(second.path).fileName(), QStringLiteral("Личная карточка (2).docx"));
    EXPECT_EQ(officefiles::readDocx(first.path).paragraphTexts().front(), QStringLiteral("Карточка 1"));

    // A job without a wait box, and a workbook; a name with a slash is made a file name.
    OfficeJob::Spec quiet = excel(QStringLiteral("Оплаты 03/2025"));
    quiet.waitBox = false;
    bool noBox = false;
    const auto book = OfficeJob(quiet).runExcel([&](office::Workbook& wb, OfficeJob& job) {
        noBox = !waitBoxShown() && !job.waitBox();
        job.setProgressValue(5); // harmless without a box
        wb.sheet().setText(1, 1, QStringLiteral("Итого"));
    });
    EXPECT_TRUE(noBox);
    EXPECT_EQ(QFileInfo(book.path).fileName(), QStringLiteral("Оплаты 03_2025.xlsx"));
    // The shell's list was not cleared between the runs: two Word documents and one workbook make
    // three.
    EXPECT_EQ(env.shell.opened.size(), 3);
}

TEST_F(OfficeJobTest, ErrorPolicyOfTheWordAndExcelVariants) {
    struct Case {
        OfficeJob::Kind kind;
        // Goes into retrySteps. It decides the two Word rows for 1004: with retries the step is
        // repeated, without them the error is reported.
        bool retries;
        int number;
        OfficeJob::Action action;
        Icon icon;
        const char* message;
    };
    using A = OfficeJob::Action;
    using K = OfficeJob::Kind;
    const QString site = core::programWebSite();
    // The table keeps bare pointers into this string, so it has to outlive the loop below.
    const std::string m429 =
        ("Ошибка 429.Описание. Возможно у Вас установлена версия MS Office, несовместимая с программой. "
         "Подробности на сайте " +
         site + ", раздел F.A.Q по программе, пункт 3.")
            .toStdString();
    for (const Case& c : {
             Case{K::Word, true, 429, A::Report, Icon::Information, m429.c_str()},
             Case{K::Word, true, 438, A::Report, Icon::Information,
                  "Ошибка 438.Описание. Ваша версия MS Office не поддерживает формирование PDF файлов, "
                  "попробуйте сохранить "
                  "документ в MS Word"},
             Case{K::Word, true, 462, A::Report, Icon::Information,
                  "Ошибка 462.Описание. Попробуйте закрыть и заново открыть программу"},
             Case{K::Word, true, 521, A::Retry, Icon::Critical, ""},
             Case{K::Word, true, 1004, A::Retry, Icon::Critical, ""},
             Case{K::Word, false, 1004, A::Report, Icon::Critical, "Ошибка 1004.Описание"},
             Case{K::Word, true, 32755, A::EndQuietly, Icon::Critical, ""},
             Case{K::Word, true, 13, A::Report, Icon::Critical, "Ошибка 13.Описание"},
             Case{K::Excel, false, 429, A::Report, Icon::Information, m429.c_str()},
             Case{K::Excel, false, 438, A::Report, Icon::Critical, "Ошибка 438.Описание"},
             Case{K::Excel, false, 462, A::Report, Icon::Critical, "Ошибка 462.Описание"},
             Case{K::Excel, false, 521, A::Skip, Icon::Critical, ""},
             Case{K::Excel, false, 1004, A::Report, Icon::Critical, "Ошибка 1004.Описание"},
             Case{K::Excel, false, 32755, A::Report, Icon::Critical, "Ошибка 32755.Описание"},
         }) {
        OfficeJob::Spec spec;
        spec.kind = c.kind;
        spec.retrySteps = c.retries;
        // The decision depends on the spec, the number and the description alone, so no job has to
        // run and no document is made.
        const auto d = OfficeJob::decide(spec, c.number, QStringLiteral("Описание"));
        EXPECT_EQ(d.action, c.action) << c.number;
        // Message and icon matter just for a reported error. In the rows that retry, skip or end
        // quietly, the empty text and the icon are fillers and are not compared.
        if (c.action == A::Report) {
            EXPECT_EQ(d.message, QString::fromUtf8(c.message)) << c.number;
            EXPECT_EQ(d.icon, c.icon) << c.number;
        }
    }
    // The competitions report shows the general message with the warning icon.
    OfficeJob::Spec competitions = excel();
    competitions.generalIcon = Icon::Warning;
    // The spec's icon replaces the one of the general message: error 6 gets the warning, while 429
    // has a message of its own and keeps the information icon.
    EXPECT_EQ(OfficeJob::decide(competitions, 6, QStringLiteral("Overflow")).icon, Icon::Warning);
    EXPECT_EQ(OfficeJob::decide(competitions, 429, QStringLiteral("x")).icon, Icon::Information);
}

TEST_F(OfficeJobTest, AFailedJobShowsItsMessageAndLeavesNothingBehind) {
    struct Case {
        std::function<void()> fail;
        const char* message;
        Icon icon;
    };
    // The cases differ in how the text is formed: job and database errors show their number, an
    // office error shows its bare text, and running out of memory is shown as error 7. A null
    // message leaves the text unchecked, as for 429, whose wording the policy table covers.
    const std::vector<Case> cases{
        {[] { throw JobError(6, QStringLiteral("Overflow")); }, "Ошибка 6.Overflow", Icon::Critical},
        {[] { throw db::Error(1, QStringLiteral("no such table: GIRLS")); }, "Ошибка 1.no such table: GIRLS",
         Icon::Critical},
        {[] { throw office::Error(QStringLiteral("Файл «photo.jpg» не является рисунком.")); },
         "Файл «photo.jpg» не является рисунком.", Icon::Critical},
        {[] { throw JobError(429, QStringLiteral("ActiveX component can't create object")); }, nullptr,
         Icon::Information},
        {[] { throw std::bad_alloc(); },
         "Ошибка 7.Недостаточно памяти. Закройте другие программы и повторите действие.", Icon::Critical},
    };
    for (const Case& c : cases) {
        env.prompt.asked.clear();
        bool boxWasShown = false;
        const auto result = OfficeJob(excel()).runExcel([&](office::Workbook& wb, OfficeJob&) {
            // Noted before the throw, so that the later check for no box proves it was taken down
            // after the failure and not simply never shown.
            boxWasShown = waitBoxShown();
            // Gives the workbook some content before the failure, so the empty folder afterwards
            // shows that begun work is not left as a file.
            wb.sheet().setText(1, 1, QStringLiteral("начато"));
            c.fail();
        });
        EXPECT_TRUE(boxWasShown);
        EXPECT_EQ(result.outcome, OfficeJob::Outcome::Failed);
        EXPECT_FALSE(waitBoxShown());
        // Stops the test here if nothing was asked, since the lines below read the last prompt.
        ASSERT_EQ(env.prompt.asked.size(), 1);
        if (c.message) {
            EXPECT_EQ(env.prompt.last().text, QString::fromUtf8(c.message));
        }
        EXPECT_EQ(env.prompt.last().icon, c.icon);
        EXPECT_TRUE(documents().isEmpty()) << documents().join(QLatin1Char(',')).toStdString();
    }
    EXPECT_TRUE(env.shell.opened.isEmpty());

    // 32755 in a Word job ends it without a word.
    env.prompt.asked.clear();
    const auto quiet =
        OfficeJob(word()).runWord([](auto&, auto&) { throw JobError(32755, QStringLiteral("Cancel")); });
    EXPECT_EQ(quiet.outcome, OfficeJob::Outcome::Cancelled);
    EXPECT_TRUE(env.prompt.asked.isEmpty());
    EXPECT_FALSE(waitBoxShown());
}

TEST_F(OfficeJobTest, StepsAreRetriedInWordAndSkippedInExcel) {
    int attempts = 0;
    const auto retried = OfficeJob(word()).runWord([&](office::WordDocument& doc, OfficeJob& job) {
        // The whole step runs again after a retryable error, so its code must bear repeating.
        // Attempts 1 and 2 throw before any text is typed and the third succeeds, which leaves the
        // counter at 3.
        job.step([&] {
            if (++attempts < 3)
                throw JobError(1004, QStringLiteral("Application-defined error"));
            doc.typeText(QStringLiteral("со второй попытки"));
        });
    });
    EXPECT_EQ(retried.outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(attempts, 3);
    EXPECT_TRUE(env.prompt.asked.isEmpty());

    int after = 0;
    const auto skipped = OfficeJob(excel()).runExcel([&](office::Workbook& wb, OfficeJob& job) {
        job.step([] { throw JobError(521, QStringLiteral("Can't open Clipboard")); });
        // Reached because the step swallowed the error: the build goes on with the statement after
        // the step, and the job still hands its workbook over.
        ++after;
        wb.sheet().setText(1, 1, QStringLiteral("дальше"));
    });
    EXPECT_EQ(skipped.outcome, OfficeJob::Outcome::HandedOver);
    EXPECT_EQ(after, 1);

    // A step that keeps failing does not hold the program for ever.
    int tries = 0;
    const auto endless = OfficeJob(word()).runWord([&](auto&, OfficeJob& job) {
        job.step([&] {
            ++tries;
            throw JobError(521, QStringLiteral("Can't open Clipboard"));
        });
    });
    EXPECT_EQ(endless.outcome, OfficeJob::Outcome::Failed);
    // The first attempt plus kRetries repeats. After that the error leaves the step and is
    // reported with the general message.
    EXPECT_EQ(tries, OfficeJob::kRetries + 1);
    EXPECT_EQ(env.prompt.messages(), QStringList{QStringLiteral("Ошибка 521.Can't open Clipboard")});
    // Outside a step there is nothing to repeat: the Excel job ends on 521.
    env.prompt.asked.clear();
    const auto outside = OfficeJob(excel()).runExcel(
        [](auto&, auto&) { throw JobError(521, QStringLiteral("Can't open Clipboard")); });
    EXPECT_EQ(outside.outcome, OfficeJob::Outcome::Failed);
    EXPECT_EQ(env.prompt.messages(), QStringList{QStringLiteral("Ошибка 521.Can't open Clipboard")});
}

TEST_F(OfficeJobTest, OurOwnFailuresHaveTheirOwnMessages) {
    // No application opens the file: it stays, and the user is told where.
    env.shell.succeed = false;
    const auto unopened = OfficeJob(word(QStringLiteral("Карточка"))).runWord([](auto& doc, auto&) {
        doc.typeText(QStringLiteral("x"));
    });
    // Failed although the document was written: unlike a job whose build throws, this one returns
    // a path and keeps the file.
    EXPECT_EQ(unopened.outcome, OfficeJob::Outcome::Failed);
    EXPECT_TRUE(QFile::exists(unopened.path));
    EXPECT_EQ(env.prompt.messages(),
              QStringList{QStringLiteral("Не найдена программа, которая открывает документы Word (.docx). "
                                         "Документ сохранён в файле «%1».")
                              .arg(QDir::toNativeSeparators(unopened.path))});
    EXPECT_EQ(env.prompt.last().icon, Icon::Warning);
    // Put back so that the next failure can come from the folder alone.
    env.shell.succeed = true;

    // The folder cannot be made: a clear message, no file anywhere.
    env.prompt.asked.clear();
    const QString blocker = env.path(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A plain file stands where the temporary folder should be, so no folder can be made beneath
    // it. The fixture's destructor restores the variable.
    qputenv("TMPDIR", blocker.toLocal8Bit());
    const auto unwritable =
        OfficeJob(excel()).runExcel([](auto& wb, auto&) { wb.sheet().setNumber(1, 1, 1); });
    EXPECT_EQ(unwritable.outcome, OfficeJob::Outcome::Failed);
    ASSERT_EQ(env.prompt.asked.size(), 1);
    EXPECT_TRUE(
        env.prompt.last().text.startsWith(QStringLiteral("Не удалось подготовить папку для документов")))
        << env.prompt.last().text.toStdString();
    EXPECT_FALSE(waitBoxShown());
}
