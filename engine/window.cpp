#include "engine/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "engine/gl_context.h"

namespace eng {

namespace {

// The offscreen path: Mesa's surfaceless platform needs neither a display server nor a render
// node, so it runs in CI (llvmpipe) as well as on a desktop.
EGLDisplay surfacelessDisplay() {
  const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  std::string exts = ext ? ext : "";
  if (exts.find("EGL_MESA_platform_surfaceless") == std::string::npos) return EGL_NO_DISPLAY;
  // The EXT entry point: it is a client extension, resolvable before any display exists.
  if (exts.find("EGL_EXT_platform_base") == std::string::npos) return EGL_NO_DISPLAY;
  return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

Window::Window(int w, int h, bool headless, const std::string& title) : headless_(headless), w_(w), h_(h) {
  if (headless_) {
    EGLDisplay dpy = surfacelessDisplay();
    if (dpy == EGL_NO_DISPLAY) {
      error_ = "no surfaceless EGL platform";
      return;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(dpy, &major, &minor)) {
      error_ = "eglInitialize failed";
      return;
    }
    eglDisplay_ = dpy;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
      error_ = "no OpenGL ES API";
      return;
    }
    const EGLint cfgAttrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                               EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig cfg = nullptr;
    EGLint n = 0;
    if (!eglChooseConfig(dpy, cfgAttrs, &cfg, 1, &n) || n < 1) cfg = nullptr;
    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext ctx = eglCreateContext(dpy, cfg ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, ctxAttrs);
    if (ctx == EGL_NO_CONTEXT) {
      error_ = "eglCreateContext failed";
      return;
    }
    eglContext_ = ctx;
    if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
      error_ = "eglMakeCurrent failed";
      return;
    }
    glctx::contextCreated(true);
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &colorRb_);
    resizeOffscreen(w, h);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error_ = "offscreen framebuffer incomplete";
      return;
    }
    ok_ = true;
    return;
  }

  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error_ = SDL_GetError();
    return;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 SDL_WINDOW_FULLSCREEN_DESKTOP;
  // At the display's usable size from the start: a window manager then has nothing to change
  // for full screen, and without one the window still fits the screen instead of keeping the
  // asked size at a negative offset.
  SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) area = usable;
  SDL_Window* win = SDL_CreateWindow(title.c_str(), area.x, area.y, area.w, area.h, flags);
  if (!win) {
    error_ = SDL_GetError();
    return;
  }
  sdlWindow_ = win;
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  bool gles = true;
  if (!ctx) {
    // Drivers without ES contexts: a desktop 2.1 context runs the same shaders (see glctx).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    ctx = SDL_GL_CreateContext(win);
    gles = false;
  }
  if (!ctx) {
    error_ = SDL_GetError();
    return;
  }
  glContext_ = ctx;
  SDL_GL_MakeCurrent(win, ctx);
  SDL_GL_SetSwapInterval(1);
  glctx::contextCreated(gles);
  ok_ = true;
}

Window::~Window() {
  if (headless_) {
    if (glctx::generation()) {
      if (fbo_) glDeleteFramebuffers(1, &fbo_);
      if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    }
    glctx::contextDestroyed();
    if (eglDisplay_) {
      eglMakeCurrent(eglDisplay_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      if (eglContext_) eglDestroyContext(eglDisplay_, eglContext_);
      // The display stays initialised: the next headless window of the process takes it up
      // again, and terminating it unloads the GL driver, whose own allocations then show up
      // as leaks of an unknown module.
    }
    return;
  }
  glctx::contextDestroyed();
  if (glContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
  if (sdlWindow_) SDL_DestroyWindow(static_cast<SDL_Window*>(sdlWindow_));
  if (sdlWindow_ || glContext_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::swap() {
  if (!headless_ && sdlWindow_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow_));
}

int Window::drawableWidth() const {
  if (headless_ || !sdlWindow_) return w_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow_), &w, &h);
  return w;
}

int Window::drawableHeight() const {
  if (headless_ || !sdlWindow_) return h_;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow_), &w, &h);
  return h;
}

void Window::resizeOffscreen(int w, int h) {
  if (!headless_ || !fbo_) return;
  w_ = w < 1 ? 1 : w;
  h_ = h < 1 ? 1 : h;
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
  // RGBA8 renderbuffers are core in ES 3 and OES_rgb8_rgba8 in ES 2; Mesa has both.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, w_, h_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
  glViewport(0, 0, w_, h_);
}

void Window::setFullscreen(bool on) {
  if (headless_ || !sdlWindow_) return;
  SDL_SetWindowFullscreen(static_cast<SDL_Window*>(sdlWindow_), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * size_t(h) * 4) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace eng
