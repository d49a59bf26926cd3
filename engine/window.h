#pragma once
// The window and its GL context: an SDL window (full screen, resizable, high-DPI), or an
// offscreen EGL surface (headless driver and tests, Mesa llvmpipe without a display).
#include <string>
#include <vector>
#include <cstdint>

namespace eng {

class Window {
 public:
  // headless: an offscreen surface of w x h pixels (the title is then unused). A real window
  // covers the display's usable area; w x h only when the display cannot tell its size.
  Window(int w, int h, bool headless, const std::string& title = "");
  ~Window();
  bool ok() const { return ok_; }
  void swap();  // present (no-op headless)
  int drawableWidth() const;
  int drawableHeight() const;
  void resizeOffscreen(int w, int h);  // headless only
  void setFullscreen(bool on);
  void* sdlWindow() const { return sdlWindow_; }
  std::string error() const { return error_; }

 private:
  bool ok_ = false, headless_;
  int w_, h_;
  void* sdlWindow_ = nullptr;
  void* glContext_ = nullptr;
  void* eglDisplay_ = nullptr;
  void* eglContext_ = nullptr;
  void* eglSurface_ = nullptr;
  unsigned fbo_ = 0, colorRb_ = 0;
  std::string error_;
};

// Writes RGBA8 pixels (top row first) as a PNG.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

}  // namespace eng
