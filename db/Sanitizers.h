#pragma once

// PARVEL_ADDRESS_SANITIZER is defined when the build runs under AddressSanitizer, so that
// code which pools its memory can hand out single allocations instead and let misuse
// show. clang tells it through __has_feature, gcc through __SANITIZE_ADDRESS__ (gcc 12
// knows no __has_feature).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVEL_ADDRESS_SANITIZER 1
#endif
#endif
#if !defined(PARVEL_ADDRESS_SANITIZER) && defined(__SANITIZE_ADDRESS__)
#define PARVEL_ADDRESS_SANITIZER 1
#endif
