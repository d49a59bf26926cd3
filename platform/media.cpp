/*
 * Routes sounds and log lines to a hook when one is set, else to the current sound system, else
 * nowhere, and puts decoded pictures into textures. The hooks are shared process-wide and looked
 * up on each call.
 */
#include "platform/media.h"

#include "engine/engine.h"
#include "engine/sound.h"

namespace platform {

MediaHooks& mediaHooks() {
  static MediaHooks hooks;
  return hooks;
}

void mediaLog(const std::string& line) {
  auto& h = mediaHooks();
  if (h.log) h.log(line);
  else if (eng::SoundSystem::exists()) eng::SoundSystem::current().log(line);
}

std::function<void()> playMediaSound(const std::string& path) {
  auto& h = mediaHooks();
  if (h.playSound) {
    auto stop = h.playSound(path);
    if (stop) return stop;
    // A hook that returns no stopper still yields a callable, so callers need no check.
    return [] {};
  }
  if (!eng::SoundSystem::exists()) return [] {};
  // Held weakly, so the stopper does not keep the channel alive and does nothing once it is gone.
  std::weak_ptr<eng::SoundChannel> ch = eng::SoundSystem::current().play(path);
  return [ch] {
    if (auto c = ch.lock()) c->stop();
  };
}

std::string resolveMediaPath(const std::string& path) {
  if (path.empty() || path[0] == '/' || !eng::SoundSystem::exists()) return path;
  return eng::SoundSystem::current().resolve(path);
}

std::string mediaLabel(const std::string& path) {
  if (!eng::SoundSystem::exists()) return path;
  auto& s = eng::SoundSystem::current();
  return s.labelFor(s.resolve(path));
}

bool haveGraphics() { return eng::Engine::exists() && eng::engine().renderer() != nullptr; }

bool uploadPicture(eng::TexturePtr& tex, const eng::PixelImage& img, const std::string& name) {
  if (!haveGraphics() || !img.valid()) return false;
  const auto& base = tex ? tex->base() : nullptr;
  // Same size: overwrite the pixels in place instead of allocating a texture per frame.
  if (base && tex->region().w == img.width && tex->region().h == img.height && base->replacePixels(img)) return true;
  // Reached on first use, on a size change and when replacePixels() fails. If no texture can be
  // made, tex is left null.
  tex = eng::Texture::fromImage(img, name);
  return tex != nullptr;
}

}  // namespace platform
