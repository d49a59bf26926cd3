#pragma once
// Option cards. OpText: a card texture (or an outlined white box) with italic text that wraps
// inside it, optionally tinted cyan as a hint. OpTextNew: the word card of the vocabulary
// quizzes, one centred text on a card of fixed size. Both build when added to the stage, and
// size their text from the stage width.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text.h"

namespace quorvel {

// The card background: the texture stretched to w x h, or with no texture name a white box
// outlined by four black bars.
void addCardBackground(eng::Container& card, const std::string& image, float w, float h, float strokeThick);

class OpText : public eng::Container {
 public:
  OpText(std::string image, std::string t, float w, float h, float fontSizeDevider = 36, bool marked = false,
         float strokeThick = 5);
  const char* className() const override { return "OpText"; }
  void onAddedToStage() override;

  const std::string& text() const { return t_; }
  // The text renderer (null until built).
  const std::shared_ptr<eng::Text>& textField() const { return text_; }
  float cardWidth() const { return w_; }
  float cardHeight() const { return h_; }

 private:
  std::string image_, t_;
  float w_, h_, divisor_;
  bool marked_;
  float stroke_;
  bool built_ = false;
  std::shared_ptr<eng::Text> text_;
};

class OpTextNew : public eng::Container {
 public:
  OpTextNew(std::string image, std::string t, float w, float h, float strokeThick = 5);
  const char* className() const override { return "OpTextNew"; }
  void onAddedToStage() override;

  // The text renderer (null until built).
  std::shared_ptr<eng::Text> title;
  const std::string& text() const { return t_; }

 private:
  std::string image_, t_;
  float w_, h_, stroke_;
  bool built_ = false;
};

}  // namespace quorvel
