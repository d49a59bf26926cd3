/*
 * Builds a headless engine with a white stage for each test, renders it on request and compares
 * the pixels read back with expected colours. The image helpers turn short lists of ARGB values
 * into pictures and textures for the stage. A test sets up its nodes, calls shoot() to fill the
 * pixel buffer and then looks up points with at(), which needs that buffer filled first.
 */
#pragma once
// A headless engine with a small stage, and pixel reading of what it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/window.h"

namespace gltest {

struct Px {
  int r = 0, g = 0, b = 0, a = 0;
};

// Each colour channel may differ by tol on its own; alpha is not compared, so a test that cares
// about it checks a itself.
inline ::testing::AssertionResult near(Px p, int r, int g, int b, int tol = 3) {
  if (std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not near (" << r
                                       << ", " << g << ", " << b << ")";
}

inline ::testing::AssertionResult near(Px p, uint32_t rgb, int tol = 3) {
  return near(p, int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF), tol);
}

// Pixels from straight RGBA (premultiplied on the way, and known opaque when every pixel is, as
// the decoder does).
inline eng::PixelImage imageOf(int w, int h, const std::vector<uint32_t>& argb) {
  eng::PixelImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) {
    // A list shorter than the picture repeats from its start: four values for a 4x2 picture give
    // two equal rows. The list must not be empty, as its size is the divisor.
    uint32_t c = argb[i % argb.size()];
    unsigned a = c >> 24;
    // Integer division rounds down: 200 at alpha 128 becomes 25600 / 255 = 100.
    img.rgba[i * 4 + 0] = uint8_t(((c >> 16) & 0xFF) * a / 255);
    img.rgba[i * 4 + 1] = uint8_t(((c >> 8) & 0xFF) * a / 255);
    img.rgba[i * 4 + 2] = uint8_t((c & 0xFF) * a / 255);
    img.rgba[i * 4 + 3] = uint8_t(a);
  }
  img.opaque = std::all_of(argb.begin(), argb.end(), [](uint32_t c) { return c >> 24 == 0xFF; });
  return img;
}

// A texture of such pixels, uploaded at once.
inline eng::TexturePtr textureOf(int w, int h, const std::vector<uint32_t>& argb, const std::string& name = "") {
  return eng::Texture::fromImage(imageOf(w, h, argb), name);
}

class GlScene : public ::testing::Test {
 protected:
  static constexpr int W = 160, H = 120;
  void SetUp() override {
    eng::Engine::Options o;
    o.width = W;
    o.height = H;
    o.headless = true;
    o.virtualTime = true;
    o.virtualAudio = true;
    o.seed = 1;
    engine = std::make_unique<eng::Engine>(o);
    // A fatal failure here keeps the test body from running, so renderer() does not dereference
    // null.
    ASSERT_NE(engine->renderer(), nullptr) << (engine->window() ? engine->window()->error() : "no window");
    stage().setColor(0xFFFFFF);
  }
  void TearDown() override { engine.reset(); }
  eng::Stage& stage() { return engine->stage(); }
  eng::Renderer& renderer() { return *engine->renderer(); }
  // Draws one frame and keeps its pixels.
  void shoot() {
    engine->render();
    pixels = renderer().readPicture(W, H);
  }
  Px at(int x, int y) const {
    // Rows are W pixels of four bytes, so at(2, 1) starts at byte (160 + 2) * 4 = 648. Nothing
    // checks the range.
    const uint8_t* p = &pixels[(size_t(y) * W + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<eng::Engine> engine;
  std::vector<uint8_t> pixels;
};

}  // namespace gltest
