#pragma once
// The one place that picks the coroutine header: libc++ 13 (the web build's
// library) still ships it as <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(HL_FORCE_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
