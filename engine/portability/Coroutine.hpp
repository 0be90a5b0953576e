#pragma once

// The coroutine library types, from <coroutine>, or from <experimental/coroutine> where the C++ library has
// only that (LLVM's before version 14, as in the web toolchain); clang takes either for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine::Coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
} // namespace Engine::Coro
#else
#include <experimental/coroutine>
namespace Engine::Coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
} // namespace Engine::Coro
#endif
