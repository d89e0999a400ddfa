#pragma once

// VELKORA_SANITIZED: this build runs under AddressSanitizer (gcc or clang),
// whose reports and leak check need things a plain build does without.
#if defined(__SANITIZE_ADDRESS__)
#define VELKORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKORA_SANITIZED 1
#endif
#endif
