#pragma once

#include "core/MainState.h"

namespace orders {

// Tells a window that keeps a list of the order kinds whether the template
// editor added, renamed or deleted a kind since the list was filled
// (MainState::OrderKindsRevision moved). Kinds are numbered by position, so
// a list filled before such a change names the wrong kinds.
class OrderKindsWatch {
public:
    explicit OrderKindsWatch(const MainState& state) : m_state(state), m_seen(state.OrderKindsRevision) {}

    // The list was filled now.
    void filled() { m_seen = m_state.OrderKindsRevision; }
    bool stale() const { return m_state.OrderKindsRevision != m_seen; }

private:
    const MainState& m_state;
    decltype(MainState::OrderKindsRevision) m_seen;
};

} // namespace orders
