#pragma once
// What the platform this build runs on offers, for the few places that must choose: the browser
// build runs on the page's one thread (no std::thread), always has a display (its canvas), and
// keeps its files in memory mirrored to the browser's storage.
namespace engine::platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kIsWeb = true;
#else
inline constexpr bool kIsWeb = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

}  // namespace engine::platform
