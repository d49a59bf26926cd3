#pragma once
// Background work for the kit (picture decoding): a few worker threads fed from one queue.
// A job must not touch the scene graph; it hands its result to the UI thread with
// Engine::post.
#include <functional>

namespace ui {

void runInBackground(std::function<void()> job);

}  // namespace ui
