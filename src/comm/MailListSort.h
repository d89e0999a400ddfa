#pragma once

namespace comm {

// The mailing list's order: one direction for the whole list, flipped by
// every header click whichever column it is on, so the first click after a
// load sorts descending.
class MailListSort {
public:
    void reset() {
        m_column = 0;
        m_ascending = true;
    }
    void click(int column) {
        m_column = column;
        m_ascending = !m_ascending;
    }
    int column() const { return m_column; }
    bool ascending() const { return m_ascending; }

private:
    int m_column = 0;
    bool m_ascending = true;
};

} // namespace comm
