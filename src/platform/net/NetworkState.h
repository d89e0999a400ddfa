#pragma once

namespace net {

// Whether the system reports a network connection: some interface other
// than the loopback is up, running and has an address. It says nothing of
// whether a given server can be reached.
class NetworkState {
public:
    static bool connected();
};

} // namespace net
