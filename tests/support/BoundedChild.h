#pragma once

#include <QString>

#include <functional>

namespace boundedchild {

// The statement of a death test (EXPECT_EXIT(..., ExitedWithCode(0), "")):
// runs `work` in the child with at most `megabytes` more address space than
// the child holds when it starts (sanitizer builds, which reserve terabytes,
// go by the peak resident size alone), and exits 0 when `work` gave
// `expected` (its result, or the what() of what it threw) within
// `milliseconds` of processor time (its own and its helpers': the work done,
// whatever else the machine is doing) and the peak resident size grew by at
// most `megabytes`, no
// allocation was refused by that cap under Cap::Bound (without it, the
// program would have taken what was asked), and no helper process it started
// (the picture helper) took more than `megabytes`.
// Memory the work takes comes filled with bytes that are not zero, in the
// child and in its helpers, as in a program that has run a while: a reader
// that uses what it never set fails here, not only on a user's second try.
// Prints what happened for the test's log either way. A child that hangs
// (a reader waiting on a FIFO) is ended by an alarm and so fails.
// The cap on the address space stands for the bound the work must keep (an
// allocation it refuses fails the run), or for a machine out of memory (the
// work must cope with the refusal).
enum class Cap { Bound, MachineMemory };

[[noreturn]] void run(const std::function<QString()>& work, const QString& expected, qint64 milliseconds,
                      qint64 megabytes, Cap cap = Cap::Bound);

} // namespace boundedchild
