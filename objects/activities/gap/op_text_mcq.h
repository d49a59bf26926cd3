#pragma once
// The cards of the gap-sentence activities: a card texture (or an outlined white box) with an
// upright text in "Sans Font", snapped to whole pixels, built when added to the stage.
// OpTextMCQ2: one line, centred on the card. OpTextMCQ3: wrapping inside the card, centred
// vertically only when it takes one or three lines (else it starts at the card's top).
// OpTextMCQ5: one line, centred horizontally, at the card's top.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text.h"

namespace quorvel {

class GapCard : public eng::Container {
 public:
  const std::string& text() const { return t_; }
  // The text renderer (null until built).
  const std::shared_ptr<eng::Text>& textField() const { return text_; }
  float cardWidth() const { return w_; }
  float cardHeight() const { return h_; }
  void onAddedToStage() override;

 protected:
  enum class Fit { OneLineCentred, WrapOneOrThreeCentred, OneLineTop };
  GapCard(std::string image, std::string t, float w, float h, float devider, float strokeThick, Fit fit);

 private:
  std::string image_, t_;
  float w_, h_, divisor_, stroke_;
  Fit fit_;
  bool built_ = false;
  std::shared_ptr<eng::Text> text_;
};

class OpTextMCQ2 : public GapCard {
 public:
  OpTextMCQ2(std::string image, std::string t, float w, float h, float strokeThick = 5)
      : GapCard(std::move(image), std::move(t), w, h, 26, strokeThick, Fit::OneLineCentred) {}
  const char* className() const override { return "OpTextMCQ2"; }
};

class OpTextMCQ3 : public GapCard {
 public:
  OpTextMCQ3(std::string image, std::string t, float w, float h, float devider = 26, float strokeThick = 5)
      : GapCard(std::move(image), std::move(t), w, h, devider, strokeThick, Fit::WrapOneOrThreeCentred) {}
  const char* className() const override { return "OpTextMCQ3"; }
};

class OpTextMCQ5 : public GapCard {
 public:
  OpTextMCQ5(std::string image, std::string t, float w, float h, float devider = 26, float strokeThick = 5)
      : GapCard(std::move(image), std::move(t), w, h, devider, strokeThick, Fit::OneLineTop) {}
  const char* className() const override { return "OpTextMCQ5"; }
};

}  // namespace quorvel
