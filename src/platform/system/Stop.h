#pragma once

#include <atomic>
#include <memory>

namespace sys {

// The user's request to stop a long wait (the wait box's "Остановить"),
// given on the window's thread and seen by the work on its own: the work
// runs under a Scope that holds the request, and code deep inside it (the
// picture helper's wait) asks requested() without every caller between
// passing it down. Once given, a request holds for the rest of its scope:
// one stop ends every picture still to come of a list.
class Stop {
public:
    using Request = std::shared_ptr<std::atomic<bool>>;

    static Request newRequest() { return std::make_shared<std::atomic<bool>>(false); }

    // While it lives, the thread it was made on works under `request`.
    class Scope {
    public:
        explicit Scope(Request request);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Request m_outer;
    };

    // Whether the work on this thread has been asked to stop.
    static bool requested();
};

} // namespace sys
