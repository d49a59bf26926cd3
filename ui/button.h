#pragma once
// A button: a picture (or a caption on a skin) that acts when a touch begins on it or when
// a touch that began on it ends over it, as its owner chooses. It can grow about its centre
// while a touch or the mouse pointer is on it. Event: "triggered".
#include <functional>
#include <memory>
#include <string>

#include "engine/texture.h"
#include "engine/touch.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ui {

class Button : public Control {
 public:
  Button();
  static std::shared_ptr<Button> make(eng::TexturePtr tex);
  static std::shared_ptr<Button> make(const std::string& caption);
  const char* className() const override { return "Button"; }

  void setTexture(eng::TexturePtr tex);
  void setCaption(const std::string& text);
  const std::string& caption() const { return caption_; }
  void setCaptionStyle(const eng::TextFormat& s);
  void setSkins(const Skin& up, const Skin& down);

  // TouchPhase::Began or TouchPhase::Ended (the default).
  void setTriggerPhase(eng::TouchPhase p) { phase_ = p; }
  eng::TouchPhase triggerPhase() const { return phase_; }
  // Scale while touched or hovered (1: no growth).
  void setGrowScale(float s) { grow_ = s; }
  void setHandCursor(bool on) { hand_ = on; }
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  bool isDown() const { return down_; }

  // Called at each trigger (after the "triggered" listeners).
  void onTriggered(std::function<void()> fn) { callback_ = std::move(fn); }

 protected:
  void layoutContent() override;
  void onDispose() override;

 private:
  void onTouch(eng::Event& e);
  void setGrown(bool g);
  void fire();

  eng::ContainerPtr face_;
  eng::TexturePtr texture_;
  std::string caption_;
  eng::TextFormat captionStyle_;
  Skin up_, down_skin_;
  eng::NodePtr picture_, upNode_, downNode_;
  std::shared_ptr<Label> label_;
  eng::TouchPhase phase_ = eng::TouchPhase::Ended;
  float grow_ = 1;
  bool hand_ = false, enabled_ = true, down_ = false, grown_ = false, handShown_ = false;
  int touchId_ = -1;
  float lastW_ = -1, lastH_ = -1;
  std::function<void()> callback_;
};

using ButtonPtr = std::shared_ptr<Button>;

}  // namespace ui
