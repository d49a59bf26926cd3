#include "platform/media.h"

#include <epoxy/gl.h>

#include "engine/engine.h"

namespace platform {

MediaHooks& mediaHooks() {
  static MediaHooks hooks;
  return hooks;
}

void mediaLog(const std::string& line) {
  auto& h = mediaHooks();
  if (h.log) h.log(line);
}

bool haveGraphics() { return eng::Engine::exists() && eng::engine().renderer() != nullptr; }

bool uploadPicture(eng::TexturePtr& tex, const eng::PixelImage& img, const std::string& name) {
  if (!haveGraphics() || !img.valid()) return false;
  const auto& base = tex ? tex->base() : nullptr;
  if (base && base->width() == img.width && base->height() == img.height &&
      tex->region().w == img.width && tex->region().h == img.height) {
    // Same size: overwrite the pixels in place instead of allocating a texture per frame.
    // The renderer may remember its binding, so it is put back afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, base->id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.rgba.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    return true;
  }
  tex = eng::Texture::fromImage(img, name);
  return tex != nullptr;
}

}  // namespace platform
