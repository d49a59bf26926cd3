#pragma once
// The screen navigator: screens registered under an id with a factory; showing an id builds
// a fresh screen (which builds itself when it joins the stage), slides it in, and removes and
// disposes the old one when the transition ends. A new request during a transition first
// completes the running one at once.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/node.h"

namespace ui {

enum class Transition { None, SlideLeft, SlideRight };

class Navigator : public eng::Container {
 public:
  using Factory = std::function<eng::NodePtr()>;
  Navigator();
  ~Navigator() override;
  static std::shared_ptr<Navigator> make() { return std::make_shared<Navigator>(); }
  const char* className() const override { return "Navigator"; }

  void addScreen(const std::string& id, Factory factory);
  bool hasScreen(const std::string& id) const { return factories_.count(id) != 0; }

  // The transition of the next showScreen. SlideLeft: the new screen comes in from the right
  // and the old one leaves to the left (going deeper); SlideRight is the reverse.
  void setTransition(Transition t, double seconds = 1.0, eng::Ease ease = eng::Ease::EaseOut);
  Transition transition() const { return transition_; }
  double transitionDuration() const { return duration_; }

  // Shows a new screen of the id; null (and nothing changes) for an unknown id.
  eng::NodePtr showScreen(const std::string& id);
  // Removes the shown screen (disposing it); nothing is shown afterwards.
  void clearScreen();

  // The id asked for last ("none" before the first), already during its transition.
  const std::string& currentScreenId() const { return currentId_; }
  const eng::NodePtr& activeScreen() const { return active_; }
  bool transitionRunning() const { return running_; }
  // Ends a running transition at once: the new screen in place, the old one disposed.
  void completeTransition();

  // The id shown by the most recently made navigator that still exists ("none" if none);
  // what the driver's `screen` command prints.
  static std::string shownScreenId();
  static std::shared_ptr<Navigator> primary();

  void dispose() override;

 private:
  double slideWidth() const;
  std::map<std::string, Factory> factories_;
  Transition transition_ = Transition::None;
  double duration_ = 1.0;
  eng::Ease ease_ = eng::Ease::EaseOut;
  std::string currentId_ = "none";
  eng::NodePtr active_, leaving_;
  bool running_ = false;
  eng::TweenPtr inTween_, outTween_;
  uint64_t transitionSerial_ = 0;
};

using NavigatorPtr = std::shared_ptr<Navigator>;

}  // namespace ui
