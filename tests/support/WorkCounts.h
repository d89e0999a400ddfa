#pragma once

#include <QtGlobal>

// What a piece of work cost, counted rather than timed: a bound on a count
// holds on a slow or busy machine as it does on a quiet one, where a bound
// on the time taken does not.
namespace testenv {

// Bytes this process has read so far through read() and its kin, as the
// kernel counts them (/proc/self/io); -1 where the kernel keeps no count.
qint64 bytesReadSoFar();

// Processor time, in milliseconds, taken so far by this process and by the
// child processes it has waited for (the helpers it started and saw end).
// Other work on the machine does not add to it; for work that must be done
// at once and that no count shows, a generous bound on it stands in for a
// bound on the time.
qint64 processorMillisecondsSoFar();

} // namespace testenv
