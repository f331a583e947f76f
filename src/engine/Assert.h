// TW_ASSERT(cond): a check of what cannot happen. Where checks are on (builds that define
// TW_ASSERTS, as the sanitizer preset does, and builds without NDEBUG) a false condition logs
// itself with its place and aborts; elsewhere it compiles to nothing. The code after it still
// returns safely, so a release build carries on:
//   TW_ASSERT(owner); if (!owner) return;
#pragma once

#if defined(TW_ASSERTS) || !defined(NDEBUG)
#define TW_ASSERTS_ON 1
namespace eng::detail {
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
}
#define TW_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::eng::detail::assertFailed(#cond, __FILE__, __LINE__))
#else
#define TW_ASSERTS_ON 0
// Not evaluated, but still compiled, so it keeps naming real variables.
#define TW_ASSERT(cond) static_cast<void>(sizeof(!(cond)))
#endif
