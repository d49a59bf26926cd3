#pragma once
// Miss Zelvi, the teacher mascot at the player's lower right: three one-shot clips ("speak",
// "happy", "sad") at 24 fps, hidden at first. A reaction shows one clip and plays it from where
// it stands; at its last frame it rests on its second frame. Built when added to the stage,
// laid out in stage coordinates.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace quorvel {

class Mascot : public eng::Container {
 public:
  const char* className() const override { return "Mascot"; }
  void onAddedToStage() override;

  // Shows and plays the clip of a reaction ("speak", "happy", "sad"); any other value only
  // hides her.
  void react(const std::string& reactType);
  // Rewinds the first visible clip to its second frame (the sad one, hidden, when none shows).
  void stopSpeak();
  // Hides every clip where it stands and ends the end watches.
  void hide();

  bool built() const { return speak_ != nullptr; }

 private:
  void startEndWatch(const std::shared_ptr<eng::Clip>& clip);
  void cancelWatches();

  std::shared_ptr<eng::Clip> speak_, happy_, sad_;
  std::vector<std::shared_ptr<eng::FrameListener>> watches_;
};

}  // namespace quorvel
