#pragma once

#include <QString>

#include <functional>

namespace boundedchild {

// The statement of a death test (EXPECT_EXIT(..., ExitedWithCode(0), "")):
// runs `work` in the child with at most `megabytes` more address space than
// the child holds when it starts (sanitizer builds, which reserve terabytes,
// go by the peak resident size alone), and exits 0 when `work` gave
// `expected` (its result, or the what() of what it threw) within
// `milliseconds` and the peak resident size grew by at most `megabytes`.
// Prints what happened for the test's log either way. A child that hangs
// (a reader waiting on a FIFO) is ended by an alarm and so fails.
[[noreturn]] void run(const std::function<QString()>& work, const QString& expected, qint64 milliseconds,
                      qint64 megabytes);

} // namespace boundedchild
