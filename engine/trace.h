#pragma once
// The debug trace: diagnostic lines for developers, never shown to the child. Compiled in when
// the build defines ENG_TRACE=1 (debug and sanitizer builds); in a release build trace() does
// nothing. Lines go to the standard error stream, or to a sink a test installs.
#include <functional>
#include <string>

namespace eng {

#if defined(ENG_TRACE) && ENG_TRACE
inline constexpr bool kTraceEnabled = true;
// printf-style; one line, without its newline.
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
#else
inline constexpr bool kTraceEnabled = false;
inline void trace(const char*, ...) {}
#endif

// Receives every trace line instead of the standard error stream; an empty function restores it.
void setTraceSink(std::function<void(const std::string&)> sink);

}  // namespace eng
