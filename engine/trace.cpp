/*
 * Formats diagnostic lines and hands each to the installed sink or to standard error, with one
 * mutex guarding both the sink's replacement and its use.
 */
#include "engine/trace.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}
}  // namespace

void setTraceSink(std::function<void(const std::string&)> s) {
  std::lock_guard lock(sinkMutex());
  sink() = std::move(s);
}

#if defined(ENG_TRACE) && ENG_TRACE
void trace(const char* format, ...) {
  char buf[1024];
  va_list args;
  va_start(args, format);
  // Longer lines are cut to 1023 characters plus the terminator.
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  std::lock_guard lock(sinkMutex());
  if (sink()) sink()(buf);
  else std::fprintf(stderr, "trace: %s\n", buf);
}
#endif

}  // namespace eng
