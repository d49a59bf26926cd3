#pragma once
// An icon of the activities menu: one clip of a texture sequence, named after the sequence
// without its trailing "000" ("activity16000" is the tenth activity, "activity10"). A tap sends
// "removeTweens" to the icon's listener, then opens that activity.
#include <memory>
#include <string>

#include "engine/node.h"

namespace quorvel {

class ActivityIcon : public eng::Container {
 public:
  explicit ActivityIcon(std::string sequence) : sequence_(std::move(sequence)) {}
  const char* className() const override { return "ActivityIcon"; }
  void onAddedToStage() override;

  static std::string nameFor(const std::string& sequence);
  const std::string& sequence() const { return sequence_; }
  const std::shared_ptr<eng::Clip>& clip() const { return clip_; }

 private:
  std::string sequence_;
  std::shared_ptr<eng::Clip> clip_;
};

}  // namespace quorvel
