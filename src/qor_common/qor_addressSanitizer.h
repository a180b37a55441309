// QOR_ADDRESS_SANITIZER is defined where the unit is compiled with AddressSanitizer. g++ says so by
// __SANITIZE_ADDRESS__; clang 14 (the fuzz build's compiler) only through __has_feature, and a unit
// that missed it would carve blocks the leak check cannot look into, and report them lost.
#ifndef QOR_ADDRESSSANITIZER_H
#define QOR_ADDRESSSANITIZER_H

#if defined(__SANITIZE_ADDRESS__)
#define QOR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_ADDRESS_SANITIZER 1
#endif
#endif

#endif
