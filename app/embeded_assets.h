#pragma once
// What is built into the program: six fonts and the 44 texture atlases (each a picture plus its
// XML description, named X and XXml). The asset store takes them all in one call.
#include <string>
#include <vector>

#include "engine/assets.h"

namespace quorvel {

class EmbededAssets {
 public:
  // The atlas names, in catalogue order.
  static const std::vector<std::string>& atlasNames();
  // Every embedded atlas as store entries ("pi", "piXml", ...); missing files are left out.
  static std::vector<eng::EmbeddedAsset> entries();
  // Registers the six fonts under the names the program asks for.
  static bool registerFonts();
};

}  // namespace quorvel
