#pragma once
// The one place that includes the coroutine header, so that a toolchain with only
// <experimental/coroutine> can be served by changing this file alone.
#if __has_include(<coroutine>)
#include <coroutine>
namespace wm::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace wm::co
#else
#include <experimental/coroutine>
namespace wm::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace wm::co
#endif
