#pragma once

#include <QElapsedTimer>
#include <QString>

namespace testenv {

// A transfer's tick comes ten times a second for as long as it waits
// (net::TransferOptions::tick), and the window waiting on it is painted
// that often. TickGaps takes ticks as they come and times them from the
// first to the last: their count is held to the time they really took,
// however long a busy machine made the wait, never to a time set beforehand.
class TickGaps {
public:
    // On average no further apart than this: the tenth of a second promised,
    // and twice as much again for a machine busy on every core to be late
    // with each tick (there, 15 ms each on average at most). A tick once a
    // second is more than three times as far apart.
    static constexpr qint64 kMostGapMilliseconds = 300;

    void tick() {
        if (m_ticks++ == 0)
            m_clock.start();
        else
            m_span = m_clock.elapsed();
    }
    int ticks() const { return m_ticks; }
    // Whether they came about ten times a second (two at least, to have a gap).
    bool tenASecond() const { return m_ticks >= 2 && m_span <= (m_ticks - 1) * kMostGapMilliseconds; }
    // For a failure's message.
    QString told() const { return QStringLiteral("%1 in %2 ms").arg(m_ticks).arg(m_span); }

private:
    QElapsedTimer m_clock;
    int m_ticks = 0;
    qint64 m_span = 0;
};

} // namespace testenv
