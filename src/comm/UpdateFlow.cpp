#include "comm/UpdateFlow.h"

#include "comm/UpdateCheck.h"
#include "core/ErrorReport.h"
#include "platform/ui/Prompt.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace comm {
namespace {

constexpr int kPolls = 10;

} // namespace

QString UpdateFlow::outdatedPrompt(const QString& siteName) {
    return QStringLiteral("У вас установлена устаревшая версия программы. Установить обновления?") +
           QStringLiteral("\r\r") +
           QStringLiteral("(Если с автоматическим обновлением возникнут проблемы, то просто "
                          "скачайте с сайта ") +
           siteName + u' ' +
           QStringLiteral(
               "последнюю версию программы и установите В ТУ ЖЕ ПАПКУ, где она сейчас установлена.") +
           u')';
}

QString UpdateFlow::currentText(const QString& versionTag) {
    return QStringLiteral("У вас установлена последняя версия ") + versionTag +
           QStringLiteral(". Обновление не требуется.");
}

QString UpdateFlow::cannotStartText(const QString& updater) {
    return QStringLiteral("Программа обновления загружена, её подпись проверена, но запустить её на этой "
                          "системе нельзя: ") +
           UpdateCheck::updaterName() +
           QStringLiteral(" — программа для Windows. Программа продолжает работу. Файл обновления: ") +
           QDir::toNativeSeparators(updater);
}

QString UpdateFlow::failureText(UpdateCheck::Failure failure, const QString& siteName) {
    const QString cannot = QStringLiteral("Не могу загрузить файл ") + UpdateCheck::updaterName() + u'!';
    switch (failure) {
    case UpdateCheck::Failure::NotSigned:
        return cannot +
               QStringLiteral(" Обновление не подписано ключом производителя программы, поэтому оно не "
                              "запущено, а загруженный файл удалён. Последнюю версию программы можно скачать "
                              "с сайта ") +
               siteName + u'.';
    case UpdateCheck::Failure::NoKey:
        return cannot + QStringLiteral(" Подпись обновления нечем проверить: ключ производителя в настройке "
                                       "UpdateKey раздела [Links] испорчен.");
    default:
        return cannot;
    }
}

std::optional<UpdateCheck::Updater> UpdateFlow::run(const Inputs& inputs, const Progress& progress) {
    // A download the program did not live to finish is of no use to anyone.
    UpdateCheck::removeLeftovers(inputs.updateFolder);
    // The user's stop is kept once seen, and ends the check without a word
    // whatever the transfer under way reports after it.
    bool userStopped = false;
    const auto stopped = [&] {
        userStopped = userStopped || (progress.stopped && progress.stopped());
        return userStopped;
    };
    // A stop pressed as a transfer ends by itself (an error, a page, the
    // whole file) waits among the window's events, which the transfer let
    // through only while it ran: they go through once more before what it
    // brought is looked at.
    const auto stoppedAsItEnded = [&] {
        progress.letEventsThrough();
        return stopped();
    };
    progress.show(0, kPolls);
    if (!inputs.connected()) {
        ui::prompt().msgBox(QStringLiteral("Отсутствует соединение с интернетом! Повторите попытку позже"),
                            ui::Buttons::Ok, ui::Icon::Warning);
        return std::nullopt;
    }
    // CheckUpdates: each request waits up to ten seconds, shown one a second.
    std::optional<QByteArray> page;
    for (;;) {
        QElapsedTimer clock;
        clock.start();
        int shown = 0;
        page = inputs.check.fetchPage([&] {
            const int seconds = static_cast<int>(std::min<qint64>(clock.elapsed() / 1000, kPolls));
            if (seconds != shown) {
                shown = seconds;
                progress.show(seconds, kPolls);
            }
            progress.letEventsThrough();
            return !stopped();
        });
        if (stoppedAsItEnded())
            return std::nullopt;
        if (page)
            break;
        progress.show(kPolls, kPolls);
        if (ui::prompt().msgBox(
                QStringLiteral("Возможно, отсутствует соединение с интернетом. Повторить попытку?"),
                ui::Buttons::YesNo, ui::Icon::Question) != ui::Answer::Yes)
            return std::nullopt;
        progress.show(0, kPolls);
    }
    if (UpdateCheck::namesVersion(*page, inputs.versionTag)) {
        ui::prompt().msgBox(currentText(inputs.versionTag), ui::Buttons::Ok, ui::Icon::Information);
        return std::nullopt;
    }
    if (ui::prompt().msgBox(outdatedPrompt(inputs.siteName), ui::Buttons::YesNo, ui::Icon::Question) !=
        ui::Answer::Yes)
        return std::nullopt;
    progress.show(kPolls, kPolls);
    // DownloadUpdate.
    try {
        const UpdateCheck::Download download = inputs.check.downloadUpdater(inputs.updateFolder, [&] {
            progress.letEventsThrough();
            return !stopped();
        });
        if (stoppedAsItEnded() || download.failure == UpdateCheck::Failure::Stopped) {
            // Nothing is left of a check the user stopped, not even a whole updater.
            if (download.updater)
                QFile::remove(download.updater->path);
            return std::nullopt;
        }
        if (!download.updater) {
            ui::prompt().msgBox(failureText(download.failure, inputs.siteName), ui::Buttons::Ok,
                                ui::Icon::Warning);
            return std::nullopt;
        }
        if (!inputs.updaterRuns) {
            ui::prompt().msgBox(cannotStartText(download.updater->path), ui::Buttons::Ok, ui::Icon::Warning);
            return std::nullopt;
        }
        return download.updater;
    } catch (...) {
        const core::ErrorReport report = core::ErrorReport::ofCurrentException();
        if (stoppedAsItEnded())
            return std::nullopt;
        ui::prompt().msgBox(QStringLiteral("Ошибка %1: %2").arg(report.number).arg(report.description),
                            ui::Buttons::Ok, ui::Icon::Critical);
        return std::nullopt;
    }
}

} // namespace comm
