#pragma once

#include "comm/UpdateCheck.h"

#include <QString>

#include <functional>
#include <optional>

namespace comm {

// The update check as the user goes through it: the connection test, the
// page (its progress counting the seconds up to ten), the retry question,
// the verdict and, on consent, the verified download. Every question and
// message goes through ui::Prompt; the window shows the progress and holds
// the stop button.
class UpdateFlow {
public:
    struct Progress {
        std::function<void(int value, int maximum)> show;
        std::function<void()> letEventsThrough;
        // True once the user asked to stop: the transfer under way ends at
        // once, leaves nothing behind, and the check ends without a word,
        // also when the transfer ended by itself as the stop was pressed.
        std::function<bool()> stopped;
    };
    struct Inputs {
        const UpdateCheck& check;
        std::function<bool()> connected; // the system reports a connection
        QString versionTag;
        QString siteName;        // named in the outdated prompt
        QString updateFolder;    // where the updater goes (UpdateCheck::updateFolder)
        bool updaterRuns = true; // this system can start the updater (UpdateCheck::updaterRunsHere)
    };

    // The updater when it was downloaded and verified and is to be started;
    // nullopt on every other end. Where the updater cannot run, a verified
    // one is left where it lies, and the user is told where. A working file
    // that an earlier check left is removed first.
    static std::optional<UpdateCheck::Updater> run(const Inputs& inputs, const Progress& progress);

    static QString outdatedPrompt(const QString& siteName);
    static QString currentText(const QString& versionTag);
    static QString cannotStartText(const QString& updater);
    // Why no updater is started, for every failure but a stop.
    static QString failureText(UpdateCheck::Failure failure, const QString& siteName);
};

} // namespace comm
