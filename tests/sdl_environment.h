#pragma once
// Shuts SDL down after the last test, so that no audio or event thread of SDL is left running
// when the process exits and the leak checker stops its threads.
#include <SDL.h>
#include <gtest/gtest.h>

namespace quorvel_test {
class SdlShutdown : public ::testing::Environment {
 public:
  void TearDown() override { SDL_Quit(); }
};
inline const bool kSdlShutdownRegistered = (::testing::AddGlobalTestEnvironment(new SdlShutdown), true);
}  // namespace quorvel_test
