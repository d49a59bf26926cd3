#pragma once
// The rocket of the rocket-word slide: the rocket picture with three one-letter boxes over its
// windows, and the judging of the first three letters of its word.
#include <memory>
#include <string>

#include "engine/node.h"
#include "ui/image_loader.h"
#include "ui/text_input.h"

namespace quorvel {

struct RocketWordEntry {
  std::string sound, text;
};

class Rocky : public eng::Container {
 public:
  explicit Rocky(RocketWordEntry word);
  const char* className() const override { return "Rocky"; }
  void onAddedToStage() override;

  RocketWordEntry word;
  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<ui::TextInput> text1, text2, text3;  // left to right (null until built)

  // Each box lower-cased equals the word's character at its place, as written; a word shorter
  // than three characters is never right.
  bool validateLetters() const;
  void clear();

 private:
  bool built_ = false;
};

}  // namespace quorvel
