#pragma once
// What the video and clip players share: the hooks through which the application's sound
// system hears about them, and the upload of decoded pictures into GL textures.
#include <functional>
#include <string>

#include "engine/texture.h"

namespace platform {

// Set by the application once its sound system stands; empty hooks do nothing.
struct MediaHooks {
  // One line of the sound log ("video PATH", "video-stop").
  std::function<void(const std::string&)> log;
  // Plays a sound file through the sound system; the returned function stops it again.
  std::function<std::function<void()>(const std::string& path)> playSound;
};
MediaHooks& mediaHooks();
void mediaLog(const std::string& line);

// Shows `img` in `tex`: the pixels are written into the existing GL texture when the sizes
// match, else a new texture replaces it. UI thread only; does nothing without a GL renderer.
// Returns false when there is no GL to upload to.
bool uploadPicture(eng::TexturePtr& tex, const eng::PixelImage& img, const std::string& name = "");

// True when the current engine draws with GL (textures can be made).
bool haveGraphics();

}  // namespace platform
