/*
 * Returns one function-local static by reference, so callers must not delete it.
 */
#include "orders/execution/RegisterCalls.h"

namespace orders {

RegisterCalls& RegisterCalls::none() {
    static RegisterCalls calls;
    return calls;
}

} // namespace orders
