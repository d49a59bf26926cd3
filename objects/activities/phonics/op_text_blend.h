#pragma once
// The sound-unit card of a blend: a card texture stretched to its size, with the unit's text
// centred over it in large italics (one line: centred vertically; more: from an eighth down).
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text.h"

namespace quorvel {

class OpTextBlend : public eng::Container {
 public:
  OpTextBlend(std::string image, std::string t, float w, float h);
  const char* className() const override { return "OpTextBlend"; }
  void onAddedToStage() override;

  // The card's size for a unit of that many characters, with gh the height of the unit row.
  // Units of no character or of more than four get the four-character card.
  static void sizeFor(size_t characters, float gh, float& w, float& h);

  std::shared_ptr<eng::Text> title;  // null until built
  float cardWidth() const { return w_; }
  float cardHeight() const { return h_; }

 private:
  std::string image_, t_;
  float w_, h_;
  bool built_ = false;
};

}  // namespace quorvel
