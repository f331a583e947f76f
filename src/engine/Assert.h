// "Assert, then return safely": TW_ASSERT(cond) stops a debug or sanitizer build at once when
// something that cannot happen happens, naming the condition and the place. Release builds compile
// it away, so the code after it must still take a safe way out:
//   TW_ASSERT(match); if (!match) return;
// Asserts are on when NDEBUG is not defined or when the build defines TW_ASSERTS (the sanitizer
// preset does, on top of its optimised build).
#pragma once

#if defined(TW_ASSERTS) || !defined(NDEBUG)
#define TW_ASSERTS_ON 1
#else
#define TW_ASSERTS_ON 0
#endif

namespace eng {
// Writes the failed condition and its place to the error stream and aborts.
[[noreturn]] void assertFailed(const char* condition, const char* file, int line);
}  // namespace eng

#if TW_ASSERTS_ON
#define TW_ASSERT(cond) ((cond) ? static_cast<void>(0) : ::eng::assertFailed(#cond, __FILE__, __LINE__))
#else
// Not evaluated, but still compiled, so the condition cannot rot in release builds.
#define TW_ASSERT(cond) static_cast<void>(sizeof(!(cond)))
#endif
