/*
 * Takes a document job from its checks to the opened file. runWord and runExcel each wrap their
 * document in one callback, which run calls twice: with an empty path to build in memory, then
 * with a claimed file name to save. Exceptions from either call end in run, where decide turns a
 * numbered error into an action, a message and an icon. The builder's steps go through step, which
 * asks the same decide earlier, so that one step can be repeated or passed over without ending the
 * job. The wait box lives in m_wait while run works and is gone before run shows a message.
 */
#include "core/OfficeJob.h"

#include "core/ErrorReport.h"
#include "core/WebLinks.h"
#include "core/frmWait.h"
#include "platform/db/Error.h"
#include "platform/office/OfficeError.h"
#include "platform/system/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace core {

QString programWebSite() {
    return core::WebLinks::read().siteName;
}

OfficeJob::OfficeJob(Spec spec) : m_spec(std::move(spec)) {}

OfficeJob::~OfficeJob() {
    // An exception of a type that run does not catch leaves it before its own endWaitBox call; the
    // box is then taken down here.
    endWaitBox();
}

QString OfficeJob::errorMessage(int number, const QString& description, bool explained) {
    QString text = QStringLiteral("Ошибка ") + QString::number(number) + QLatin1Char('.') + description;
    if (!explained)
        return text;
    // The explanations bring their own full stop, so 462 with the description "X" reads "Ошибка
    // 462.X. Попробуйте закрыть и заново открыть программу". A number without an explanation keeps
    // the plain text even when `explained` is true.
    switch (number) {
    case 429:
        text += QStringLiteral(". Возможно у Вас установлена версия MS Office, несовместимая с программой.") +
                QStringLiteral(" Подробности на сайте ") + programWebSite() +
                QStringLiteral(", раздел F.A.Q по программе, пункт 3.");
        break;
    case 438:
        text += QStringLiteral(
            ". Ваша версия MS Office не поддерживает формирование PDF файлов, попробуйте сохранить "
            "документ в MS Word");
        break;
    case 462:
        text += QStringLiteral(". Попробуйте закрыть и заново открыть программу");
        break;
    default:
        break;
    }
    return text;
}

OfficeJob::Decision OfficeJob::decide(const Spec& spec, int number, const QString& description) {
    Decision d;
    const bool word = spec.kind == Kind::Word;
    // 429 is explained for both kinds, 438 and 462 for Word alone: an Excel job that meets 462
    // falls through to the general message at the end, with the icon of its spec.
    if (number == 429 || (word && (number == 438 || number == 462))) {
        d.message = errorMessage(number, description, true);
        d.icon = ui::Icon::Information;
        return d;
    }
    // Retry and Skip carry no message, so whoever cannot act on them must fill one in, as run
    // does. With retrySteps off a Word 521 is reported, since passing over is for Excel jobs.
    if (word && spec.retrySteps && (number == 521 || number == 1004)) {
        d.action = Action::Retry;
        return d;
    }
    if (!word && number == 521) {
        d.action = Action::Skip;
        return d;
    }
    if (word && number == 32755) {
        d.action = Action::EndQuietly;
        return d;
    }
    d.message = errorMessage(number, description, false);
    d.icon = spec.generalIcon;
    return d;
}

QString OfficeJob::outputFolder() {
    QString user;
#ifdef Q_OS_UNIX
    user = QString::number(getuid());
#else
    user = qEnvironmentVariable("USERNAME");
#endif
    // The user's number or name is part of the folder's name, so that users sharing one temporary
    // folder do not meet in the same place.
    const QString folder = QDir(QDir::tempPath()).filePath(QStringLiteral("velkora-") + user);
    const QString failure = QStringLiteral("Не удалось подготовить папку для документов «%1».")
                                .arg(QDir::toNativeSeparators(folder));
    const QFileInfo info(folder);
    if (!info.exists()) {
        if (!QDir().mkpath(folder))
            throw office::Error(failure);
        QFile::setPermissions(folder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else if (!info.isDir() || info.isSymLink()) {
        // isDir follows links, so a link to a directory would pass that test; isSymLink is asked
        // as well to refuse it.
        throw office::Error(failure);
    }
#ifdef Q_OS_UNIX
    // In a temporary folder shared by all users the folder must be ours.
    if (QFileInfo(folder).ownerId() != getuid())
        throw office::Error(failure);
#endif
    return folder;
}

namespace {

// Claims a file name nobody uses yet: "Name.docx", "Name (2).docx", ...
QString claimFile(const QString& documentName, const QString& extension) {
    // Characters that file systems refuse and control characters become underscores one for one:
    // "3/4: итог" gives "3_4_ итог".
    QString name = documentName.trimmed();
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    if (name.isEmpty())
        name = QStringLiteral("Документ");
    const QDir folder(OfficeJob::outputFolder());
    for (int i = 1; i < 10000; ++i) {
        const QString candidate =
            folder.filePath(i == 1 ? QStringLiteral("%1.%2").arg(name, extension)
                                   : QStringLiteral("%1 (%2).%3").arg(name).arg(i).arg(extension));
        // NewOnly makes the test and the creation one step, so two jobs cannot claim the same
        // name. The empty file left behind holds the name until the document is saved over it.
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return candidate;
        // When the file exists the name is taken and the next number is tried, up to 9999. When it
        // does not, the folder itself refused, and another number would not help.
        if (!file.exists())
            throw office::Error(QStringLiteral("Не удалось создать файл документа «%1»: %2.")
                                    .arg(QDir::toNativeSeparators(candidate), file.errorString()));
    }
    throw office::Error(QStringLiteral("В папке «%1» нет свободного имени для документа.")
                            .arg(QDir::toNativeSeparators(folder.path())));
}

} // namespace

void OfficeJob::setProgressMax(double max) {
    if (m_wait)
        m_wait->setMax(max);
}

void OfficeJob::setProgressValue(double value) {
    if (m_wait)
        m_wait->setValue(value);
}

// The action is repeated from its start, so it must bear running again after it got half way.
// Attempts count from 0 and the one numbered 20 throws: at most 21 runs with 20 pauses, about two
// seconds of waiting besides the action's own time.
void OfficeJob::step(const std::function<void()>& action) {
    for (int attempt = 0;; ++attempt) {
        try {
            action();
            return;
        } catch (const JobError& e) {
            const Decision d = decide(m_spec, e.number(), e.description());
            // Skip returns as if the step had succeeded; what the action did before it threw stays
            // in the document.
            if (d.action == Action::Skip)
                return;
            // The exception goes on unchanged, so run decides on the same number once more.
            if (d.action != Action::Retry || attempt >= kRetries)
                throw;
            QThread::msleep(kRetryPauseMs);
        }
    }
}

void OfficeJob::endWaitBox() {
    if (m_wait) {
        m_wait->hide();
        m_wait.reset();
    }
}

OfficeJob::Result OfficeJob::runWord(const std::function<void(office::WordDocument&, OfficeJob&)>& build) {
    // The document lives here, outside the callback, so that the save call finds what the build
    // call made.
    office::WordDocument document;
    return run(
        [&](const QString& path) {
            if (path.isEmpty())
                build(document, *this);
            else
                document.save(path);
        },
        QStringLiteral("docx"));
}

OfficeJob::Result OfficeJob::runExcel(const std::function<void(office::Workbook&, OfficeJob&)>& build) {
    office::Workbook workbook;
    return run(
        [&](const QString& path) {
            if (path.isEmpty())
                build(workbook, *this);
            else
                workbook.save(path);
        },
        QStringLiteral("xlsx"));
}

OfficeJob::Result OfficeJob::run(const std::function<void(const QString& path)>& buildAndSave,
                                 const QString& extension) {
    Result result;
    // Both questions stand before the try block: what they throw goes to the caller, and no file
    // or box exists yet. A false precondition leaves the outcome at its default, Skipped.
    if (m_spec.precondition && !m_spec.precondition())
        return result;
    if (m_spec.askScope && !m_spec.askScope()) {
        result.outcome = Outcome::Cancelled;
        return result;
    }

    // Declared outside the try block for the clean-up below; it stays empty until a file is
    // claimed.
    QString path;
    // The action starts as Report, so the handlers that set just a message and an icon still lead
    // to a message box.
    Decision failure;
    bool failed = false;
    try {
        if (m_spec.prepare)
            m_spec.prepare();
        if (m_spec.waitBox) {
            m_wait = std::make_unique<frmWait>();
            m_wait->show();
            // Once, so that the box is painted; the job lets nothing else through.
            QCoreApplication::processEvents();
        }
        buildAndSave(QString());
        // The name is claimed after the build, so a build that fails has put nothing into the
        // folder.
        path = claimFile(m_spec.documentName, extension);
        buildAndSave(path);
    } catch (const JobError& e) {
        failed = true;
        failure = decide(m_spec, e.number(), e.description());
        // Outside a step there is nothing to repeat or to go on after.
        if (failure.action == Action::Retry || failure.action == Action::Skip) {
            // For example a Word 1004 that outlasted its repeats in step: decide still answers
            // Retry, without a message, and the user would otherwise see an empty box.
            failure.action = Action::Report;
            failure.message = errorMessage(e.number(), e.description(), false);
            failure.icon = m_spec.generalIcon;
        }
    } catch (const db::Error& e) {
        failed = true;
        failure.message = errorMessage(e.code(), e.message(), false);
        failure.icon = m_spec.generalIcon;
    } catch (const office::Error& e) {
        failed = true;
        failure.message = e.message();
        failure.icon = ui::Icon::Critical;
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so this handler must stand before the next
        // one.
        failed = true;
        const ErrorReport report = ErrorReport::ofCurrentException();
        failure.message = errorMessage(report.number, report.description, false);
        failure.icon = ui::Icon::Critical;
    } catch (const std::exception& e) {
        failed = true;
        failure.message =
            QStringLiteral("Не удалось сформировать документ: %1").arg(QString::fromLocal8Bit(e.what()));
        failure.icon = ui::Icon::Critical;
    }

    endWaitBox();
    if (failed) {
        // Removes the claimed file whether it is still empty or partly written.
        if (!path.isEmpty())
            QFile::remove(path);
        result.outcome = failure.action == Action::EndQuietly ? Outcome::Cancelled : Outcome::Failed;
        if (failure.action == Action::Report)
            ui::prompt().msgBox(failure.message, ui::Buttons::Ok, failure.icon);
        return result;
    }

    result.path = path;
    // This failure keeps result.path, which tells it from a job that produced no file.
    if (!sys::OpenWithShell(path)) {
        // The document is whole; the user can still reach it.
        result.outcome = Outcome::Failed;
        ui::prompt().msgBox(
            QStringLiteral("Не найдена программа, которая открывает %1. Документ сохранён в файле «%2».")
                .arg(m_spec.kind == Kind::Word ? QStringLiteral("документы Word (.docx)")
                                               : QStringLiteral("книги Excel (.xlsx)"),
                     QDir::toNativeSeparators(path)),
            ui::Buttons::Ok, ui::Icon::Warning);
        return result;
    }
    result.outcome = Outcome::HandedOver;
    return result;
}

} // namespace core
