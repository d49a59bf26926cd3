/*
 * Reads a word element into plain fields, lays out its picture, word card and unit cards, and
 * plays a recording for each tapped card. readItems has to run before showFirstItem, which builds
 * everything from the fields it fills. Unit and word sounds go into the inherited titleSound, so
 * one slot holds whichever was started last.
 */
#include "objects/activities/phonics/blend.h"

#include "app/media_finder.h"
#include "objects/common/touch_util.h"
#include "ui/cursor.h"
#include "ui/utf8.h"

namespace quorvel {

Blend::Blend(SlideValue x) : ActivityFrame(std::move(x), rows::Blend) {}

void Blend::readItems() {
  auto w = xml().child("word");
  hasWord_ = bool(w);
  word = attrOf(w, "txt");
  image = attrOf(w, "image");
  sound = attrOf(w, "sound");
  for (auto b : w.children("b")) units.push_back({textOf(b), attrOf(b, "sound")});
}

void Blend::showFirstItem() {
  wordImage = ui::ImageLoader::make();
  wordImage->setName("wordImage");
  wordImage->setBoxHeight(0.45f * H);
  wordImage->setSource(mediaPicturePath(image));
  wordImage->setPosition(0.1f * W, 0.3f * H);
  wordImage->setTouchable(false);
  contentContainer()->addChild(wordImage);

  wordCard = std::make_shared<OpTextNew>("cardBG2", word, W / 4, H / 6);
  wordCard->setName("wordCard");
  wordCard->setPosition(W / 2 - W / 8, H / 2 - H / 12);
  contentContainer()->addChild(wordCard);
  onTap(*wordCard, [this] { onWord(); });
  ui::useHandCursor(*wordCard);

  // The units stand centred in a row gh high under the word card, 50 pixels apart.
  const float gh = H / 7, cy = H / 2 + 1.5f * H / 6;
  // The widths are summed before any card is made, because the centred row's left edge depends on
  // them. With gh at 120, units of one and two characters are 120 and 50 wide; with the gap that
  // makes 220, so the row starts 110 left of the middle.
  float total = 0;
  std::vector<std::pair<float, float>> sizes;
  for (const auto& u : units) {
    float w, h;
    OpTextBlend::sizeFor(ui::decodeUtf8(u.text).size(), gh, w, h);
    sizes.push_back({w, h});
    total += w;
  }
  // Without units, size() - 1 would wrap round to a huge unsigned number.
  if (!units.empty()) total += 50.f * float(units.size() - 1);
  float x = W / 2 - total / 2;
  for (size_t i = 0; i < units.size(); i++) {
    const auto [w, h] = sizes[i];
    auto card = std::make_shared<OpTextBlend>("cardBG3", units[i].text, w, h);
    card->setName("unit" + std::to_string(i + 1));
    card->setPivot(w / 2, h / 2);
    // The pivot is the card's middle, so the position is its centre while x tracks its left edge.
    card->setPosition(x + w / 2, cy);
    x += w + 50;
    contentContainer()->addChild(card);
    onTap(*card, [this, i] { onUnit(i); });
    ui::useHandCursor(*card);
    unitCards.push_back(card);
  }
}

void Blend::onUnit(size_t i) {
  if (isDisposed()) return;
  if (titleSound) titleSound->stop();
  titleSound.reset();
  // The slot is already silenced and emptied here, so tapping a unit without a sound still cuts
  // off what titleSound was playing.
  if (units[i].sound.empty()) return;
  titleSound = playFile(units[i].sound);
  titleSound->whenComplete(shared_from_this(), [this] { sendStopSpeak(); });
}

void Blend::onWord() {
  if (isDisposed() || sound.empty()) return;
  titleSound = eng::SoundSystem::current().play(MediaFinder::getSoundUrl(sound));
}

}  // namespace quorvel
