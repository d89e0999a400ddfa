/*
 * Keeps one current stop request per thread, which nested scopes replace and then put back in
 * reverse order.
 */
#include "platform/system/Stop.h"

#include <utility>

namespace sys {
namespace {

thread_local Stop::Request current;

} // namespace

Stop::Scope::Scope(Request request) : m_outer(std::exchange(current, std::move(request))) {}

Stop::Scope::~Scope() {
    current = std::move(m_outer);
}

bool Stop::requested() {
    // Outside a scope, or under a null request, the answer is false.
    return current && current->load();
}

} // namespace sys
