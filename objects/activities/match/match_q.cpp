#include "objects/activities/match/match_q.h"

#include "app/media_finder.h"
#include "engine/filter.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/frame/op_text.h"

namespace quorvel {

MatchQ::MatchQ(SlideValue x) : ActivityFrame(std::move(x), rows::MatchQ) {}

void MatchQ::readItems() {
  auto read = [](const pugi::xml_node& row) {
    std::vector<Item> items;
    for (auto img : row.children("img")) items.push_back({textOf(img), attrOf(img, "id"), attrOf(img, "sound")});
    return drawShuffle(items);
  };
  firstItems = read(xml().child("firstRow"));
  secondItems = read(xml().child("secondRow"));
}

void MatchQ::showFirstItem() {
  prepareGroups2();
  readPicture = addReadPicture(0.6f);
}

void MatchQ::prepareGroups2() {
  groups = ui::LayoutGroup::vertical(H / 400);
  groups->setName("groups");
  groups->setBoxSize(W, H);
  // The title row heads the column area.
  titleContainer->removeFromParent();
  groups->addChild(titleContainer);

  const float C = H - H / 6, colW = 0.32f * W;
  auto columns = ui::LayoutGroup::horizontal(0.02f * W);
  columns->setName("columns");
  columns->setBoxSize(W, C);
  columns->setHorizontalAlign(ui::HAlign::Center);
  columns->setPadding(0, 0, 0, 0.001f * W);
  firstGroup = prepareRow(Column::First, colW, C);
  // The middle column has no layout: a matched item keeps the place it is given.
  answerGroup = ui::LayoutGroup::make(ui::Layout::None);
  answerGroup->setName("answer");
  answerGroup->setBoxSize(colW, C);
  secondGroup = prepareRow(Column::Second, colW, C);
  columns->addChild(firstGroup);
  columns->addChild(answerGroup);
  columns->addChild(secondGroup);
  groups->addChild(columns);
  contentContainer()->addChild(groups);
  groups->validate();
}

std::shared_ptr<ui::LayoutGroup> MatchQ::prepareRow(Column c, float colW, float C) {
  const bool first = c == Column::First;
  const auto& items = first ? firstItems : secondItems;
  auto group = ui::LayoutGroup::vertical();
  group->setName(first ? "first" : "second");
  group->setBoxSize(colW, C);
  group->setVerticalAlign(ui::VAlign::Center);
  const float p = C / 400;
  group->setPadding(p, 0, p, 0);
  const float cardDivisor = first ? 44 : (items.size() < 3 ? 46 : 52);
  float heights = 0;
  for (const auto& it : items) {
    std::shared_ptr<eng::Node> node;
    if (isPictureFile(it.text)) {
      auto loader = ui::ImageLoader::make();
      loader->setBoxSize(colW, first ? 0.33f * colW : 0.18f * H);
      loader->setSource(MediaFinder::getImageUrl(it.text));
      node = loader;
    } else {
      node = std::make_shared<OpText>("cardBG3", it.text, colW, 0.18f * H, cardDivisor);
    }
    node->setName(it.id);
    heights += first && isPictureFile(it.text) ? 0.33f * colW : 0.18f * H;
    onOptionTouch(node, [this, c, sound = it.sound](eng::TouchEvent& e, eng::Node& n) { onHover(e, n, c, sound); });
    group->addChild(node);
  }
  // The items spread over the column; five word cards overlap. A single item has no gap to
  // share and sits in the middle.
  const size_t n = items.size();
  group->setGap(n > 1 ? (C - 3 * p - heights) / float(n - 1) : 0.f);
  return group;
}

void MatchQ::onHover(eng::TouchEvent& e, eng::Node& item, Column c, const std::string& sound) {
  // A red pick glow gives way to the white one (or to none) at the item's next touch event.
  unglow(item);
  optionSoundStep(e, item, sound);
  if (const eng::Touch* t = e.getTouch(&item, eng::TouchPhase::Began)) pick(item, c, !t->mouse);
}

void MatchQ::pick(eng::Node& item, Column c, bool finger) {
  item.setFilter(eng::GlowFilter::make(0xFF0000, 20, 1));
  if (!master) {
    master = item.shared_from_this();
    masterColumn_ = c;
    groupOf(c).setTouchable(false);  // the pick stays until a pair is judged
    return;
  }
  if (c == masterColumn_) return;
  servant = item.shared_from_this();
  groupOf(masterColumn_).setTouchable(true);
  judge(c, finger);
}

void MatchQ::judge(Column completedIn, bool finger) {
  const bool right = master->name() == servant->name();
  if (right) {
    rightPair(completedIn);
  } else {
    unglow(*master);
    unglow(*servant);
    master.reset();
    servant.reset();
    firstGroup->setTouchable(true);
    secondGroup->setTouchable(true);
  }
  if (completedIn == Column::First) eng::SoundSystem::current().stopAll();
  else soundPlayed = false;
  // A matched item hears no more touches, so the lift of the finger that matched it would
  // not end the contact: it ends here.
  if (right && finger) soundPlayed = false;
  feedback(right);
  if (!right || isDisposed()) return;
  if (allMatched()) {
    lastHappy_ = titleSound;
    // A happy sound that cannot play never ends: the finished matching leads on at once.
    if (lastHappy_ && lastHappy_->failed()) send("right");
  }
}

void MatchQ::rightPair(Column completedIn) {
  auto left = masterColumn_ == Column::First ? master : servant;
  auto rightItem = masterColumn_ == Column::First ? servant : master;
  left->off(eng::kTouch);
  rightItem->off(eng::kTouch);
  unglow(*left);
  unglow(*rightItem);
  // Into the middle column, level with its partner; the rest of the right column closes up.
  const float x = rightItem->x(), y = left->y();
  secondGroup->removeChild(rightItem);
  rightItem->setPosition(x, y);
  answerGroup->addChild(rightItem);
  master.reset();
  servant.reset();
}

void MatchQ::onSoundsStopped() {
  // The last pair's happy sound was cut short (the pointer left the title): nothing is left
  // to pick, so the matching leads on now rather than never.
  if (cutHandled_ || !allMatched() || !lastHappy_ || !lastHappy_->stopped()) return;
  cutHandled_ = true;
  send("right");
}

}  // namespace quorvel
