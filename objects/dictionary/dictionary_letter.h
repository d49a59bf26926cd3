#pragma once
// A letter of the dictionary's letter panel: a coloured 100 x 100 square with the letter
// centred on it. Built when added to the stage; its owner scales it and handles its touches.
#include <cstdint>
#include <string>

#include "engine/node.h"

namespace quorvel {

class DictionaryLetter : public eng::Container {
 public:
  DictionaryLetter(std::string letter, uint32_t color) : letter_(std::move(letter)), color_(color) {}
  const char* className() const override { return "DictionaryLetter"; }
  void onAddedToStage() override;
  const std::string& letter() const { return letter_; }

 private:
  std::string letter_;
  uint32_t color_;
  bool built_ = false;
};

}  // namespace quorvel
