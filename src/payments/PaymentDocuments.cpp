/*
 * Supplies one shared do-nothing instance, created on the first none() call.
 */
#include "payments/PaymentDocuments.h"

namespace payments {

PaymentDocuments& PaymentDocuments::none() {
    static PaymentDocuments nothing;
    return nothing;
}

} // namespace payments
