#pragma once
// Bookkeeping shared by the GL pieces: which context is live and which renderer draws in it.
#include <cstdint>
#include <string>

namespace eng {

class Renderer;

namespace glctx {

// Every context gets a new generation number; 0 means no context is live. GL objects remember
// the generation they were made in and delete their names only while it is still current, so
// objects that outlive the context (caches, shared textures) are dropped without GL calls.
uint64_t generation();
void contextCreated(bool gles);
void contextDestroyed();
bool live(uint64_t gen);

// True when the context speaks OpenGL ES (GLSL ES 1.00); false for a desktop fallback context.
bool gles();
// Adapts a GLSL ES 1.00 source to the live context's dialect.
std::string shaderSource(const std::string& body);

// The renderer bound to the live context (canvas drawing outside a frame uses it).
Renderer* activeRenderer();
void setActiveRenderer(Renderer* r);

}  // namespace glctx
}  // namespace eng
