/*
 * Lists the atlas names and turns them into store entries by looking up a picture and an XML file
 * for each name among the embedded files.
 */
#include "app/embeded_assets.h"

#include "app/embedded_fonts.h"
#include "app/embedded.h"

namespace quorvel {

const std::vector<std::string>& EmbededAssets::atlasNames() {
  // Filled once, on the first call: 3 names, activity1 to activity15, unit10Icon to unit17Icon and
  // 18 literals make 44. entries() keeps this order.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n = {"pi", "activitiesIcon", "leaf"};
    for (int i = 1; i <= 15; i++) n.push_back("activity" + std::to_string(i));
    for (int u = 10; u <= 17; u++) n.push_back("unit" + std::to_string(u) + "Icon");
    for (const char* s : {"review3Icon", "review4Icon", "lesson1Icon", "lesson2Icon", "lesson3Icon", "lesson23Icon",
                          "lesson4Icon", "lesson5Icon", "lesson45Icon", "reviewIcon", "letsSing", "letsPaint",
                          "letsPlay", "plane", "sun", "happy", "speak", "sad"})
      n.push_back(s);
    return n;
  }();
  return names;
}

std::vector<eng::EmbeddedAsset> EmbededAssets::entries() {
  std::vector<eng::EmbeddedAsset> out;
  for (const auto& name : atlasNames()) {
    const EmbeddedFile* png = findEmbedded("atlas/" + name + ".png");
    const EmbeddedFile* xml = findEmbedded("atlas/" + name + ".xml");
    // An atlas needs both halves, so one missing file drops the pair; 44 complete atlases give 88
    // entries.
    if (!png || !xml) continue;
    out.push_back({name, png->data, png->size});
    out.push_back({name + "Xml", xml->data, xml->size});
  }
  return out;
}

bool EmbededAssets::registerFonts() { return registerEmbeddedFonts(); }

}  // namespace quorvel
