/*
 * Builds a scrolling list of a slide's words and answers a tap on a row by changing the picture,
 * if there is a TV, and playing the word. The kind chosen at construction decides all the
 * measures, skins and fonts, and whether a TV is made at all. Rows and words_ share one order, so
 * the index from the list's event leads straight to the word. A single channel holds the current
 * word sound and is stopped before another starts and on disposal.
 */
#include "objects/activities/vocab/show_vocab.h"

#include "app/start_point.h"
#include "objects/player/player_widgets.h"
#include "objects/activities/vocab/tv.h"
#include "ui/list.h"

namespace quorvel {

namespace {

// A row skin from a texture of the store; a missing texture draws nothing rather than a
// plain box.
ui::Skin rowSkin(const char* texture) {
  // The store pointer itself may be null, which counts as a missing texture.
  eng::TexturePtr t = StartPoint::assets ? StartPoint::assets->getTexture(texture) : nullptr;
  return t ? ui::Skin::image(t) : ui::Skin::empty();
}

eng::TextFormat lineFormat(const char* font, float size, bool wrap) {
  eng::TextFormat f;
  f.font = font;
  f.size = size;
  f.color = 0xFFFFFF;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = wrap;
  return f;
}

}  // namespace

std::vector<VocabWord> readVocabWords(const pugi::xml_node& slide) {
  std::vector<VocabWord> out;
  for (pugi::xml_node voc : slide.children("voc"))
    out.push_back({textOf(voc), attrOf(voc, "ar"), attrOf(voc, "sound"), attrOf(voc, "image")});
  return out;
}

std::string VocabSlide::wordLine(const std::string& en) const {
  if (kind_ != Kind::PhrasesOnly) return en;
  std::string s = en;
  // Only the first mark is replaced and blanks around it stay: "good nnnday" becomes "good ", a
  // line break, then "day". Text without the mark passes unchanged.
  if (size_t at = s.find("nnn"); at != std::string::npos) s.replace(at, 3, "\n");
  return s;
}

void VocabSlide::onStageReady() {
  const float W = stageW(), H = stageH();
  const bool pictures = kind_ == Kind::WithPicture;
  words_ = readVocabWords(xml());

  // The base gives the slide the stage's size, so that the player's sizing scales all of it.
  auto base = eng::Quad::make(W, H);
  base->setVisible(false);
  base->setTouchable(false);
  addChild(base);

  if (pictures) {
    tv_ = std::make_shared<TV>();
    tv_->setName("tv");
    addChild(tv_);
    // The TV gets its frame only once it is added to the stage, so addChild() must come before its
    // width is read; an unbuilt TV would have no width to divide by. The frame is W / 3 wide, so
    // bringing it to W / 2.5 means a scale of about 1.2.
    tv_->setScale((W / 2.5f) / tv_->width());
    tv_->setPosition(W - 1.1f * tv_->width(), H / 3);
  }

  const float listW = pictures ? W / 2 : 0.8f * W;
  // For W = 1000 the picture list is 500 wide with rows of 100, and the phrase list 800 wide with
  // rows of 224, which leaves room for a broken line.
  const float rowH = (pictures ? 0.2f : 0.28f) * listW;
  ui::RowStyle style;
  style.height = rowH;
  style.normal = rowSkin(pictures ? "listBGselect" : "listBGselect2");
  style.selected = rowSkin(pictures ? "listBG" : "listBG2");
  style.main = lineFormat(StartPoint::COMIC_SANS_FONT, W / 35, false);
  style.mainWidth = listW;
  style.gap = pictures ? W / 120 : W / 80;
  style.centreEachLabel = true;
  // The offsets part the two texts of a row: with rowH = 100 the English moves up by 17 and the
  // Arabic down by 19.
  style.mainOffset = {0, -0.17f * rowH};
  if (pictures) {
    style.accessory = lineFormat(StartPoint::COMIC_SANS_FONT, W / 40, false);
    style.accessoryWidth = listW;
    style.accessoryOffset = {0.04f * listW, 0.19f * rowH};
  } else {
    style.accessory = lineFormat(StartPoint::URW_FONT, W / 35, true);
    style.accessoryWidth = listW - 0.08f * listW;
    style.accessoryOffset = {0, 0.19f * rowH};
  }

  list_ = ui::List::make();
  list_->setName("vocabList");
  list_->setBackground(ui::Skin::empty());
  list_->setRowStyle(style);
  // The phrase list is 0.8 W wide, so a left inset of 0.1 W centres it; the picture list keeps to
  // the left to leave room for the TV.
  list_->setPosition(pictures ? W / 50 : 0.1f * W, 0);
  list_->setBoxSize(listW, H);
  std::vector<ui::ListItem> items;
  items.reserve(words_.size());
  // Each item carries its index in words_ as its number; a filtered or reordered list would have
  // to keep that link for onRow().
  for (size_t i = 0; i < words_.size(); i++) items.push_back({wordLine(words_[i].en), words_[i].ar, int(i)});
  list_->setItems(std::move(items));
  list_->on("triggered", [this](eng::Event& e) { onRow(ui::List::eventIndex(e)); });
  addChild(list_);
}

void VocabSlide::onRow(int index) {
  // Guards the array access: an index outside words_, such as a negative one, does nothing.
  if (isDisposed() || index < 0 || index >= int(words_.size())) return;
  const VocabWord& w = words_[size_t(index)];
  if (tv_) tv_->show(w.image);
  // One word at a time: the word playing stops before the next starts.
  if (channel_) channel_->stop();
  channel_.reset();
  // By now the picture has changed and the earlier word is silent, so a word without a sound still
  // takes effect. Without a sound system the tap ends here too.
  if (w.sound.empty() || !eng::SoundSystem::exists()) return;
  channel_ = eng::sound().play("media/sounds/" + w.sound);
}

// Stops the word still playing, so that it does not sound on after the slide has gone.
void VocabSlide::onDispose() {
  if (channel_) channel_->stop();
  channel_.reset();
}

}  // namespace quorvel
