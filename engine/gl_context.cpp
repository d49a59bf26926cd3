/*
 * Tracks the live GL context by a generation number, along with the renderer that draws in it.
 */
#include "engine/gl_context.h"

namespace eng::glctx {

namespace {
uint64_t g_counter = 0;
uint64_t g_live = 0;
bool g_gles = true;
Renderer* g_renderer = nullptr;
}  // namespace

uint64_t generation() { return g_live; }

void contextCreated(bool gles) {
  // The counter is not reset on destruction, so a number from a dead context cannot match a later
  // one.
  g_live = ++g_counter;
  g_gles = gles;
}

void contextDestroyed() {
  g_live = 0;
  g_renderer = nullptr;
}

bool live(uint64_t gen) { return gen != 0 && gen == g_live; }

bool gles() { return g_gles; }

std::string shaderSource(const std::string& body) {
  // GLSL wants the version directive first, so body must not carry one.
  if (g_gles) return "#version 100\n" + body;
  // Desktop GLSL 1.20 has no precision qualifiers.
  return "#version 120\n#define lowp\n#define mediump\n#define highp\n" + body;
}

Renderer* activeRenderer() { return g_live ? g_renderer : nullptr; }
void setActiveRenderer(Renderer* r) { g_renderer = r; }

}  // namespace eng::glctx
