#include "app/application.h"

#include <SDL.h>

namespace quorvel {

void launch(const LaunchOptions&) {}
void shutdown() {}

std::string defaultAppDir() {
  std::string base;
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  return base + "app";
}

}  // namespace quorvel
