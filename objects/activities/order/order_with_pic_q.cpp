#include "objects/activities/order/order_with_pic_q.h"

#include "objects/activities/frame/draw_shuffle.h"
#include "ui/image_loader.h"

namespace quorvel {

namespace {
constexpr float kCardRow = 0.15f;  // the card rows' height, of H
}

OrderWithPicQ::OrderWithPicQ(SlideValue x) : ActivityFrame(std::move(x), rows::OrderWithPicQ) {}

void OrderWithPicQ::readItems() {
  std::vector<Point> read;
  for (auto p : xml().children("point")) {
    Point point;
    point.pic = childText(p, "pic");
    point.cue = childText(p, "correct");  // a round without one has no cue
    for (auto img : p.children("img")) point.cards.push_back({textOf(img), attrOf(img, "id"), attrOf(img, "sound")});
    read.push_back(std::move(point));
  }
  points = drawShuffle(read);
  con = contentContainer();
}

std::string OrderWithPicQ::itemSound() const { return index < points.size() ? points[index].cue : ""; }

void OrderWithPicQ::getData(Cue cue) {
  if (listenAgain) listenAgain->setVisible(false);
  if (happy) happy->setVisible(false);
  if (sad) sad->setVisible(false);
  con->removeChildren(true);
  cardSet.reset();

  const float rowH = row().title.rowHeight.of(W, H);
  auto picRow = ui::LayoutGroup::horizontal();
  picRow->setName("picRow");
  picRow->setBoxSize(W, H / 3.5f);
  picRow->setHorizontalAlign(ui::HAlign::Center);
  picRow->setY(titleContainer->y() + 1.1f * rowH);
  auto pic = ui::ImageLoader::make();
  pic->setName("pic");
  pic->setBoxHeight(H / 3.5f);
  if (!points[index].pic.empty()) pic->setSource(mediaPicturePath(points[index].pic));
  picRow->addChild(pic);
  con->addChild(picRow);
  prepareOptions();

  if (cue == Cue::Wait || itemSound().empty()) return;
  listenAgain->setVisible(true);
  if (cue == Cue::Play) playSound();
}

void OrderWithPicQ::prepareOptions() {
  CardSetLayout layout;
  layout.rowTop = H - 2.2f * kCardRow * H;
  layout.gap = 0.01f * W;
  layout.wordHeight = kCardRow * H;
  layout.places = PLACES;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  // A copy: a round built again shuffles its cards anew.
  cardSet = std::make_shared<CardSet>(points[index].cards, layout, [weak](bool right) {
    auto self = std::static_pointer_cast<OrderWithPicQ>(weak.lock());
    if (self && !self->isDisposed()) self->onJudged(right);
  });
  con->addChild(cardSet);
}

void OrderWithPicQ::playSound() {
  listening_ = true;
  ActivityFrame::playSound();
  listening_ = false;
}

void OrderWithPicQ::onJudged(bool right) {
  feedback(right);
  await(right ? Pending::Happy : Pending::Sad, titleSound);
}

void OrderWithPicQ::await(Pending p, const eng::ChannelPtr& ch) {
  pending_ = p;
  awaited_ = ch;
  const unsigned serial = ++awaitSerial_;
  if (!ch || ch->failed()) {
    // A sound that cannot be loaded never ends: the round goes on as if it had.
    delayedCall(0, [this, serial] {
      if (awaitSerial_ == serial) stepAfter(pending_);
    });
    return;
  }
  // The happy and sad sounds end through onFeedBackComplete and onFeedBackComplete2.
  if (p == Pending::Cue)
    ch->whenComplete(shared_from_this(), [this, serial] {
      if (awaitSerial_ == serial) stepAfter(Pending::Cue);
    });
}

void OrderWithPicQ::stepAfter(Pending p) {
  switch (p) {
    case Pending::Happy: playCueAgain(); break;
    case Pending::Cue: onCorrectCompleted(); break;
    case Pending::Sad: rebuild(Cue::Play); break;
    case Pending::None: break;
  }
}

void OrderWithPicQ::onFeedBackComplete() {
  if (pending_ == Pending::Happy) stepAfter(Pending::Happy);
}

void OrderWithPicQ::onFeedBackComplete2() {
  if (pending_ == Pending::Sad) stepAfter(Pending::Sad);
}

void OrderWithPicQ::playCueAgain() {
  const std::string cue = itemSound();
  if (cue.empty()) {
    sendStopSpeak();
    onCorrectCompleted();
    return;
  }
  // Into the slot, like the happy sound before it: leaving the title cuts it too.
  titleSound = playFile(cue);
  cancelReact();
  sendStopSpeak();
  await(Pending::Cue, titleSound);
}

void OrderWithPicQ::onCorrectCompleted() {
  pending_ = Pending::None;
  awaited_.reset();
  awaitSerial_++;
  if (index + 1 < points.size()) {
    index++;
    getData(Cue::Play);
  } else {
    send("right");  // the player may dispose this object here: nothing follows
  }
}

void OrderWithPicQ::rebuild(Cue cue) {
  pending_ = Pending::None;
  awaited_.reset();
  awaitSerial_++;
  getData(cue);
  sendStopSpeak();
}

void OrderWithPicQ::onSoundsStopped() {
  if (pending_ == Pending::None || !awaited_ || !awaited_->stopped()) return;
  if (!listening_) {
    // Leaving the title cut it: the next step comes at once.
    stepAfter(pending_);
    return;
  }
  // Listen-again cut it and plays the cue: after a wrong order the round is built again
  // under it, after a right one the cue now playing leads on when it ends.
  if (pending_ == Pending::Sad) rebuild(Cue::Show);
  else await(Pending::Cue, itemSound().empty() ? nullptr : rSound);
}

}  // namespace quorvel
