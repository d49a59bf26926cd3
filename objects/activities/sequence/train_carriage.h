#pragma once
// One carriage of the sequence train: the carriage picture at its natural size, with a
// one-line text input centred on it (1/1.3 of the picture's width, half as high as wide) for
// the carriage's item, in white on a clear ground. The input takes any character and any
// length; the slide fills it, locks the given ones and reads it. Built when added to the stage.
#include <memory>

#include "engine/node.h"
#include "ui/text_input.h"

namespace quorvel {

class TrainCarriage : public eng::Container {
 public:
  TrainCarriage();
  const char* className() const override { return "TrainCarriage"; }
  void onAddedToStage() override;

  std::shared_ptr<eng::Image> picture;
  ui::TextInputPtr input;  // null until built

 private:
  bool built_ = false;
};

}  // namespace quorvel
