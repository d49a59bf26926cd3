#pragma once
// What the video and clip players share: the hooks through which the application's sound
// system hears about them, and the upload of decoded pictures into GL textures.
#include <functional>
#include <string>

#include "engine/texture.h"

namespace platform {

// Where the players' sounds and log lines go. Empty hooks mean the current sound system
// (eng::SoundSystem), or nothing without one; tests put their own in.
struct MediaHooks {
  // One line of the sound log ("video PATH", "video-stop").
  std::function<void(const std::string&)> log;
  // Plays a sound file; the returned function stops it again.
  std::function<std::function<void()>(const std::string& path)> playSound;
};
MediaHooks& mediaHooks();
void mediaLog(const std::string& line);
// Plays a sound through the hook or the sound system; the result stops it (never empty).
std::function<void()> playMediaSound(const std::string& path);

// A media path as a file to open: relative paths lie in the application folder (the sound
// system's), absolute ones (storage copies) stay as they are.
std::string resolveMediaPath(const std::string& path);
// How the sound log names a media file (relative to the application folder where it lies).
std::string mediaLabel(const std::string& path);

// Shows `img` in `tex`: the pixels are written into the existing GL texture when the sizes
// match, else a new texture replaces it. UI thread only; does nothing without a GL renderer.
// Returns false when there is no GL to upload to.
bool uploadPicture(eng::TexturePtr& tex, const eng::PixelImage& img, const std::string& name = "");

// True when the current engine draws with GL (textures can be made).
bool haveGraphics();

}  // namespace platform
