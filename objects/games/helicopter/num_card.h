#pragma once
// A tile of the helicopter game: a white square H / n on a side with its letter or number.
// redize() turns it red for a second (each call with a timer of its own, owned by the tile, so
// the first one ends the red and a tile that has gone is never recoloured).
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"

namespace eng {
class Text;
}

namespace quorvel {

class NumCard : public eng::Container {
 public:
  static constexpr uint32_t kWhite = 0xFFFFFF, kRed = 0xFF0000;
  static constexpr double kRedMs = 1000;

  NumCard(std::string text, int n) : text_(std::move(text)), n_(n) {}
  const char* className() const override { return "NumCard"; }
  void onAddedToStage() override;

  const std::string& text() const { return text_; }
  void redize();
  bool red() const;
  // Ends every pending return to white (the game has been stopped).
  void stopTimers();

  std::shared_ptr<eng::Text> title;

 private:
  std::string text_;
  int n_;
  std::shared_ptr<eng::Quad> square_;
  std::vector<std::shared_ptr<eng::Timer>> timers_;
};

}  // namespace quorvel
