#pragma once
// A modal alert: a box centred above everything, with a title, a message and a row of
// buttons. While it is shown a veil over the stage takes every tap. Choosing a button calls
// the callback once with that button, dispatches "close" (data: the button index as int),
// and removes and disposes the alert.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ui {

struct AlertOptions {
  float width = 0;   // 0: half the stage width
  float height = 0;  // 0: as the content needs
  float headerHeight = 0;  // a row for the title at the top (0: the title sits in the body)
  bool showHeader = true;
  Skin background = theme().alertBackground;  // behind the body (below the header)
  Skin headerBackground = Skin::empty();
  Skin overlay = theme().alertOverlay;
  eng::TextFormat title = theme().alertTitle;
  eng::TextFormat message = theme().alertMessage;
  float padding = theme().alertPadding;
  float gap = theme().alertGap;
  float buttonHeight = theme().alertButtonHeight;
  float buttonWidth = 0;  // 0: as the caption needs
  float buttonGap = -1;   // between the buttons (below 0: the gap)
  bool buttonsFillRow = false;  // the buttons share the box's inner width (buttonWidth unused)
  std::optional<eng::TextFormat> buttonCaption;  // the buttons' caption style (none: the theme's)
};

class Alert : public Control {
 public:
  using Callback = std::function<void(int index, const std::string& label)>;

  Alert(std::string title, std::string message, std::vector<std::string> buttons, Callback cb,
        AlertOptions opts);
  const char* className() const override { return "Alert"; }

  // Makes an alert and puts it on top of the current engine's stage.
  static std::shared_ptr<Alert> show(const std::string& title, const std::string& message,
                                     std::vector<std::string> buttons, Callback cb = {},
                                     const AlertOptions& opts = AlertOptions());
  // Alerts shown at the moment.
  static int openCount();

  // As if the button at index were chosen (nothing once closed).
  void choose(int index);
  bool isClosed() const { return closed_; }
  const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
  const std::shared_ptr<Label>& messageLabel() const { return message_; }
  const std::shared_ptr<Label>& titleLabel() const { return title_; }
  // The box (in the alert's space), for placement checks.
  eng::Rect boxRect() const { return box_->bounds(this); }

  void onAddedToStage() override;

 protected:
  void layoutContent() override;
  void onDispose() override;

 private:
  std::string titleText_, messageText_;
  std::vector<std::string> captions_;
  Callback callback_;
  AlertOptions opts_;
  bool closed_ = false, counted_ = false, built_ = false;
  eng::NodePtr veil_;
  eng::ContainerPtr box_;
  eng::NodePtr body_, header_;
  std::shared_ptr<Label> title_, message_;
  std::vector<std::shared_ptr<Button>> buttons_;
};

using AlertPtr = std::shared_ptr<Alert>;

}  // namespace ui
