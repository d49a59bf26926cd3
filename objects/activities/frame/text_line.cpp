/*
 * Makes a text in an empty 0 x 0 box, which auto-sizing in both directions then fits to the words.
 */
#include "objects/activities/frame/text_line.h"

namespace quorvel {

std::shared_ptr<eng::Text> textLine(const std::string& text, float size, uint32_t colour, bool italic,
                                    const char* font) {
  eng::TextFormat f;
  f.font = font;
  f.size = size;
  f.italic = italic;
  f.color = colour;
  f.autoSize = eng::TextAutoSize::Both;
  return eng::Text::make(0, 0, text, f);
}

}  // namespace quorvel
