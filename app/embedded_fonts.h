#pragma once
// The fonts compiled into the program, registered under the names the course asks for.
#include "engine/fonts.h"

namespace quorvel {

// Registers every embedded font and sets the fallbacks (Arabic and Latin) and the default.
// False when an embedded file is missing or unusable (the others are still registered).
bool registerEmbeddedFonts(eng::FontRegistry& fonts = eng::FontRegistry::shared());

}  // namespace quorvel
