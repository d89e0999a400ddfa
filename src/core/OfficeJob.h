#pragma once

#include "core/JobError.h"
#include "platform/office/WordDocument.h"
#include "platform/office/Workbook.h"
#include "platform/ui/Prompt.h"

#include <QString>

#include <functional>
#include <memory>

class frmWait;

namespace core {

// The frame every Word and Excel document of the program runs in: the
// precondition, the scope question, the wait box with its progress bar, the
// document built in memory, and the hand-over: the file is written under a
// name of its own in the user's temporary folder and opened with the default
// application (OpenWithShell), where the user saves or prints it. Failures
// end in the messages of the error policy; a failed job leaves no file, no
// wait box and nothing running.
class OfficeJob {
public:
    enum class Kind { Word, Excel };

    struct Spec {
        Kind kind = Kind::Word;
        // The file's name without extension, shown in the application's title.
        QString documentName;
        // Nothing happens when it answers false (an empty athlete list).
        std::function<bool()> precondition;
        // The scope question; false (Cancel) ends the job before anything starts.
        std::function<bool()> askScope;
        // Runs before the wait box is shown (the header texts of the Excel reports).
        std::function<void()> prepare;
        bool waitBox = true;
        // Word jobs that repeat a failing step (521, 1004) after 100 ms.
        bool retrySteps = true;
        // The icon of the general error message (the competitions report: Warning).
        ui::Icon generalIcon = ui::Icon::Critical;
    };

    enum class Outcome { Skipped, Cancelled, HandedOver, Failed };
    struct Result {
        Outcome outcome = Outcome::Skipped;
        QString path; // the written file, when there is one
    };

    explicit OfficeJob(Spec spec);
    ~OfficeJob();
    OfficeJob(const OfficeJob&) = delete;
    OfficeJob& operator=(const OfficeJob&) = delete;

    Result runWord(const std::function<void(office::WordDocument&, OfficeJob&)>& build);
    Result runExcel(const std::function<void(office::Workbook&, OfficeJob&)>& build);

    // --- for the builder -------------------------------------------------
    // ProgressBar1.Max and .Value of the wait box (nothing without one).
    void setProgressMax(double max);
    void setProgressValue(double value);
    // One step of the build under the error policy: a Word job that retries
    // runs it again after 100 ms on 521 and 1004 (at most kRetries times,
    // then the error is reported like any other); an Excel job goes on after
    // it on 521. Every other failure goes on to end the job.
    void step(const std::function<void()>& action);
    frmWait* waitBox() const { return m_wait.get(); }

    // --- the policy, for the jobs and their tests -------------------------
    enum class Action { Retry, Skip, EndQuietly, Report };
    struct Decision {
        Action action = Action::Report;
        QString message;
        ui::Icon icon = ui::Icon::Critical;
    };
    static Decision decide(const Spec& spec, int number, const QString& description);
    // "Ошибка " + number + "." + description, with the explanation of 429,
    // 438 or 462 where `explained` allows it.
    static QString errorMessage(int number, const QString& description, bool explained);
    // Where the documents go: a folder of this user's own under the system's
    // temporary folder.
    static QString outputFolder();

    static constexpr int kRetries = 20;
    static constexpr int kRetryPauseMs = 100;

private:
    Result run(const std::function<void(const QString& path)>& buildAndSave, const QString& extension);
    void endWaitBox();

    Spec m_spec;
    std::unique_ptr<frmWait> m_wait;
};

// The program's web site as the help menu names it, for the message of
// error 429.
QString programWebSite();

} // namespace core
