/*
 * Shows a modal box over the stage and reports the button chosen. show puts the alert on the
 * stage, where it is counted in g_open and invalidated; layoutContent builds the nodes on its
 * first run and measures and places them on each run. A triggered button leads to choose, which
 * closes the alert, runs the callback, dispatches "close" and disposes, in that order. counted_
 * records whether this alert still holds its unit of g_open.
 */
#include "ui/alert.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/stage.h"
#include "ui/focus.h"
#include "ui/layout_group.h"
#include "ui/skin.h"

namespace ui {

namespace {
int g_open = 0;
}

Alert::Alert(std::string title, std::string message, std::vector<std::string> buttons, Callback cb,
             AlertOptions opts)
    : titleText_(std::move(title)),
      messageText_(std::move(message)),
      captions_(std::move(buttons)),
      callback_(std::move(cb)),
      opts_(std::move(opts)) {}

std::shared_ptr<Alert> Alert::show(const std::string& title, const std::string& message,
                                   std::vector<std::string> buttons, Callback cb, const AlertOptions& opts) {
  auto a = std::make_shared<Alert>(title, message, std::move(buttons), std::move(cb), opts);
  eng::engine().stage().addChild(a);
  return a;
}

int Alert::openCount() { return g_open; }

void Alert::onAddedToStage() {
  Control::onAddedToStage();
  // An alert added to a stage again while open is neither counted twice nor given a second frame
  // handler.
  if (!counted_ && !closed_) {
    counted_ = true;
    g_open++;
    // Typing must not reach an input behind the veil.
    Focus::clear();
    // Stay above whatever is added to the stage later (other alerts excepted).
    onEnterFrame([this](double) {
      eng::Container* p = parent();
      if (!p || p->numChildren() == 0 || p->children().back().get() == this) return;
      // Move up only when something other than an alert lies above; if alerts also passed each
      // other, two open ones would swap places every frame.
      for (size_t i = size_t(p->childIndex(this)) + 1; i < p->numChildren(); i++)
        if (!dynamic_cast<Alert*>(p->childAt(i).get())) {
          p->setChildIndex(std::static_pointer_cast<Node>(shared_from_this()), p->numChildren() - 1);
          return;
        }
    });
  }
  invalidate();
}

void Alert::onDispose() {
  // After choose the unit is already given back and counted_ is false, so it is not subtracted
  // twice.
  if (counted_) g_open--;
  counted_ = false;
}

void Alert::choose(int index) {
  if (closed_ || index < 0 || index >= int(captions_.size())) return;
  // Set before any outside code runs: a callback or listener that calls choose again returns at
  // the check above.
  closed_ = true;
  // Leaving the parent may drop the last other reference, and members are used until the end of
  // this method.
  auto keep = shared_from_this();
  if (counted_) g_open--;
  counted_ = false;
  removeFromParent(false);
  if (callback_) {
    // Moved to a local, the callback and what it captured are released at the end of this block,
    // before "close" goes out.
    auto cb = std::move(callback_);
    cb(index, captions_[size_t(index)]);
  }
  eng::Event e("close", false, index);
  dispatch(e);
  dispose();
}

void Alert::layoutContent() {
  const eng::Stage* st = stage();
  if (!st) return;
  const float sw = float(st->stageWidth()), sh = float(st->stageHeight());
  const float pad = opts_.padding;

  if (!built_) {
    built_ = true;
    // An empty overlay still gets a node, because the veil has to take the taps and is resized
    // below without a null check.
    veil_ = makeSkin(opts_.overlay.none ? Skin::solid(0, 0) : opts_.overlay, sw, sh, true);
    addChild(veil_);
    box_ = std::make_shared<eng::Container>();
    addChild(box_);
    body_ = makeSkin(opts_.background, 1, 1, true);
    if (body_) box_->addChild(body_);
    header_ = makeSkin(opts_.headerBackground, 1, 1, true);
    if (header_) box_->addChild(header_);
    title_ = Label::make(titleText_, opts_.title);
    message_ = Label::make(messageText_, opts_.message);
    title_->setTouchable(false);
    message_->setTouchable(false);
    box_->addChild(title_);
    box_->addChild(message_);
    for (size_t i = 0; i < captions_.size(); i++) {
      auto b = Button::make(captions_[i]);
      b->setName(captions_[i]);
      if (opts_.buttonCaption) b->setCaptionStyle(*opts_.buttonCaption);
      const int index = int(i);
      // A shared pointer here would make a cycle, alert to button to callback to alert, and keep
      // the alert alive.
      std::weak_ptr<Node> weak = weak_from_this();
      b->onTriggered([weak, index] {
        if (auto self = std::static_pointer_cast<Alert>(weak.lock())) self->choose(index);
      });
      buttons_.push_back(b);
    }
  }

  resizeSkin(*veil_, sw, sh);
  const float bw = opts_.width > 0 ? opts_.width : sw / 2;
  const float inner = std::max(0.f, bw - 2 * pad);
  const float headerH = opts_.headerHeight;
  const bool titleInHeader = headerH > 0;
  const bool hasTitle = !titleText_.empty();

  title_->setBoxWidth(inner);
  title_->setBoxHeight(titleInHeader ? headerH : 0);
  title_->setVisible(titleInHeader ? opts_.showHeader : hasTitle);
  if (header_) header_->setVisible(titleInHeader && opts_.showHeader);

  // Buttons in a centred row.
  const float buttonGap = opts_.buttonGap >= 0 ? opts_.buttonGap : opts_.gap;
  const float gaps = buttonGap * float(buttons_.size() > 1 ? buttons_.size() - 1 : 0);
  // With inner 360, three buttons and a gap of 15, gaps is 30 and each button gets 110.
  const float eachW = opts_.buttonsFillRow && !buttons_.empty()
                          ? std::max(0.f, (inner - gaps) / float(buttons_.size()))
                          : opts_.buttonWidth;
  float rowW = 0;
  for (auto& b : buttons_) {
    b->setBoxSize(eachW, opts_.buttonHeight);
    // Lay the button out now, so that the width read next is current; with eachW 0 it comes from
    // the caption.
    b->validate();
    rowW += b->width();
  }
  rowW += gaps;

  const float titleH = (!titleInHeader && hasTitle) ? title_->textHeight() + opts_.gap : 0;
  message_->setBoxWidth(inner);
  // All of the height but the message. With no header, padding 20, titleH 30, gap 10 and buttons
  // 40 high this is 120: a message of 50 makes the box 170, while a set height of 300 leaves the
  // message 180.
  const float fixed = headerH + pad + titleH + opts_.gap + opts_.buttonHeight + pad;
  float bh = opts_.height;
  if (bh <= 0) {
    message_->setBoxHeight(0);
    bh = fixed + message_->textHeight();
  }
  message_->setBoxHeight(std::max(0.f, bh - fixed));

  if (body_) {
    resizeSkin(*body_, bw, std::max(0.f, bh - headerH));
    body_->setPosition(0, headerH);
  }
  if (header_) {
    resizeSkin(*header_, bw, headerH);
    header_->setPosition(0, 0);
  }
  title_->setPosition(pad, titleInHeader ? 0 : headerH + pad);
  message_->setPosition(pad, headerH + pad + titleH);
  float x = (bw - rowW) / 2;
  const float y = bh - pad - opts_.buttonHeight;
  for (auto& b : buttons_) {
    if (b->parent() != box_.get()) box_->addChild(b);
    b->setPosition(x, y);
    x += b->width() + buttonGap;
  }
  // Rounded down to whole coordinates: a 400 box on an 801 stage sits at 200, not 200.5.
  box_->setPosition(std::floor((sw - bw) / 2), std::floor((sh - bh) / 2));
}

}  // namespace ui
