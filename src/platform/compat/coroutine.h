#pragma once
// The standard coroutine header, on every toolchain the game builds with.
// The browser build's libc++ has only the pre-standard
// <experimental/coroutine>; its names are brought into std there, so the
// code spells std::coroutine_handle in both builds.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
