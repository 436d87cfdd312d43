#pragma once
// Programmer-error checks. They stay on in debug and sanitizer builds; a failed check prints
// the message with file and line and aborts.
#include <cstdio>
#include <cstdlib>

#if !defined(WM_ASSERTS)
#if defined(NDEBUG)
#define WM_ASSERTS 0
#else
#define WM_ASSERTS 1
#endif
#endif

namespace wm::detail {
[[noreturn]] inline void AssertFailed(const char* cond, const char* msg, const char* file,
                                      int line) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %s\n", file, line, cond, msg);
    std::abort();
}
}  // namespace wm::detail

#if WM_ASSERTS
#define WM_ASSERT(cond, msg) \
    ((cond) ? (void)0 : ::wm::detail::AssertFailed(#cond, msg, __FILE__, __LINE__))
#else
#define WM_ASSERT(cond, msg) ((void)0)
#endif

// Checked in every build: failing here would corrupt memory.
#define WM_CHECK(cond, msg) \
    ((cond) ? (void)0 : ::wm::detail::AssertFailed(#cond, msg, __FILE__, __LINE__))
