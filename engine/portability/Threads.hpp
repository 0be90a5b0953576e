#pragma once

namespace Engine {

/// Whether a worker thread can be started at all. A browser page built without emscripten's threads has
/// none, and there a failed start ends the page instead of throwing `std::system_error`.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool ThreadsAvailable = false;
#else
inline constexpr bool ThreadsAvailable = true;
#endif

} // namespace Engine
