#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace comm {

class UpdateCheck;

// The update check as the user goes through it: the connection test, the
// page (its progress counting the seconds up to ten), the retry question,
// the verdict and, on consent, the verified download. Every question and
// message goes through ui::Prompt; the window only shows the progress.
class UpdateFlow {
public:
    struct Progress {
        std::function<void(int value, int maximum)> show;
        std::function<void()> letEventsThrough;
    };
    struct Inputs {
        const UpdateCheck& check;
        std::function<bool()> connected; // the system reports a connection
        QString versionTag;
        QString siteName;        // named in the outdated prompt
        QString updateFolder;    // where the updater goes (UpdateCheck::updateFolder)
        bool updaterRuns = true; // this system can start the updater (UpdateCheck::updaterRunsHere)
    };

    // The updater's path when it was downloaded and verified and is to be
    // started; nullopt on every other end. Where the updater cannot run, a
    // verified one is left where it lies, and the user is told where.
    static std::optional<QString> run(const Inputs& inputs, const Progress& progress);

    static QString outdatedPrompt(const QString& siteName);
    static QString currentText(const QString& versionTag);
    static QString cannotStartText(const QString& updater);
};

} // namespace comm
