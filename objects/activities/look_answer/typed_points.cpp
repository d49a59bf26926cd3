/*
 * Drives slides whose points are answered by typing. readItems shuffles the points, showFirstItem
 * has the subclass build its widgets once and show the first point, and showNextItem only moves
 * index on and shows again. Subclasses read the current point through pointText, so index alone
 * decides what is shown and judged.
 */
#include "objects/activities/look_answer/typed_points.h"

#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/touch_util.h"

namespace quorvel {

namespace rows {

FrameRow typedPoints(const char* className) {
  FrameRow r;
  r.className = className;
  r.title.font = "JF Font";
  r.titleTouch.glow = false;
  r.listenAgain.created = false;
  r.score.belowTitleRow = true;
  r.score.y = {0, 0};
  r.check.created = true;
  r.check.height = {0, 0.1f};
  return r;
}

}  // namespace rows

eng::TextFormat textStyle(const char* font, float size, uint32_t color, eng::HAlign align) {
  eng::TextFormat f;
  f.font = font;
  f.size = size;
  f.color = color;
  f.hAlign = align;
  // Compared as a std::string, because == on two char pointers would compare addresses.
  f.italic = std::string(font) == "Sans Font";
  return f;
}

std::shared_ptr<eng::Text> TypedPoints::addHiddenText(const char* name, std::string text, eng::TextFormat f, float x,
                                                      float y, float w, float h) {
  f.wordWrap = true;
  auto t = eng::Text::make(w, h, std::move(text), f);
  t->setName(name);
  t->setPosition(x, y);
  t->setVisible(false);
  contentContainer()->addChild(t);
  return t;
}

TypedPoints::TypedPoints(SlideValue x, const FrameRow& row) : ActivityFrame(std::move(x), row) {}

void TypedPoints::onStageReady() {
  ActivityFrame::onStageReady();
  // Without points there is nothing to answer: no check button that would do nothing.
  if (!hasItems() && check) check->setVisible(false);
}

void TypedPoints::readItems() {
  // The nodes are handles into the slide's XML document, which has to outlive points.
  std::vector<pugi::xml_node> read;
  for (auto p : xml().children("point")) read.push_back(p);
  points = drawShuffle(read);
}

std::string TypedPoints::pointText(const char* child) const {
  // An index past the end gives "" instead of reading outside points.
  return index < points.size() ? childText(points[index], child) : "";
}

void TypedPoints::showFirstItem() {
  // The widgets must exist before showPoint fills them, and the tap handler is attached once for
  // all points.
  buildLayout();
  if (check) onTap(*check, [this] {
      if (!isDisposed()) onCheck();
    });
  showPoint();
}

void TypedPoints::showNextItem() {
  // Nothing checks the range here; callers ask hasNextItem first.
  index++;
  showPoint();
}

void TypedPoints::clearInput() {
  if (!input) return;
  input->setText("");
  input->focus();
}

}  // namespace quorvel
