#pragma once
// After the last test: SDL is shut down and the leak check runs at once, while every thread
// that is left (the GL driver's) is idle, instead of during the process exit, where the checker
// can trip over threads that are being torn down.
#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QUORVEL_LEAK_CHECK() __lsan_do_leak_check()
#else
#define QUORVEL_LEAK_CHECK() ((void)0)
#endif

namespace quorvel_test {
class SdlShutdown : public ::testing::Environment {
 public:
  void TearDown() override {
    SDL_Quit();
    QUORVEL_LEAK_CHECK();
  }
};
inline const bool kSdlShutdownRegistered = (::testing::AddGlobalTestEnvironment(new SdlShutdown), true);
}  // namespace quorvel_test
