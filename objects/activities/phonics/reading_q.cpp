#include "objects/activities/phonics/reading_q.h"

#include <algorithm>

#include "engine/stage.h"
#include "objects/activities/frame/activity_frame.h"

namespace quorvel {

ReadingQ::ReadingQ(SlideValue x) : SlideObject(std::move(x)) {}

std::shared_ptr<ui::ImageLoader> ReadingQ::picture(const std::string& file, float boxW, float boxH, float top) {
  auto p = ui::ImageLoader::make();
  p->setBoxSize(boxW, boxH);
  p->setAlign(ui::HAlign::Center, ui::VAlign::Top);
  p->setSource(mediaPicturePath(file));
  // Grows about its middle, once its height is known (a box without a height follows the
  // picture's aspect).
  p->setPivot(boxW / 2, boxH / 2);
  p->setPosition(boxW / 2, top + boxH / 2);
  eng::Node* raw = p.get();
  p->on("complete", [raw, boxW, top](eng::Event&) {
    auto* l = static_cast<ui::ImageLoader*>(raw);
    l->validate();
    const float h = l->boxHeight() > 0 ? l->boxHeight() : l->height() / std::max(0.001f, l->scaleY());
    l->setPivot(boxW / 2, h / 2);
    l->setY(top + h / 2);
  });
  addChild(p);
  return p;
}

void ReadingQ::onStageReady() {
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  bg = eng::Quad::make(W, H, 0xFFFFFF);
  bg->setName("bg");
  addChild(bg);

  const auto x = xml();
  for (auto l : x.children("letter")) letters.insert(letters.begin(), {textOf(l), attrOf(l, "id"), attrOf(l, "sound")});

  mainImage = picture(attrOf(x, "image"), W, H / 5, H / 40);
  mainImage->setName("mainImage");
  mainImage->setTouchable(false);

  const float wordTop = H / 40 + H / 5 + H / 40, wordH = H / 6;
  wordImage = picture(textOf(x.child("word")), W, wordH, wordTop);
  wordImage->setName("word");

  const size_t n = letters.size();
  const float lw = W / float(n + 3), rowTop = wordTop + 1.3f * wordH;
  const float margin = (W - float(n) * lw) / 2;
  for (size_t i = 0; i < n; i++) {
    auto p = picture(letters[i].picture, lw, 0, rowTop);
    p->setX(margin + float(i) * lw + lw / 2);
    p->setName(letters[i].id);
    letterImages.push_back(p);
  }

  for (auto& p : letterImages) p->on(eng::kTouch, [this, raw = p.get()](eng::Event& e) {
      onTouch(static_cast<eng::TouchEvent&>(e), *raw);
    });
  wordImage->on(eng::kTouch, [this, raw = wordImage.get()](eng::Event& e) {
    onTouch(static_cast<eng::TouchEvent&>(e), *raw);
  });

  objectives = ObjectivesPopup::forSlide(x);
  if (objectives) addChild(objectives);
}

std::string ReadingQ::soundOf(const eng::Node& p) const {
  if (&p == wordImage.get()) return attrOf(xml().child("word"), "sound");
  // Two letters with one id sound as the earlier one in the document (the later in the list).
  for (auto it = letters.rbegin(); it != letters.rend(); ++it)
    if (it->id == p.name()) return it->sound;
  return "";
}

void ReadingQ::release(eng::Node& p, bool lifted) {
  // A lifted finger ends the contact but lets its sound finish, until the next one starts.
  if (lifted) lingering_ = channel;
  else if (channel) channel->stop();
  channel.reset();
  p.setScale(1);
}

void ReadingQ::onTouch(eng::TouchEvent& e, eng::Node& p) {
  if (isDisposed()) return;
  const eng::Touch* t = e.getTouch(&p);
  // A lifted finger brings no later "nothing touches it" event: its end is the leave.
  if (!t || (!t->mouse && t->phase == eng::TouchPhase::Ended)) {
    release(p, t != nullptr);
    return;
  }
  p.setScale(1.2f);
  if (channel) return;  // one sound per contact; another picture only grows meanwhile
  const std::string s = soundOf(p);
  if (s.empty()) return;
  if (lingering_) lingering_->stop();
  lingering_.reset();
  channel = eng::SoundSystem::current().play(mediaSoundPath(s));
}

}  // namespace quorvel
