#pragma once
// SlideObject: what every object built for a slide is and may rely on. It is made with its
// slide's value, builds itself when added to the stage, answers its player only by plain events
// ("right", "react", "stopSpeak"), and once disposed it is inert: the engine cancels whatever
// it scheduled, and a dispatch keeps it alive until its own handler returns, so the player may
// replace it from inside its "right".
#include <string>

#include "app/lesson_content.h"
#include "engine/node.h"

namespace quorvel {

class SlideObject : public eng::Container {
 public:
  explicit SlideObject(SlideValue value) : value_(std::move(value)) {}
  const char* className() const override { return "SlideObject"; }
  const SlideValue& value() const { return value_; }
  pugi::xml_node xml() const { return value_.element(); }

  // Sends a plain event to the player; nothing once disposed.
  void send(const std::string& event) {
    if (isDisposed()) return;
    dispatch(event);
  }

 protected:
  // Builds the content; called once, when first added to the stage.
  virtual void onStageReady() {}

  void onAddedToStage() override {
    if (built_) return;
    built_ = true;
    onStageReady();
  }

 private:
  SlideValue value_;
  bool built_ = false;
};

// The teardown members of the arcade games, used by the player before it replaces one.
class ArcadeGame {
 public:
  virtual ~ArcadeGame() = default;
  bool removed = false;
  virtual void stopTimers() {}
  virtual void stopSound() {}
};

}  // namespace quorvel
