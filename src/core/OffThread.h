#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

namespace core {

// Runs the reading of a file the user picked on a thread of its own, so the
// window is not frozen while a large or slow file is read: the window's
// thread goes on painting (the user's clicks and keys wait until the reading
// is over), and when the reading takes longer than a moment the wait box
// frmWait shows how far it has come. The call returns what the work gave, or
// throws what it threw, as if the work had run in place. Without a running
// application (tests of plain rules) the work simply runs in place.
//
// A wait the user may end (reading pictures) shows "Остановить" in the wait
// box: it asks the work to stop (sys::Stop), and the work, which sees the
// request, ends at once with what it has; meanwhile the box, modal, takes
// the user's clicks and keys.
class OffThread {
public:
    // What the work tells of its progress: `done` of `total`; a total of 0
    // when it cannot be known (a busy bar).
    using Progress = std::function<void(qint64 done, qint64 total)>;
    enum class Stop { No, ByUser };

    template <class Result>
    static Result run(const std::function<Result(const Progress&)>& work, Stop stop = Stop::No) {
        std::optional<Result> result;
        runWork([&](const Progress& progress) { result.emplace(work(progress)); }, stop);
        return std::move(*result);
    }

    static void runWork(const std::function<void(const Progress&)>& work, Stop stop = Stop::No);

    // How long the reading runs before the wait box is shown.
    static constexpr int kQuietMilliseconds = 300;
};

} // namespace core
