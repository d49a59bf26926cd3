/*
 * Runs the dictionary as a chain of timed steps, each started by the end of the one before and
 * stopped by left_ once the user leaves. Letter taps and search edits both end in showList, which
 * replaces shown_, the entry indices behind the visible rows. A row tap goes back through shown_
 * to its entry, whose picture, meaning and sound are then presented.
 */
#include "screens/dictionary_screen.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/clock.h"
#include "engine/text.h"
#include "objects/activities/vocab/tv.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "objects/dictionary/dictionary_letter.h"
#include "objects/menus/menu_widgets.h"
#include "ui/layout_group.h"
#include "ui/list.h"
#include "ui/text_input.h"

namespace quorvel {

namespace {

// The letter rows' colours: A-E, F-J, K-O, P-T, U-Y; Z as the last row.
constexpr uint32_t kRowColours[] = {0xCBFFC8, 0xE8B93C, 0xFF4F51, 0x463CE8, 0x42FFB3, 0x42FFB3};

// A missing asset store or texture gives an empty skin, so a panel can still be built without its
// background.
ui::Skin storeSkin(const char* texture) {
  eng::TexturePtr t = StartPoint::assets ? StartPoint::assets->getTexture(texture) : nullptr;
  return t ? ui::Skin::image(t) : ui::Skin::empty();
}

eng::TextFormat jfFormat(float size, uint32_t colour, eng::HAlign align) {
  eng::TextFormat f;
  f.font = StartPoint::JF_FONT;
  f.size = size;
  f.color = colour;
  f.hAlign = align;
  return f;
}

}  // namespace

void DictionaryScreen::onAddedToStage() {
  if (built_) return;
  built_ = true;
  w_ = stageW();
  h_ = stageH();
  auto bg = namedStoreImage("dictionaryBG");
  bg->setWidth(w_);
  bg->setHeight(h_);
  addChild(bg);
  // Without the document words_ keeps its default state and the panels are still built.
  if (auto doc = StartPoint::assets ? StartPoint::assets->getXml("quorvel1") : nullptr)
    words_ = DictionaryWords(doc->document_element());
  delayedCall(1.0, [this] {
    if (left_) return;
    buildLetterPanel();
    buildCornerButtons();
  });
}

void DictionaryScreen::buildLetterPanel() {
  const float panelW = w_ / 3.7f;
  letters_ = ui::LayoutGroup::flow(panelW / 42, panelW / 42);
  letters_->setName("letters");
  letters_->setBoxSize(panelW, 0.75f * h_);
  letters_->setPadding(panelW / 42);
  letters_->setHorizontalAlign(eng::HAlign::Center);
  letters_->setBackground(storeSkin("lettersBG"));
  for (int i = 0; i < 26; i++) {
    const char upper = char('A' + i), lower = char('a' + i);
    auto letter = std::make_shared<DictionaryLetter>(std::string(1, upper), kRowColours[i / 5]);
    letter->setName(std::string(1, lower));
    letters_->addChild(letter);
    // For a letter drawn 100 units wide this is a sixth of the panel. Five of them take 35/42 of
    // the width, four gaps and two paddings another 6/42, so five fit in a row and a sixth does
    // not. The colour index i / 5 relies on that.
    letter->setScale(panelW / 6 / 100);
    onTap(*letter, [this, lower] { onLetter(lower); });
  }
  // Letters stay untouchable until the word panel has faded in, since a tap needs the list to
  // fill.
  letters_->setTouchable(false);
  letters_->setPosition(-100, 0.125f * h_);
  addChild(letters_);
  letters_->validate();
  // The word panel is placed from the letters' x, so it is built only once the slide has ended.
  letters_->tween(1.0, eng::Ease::Linear)->to(eng::Tween::Prop::X, w_ / 50).onComplete([this] {
    if (!left_) buildWordPanel();
  });
}

void DictionaryScreen::buildCornerButtons() {
  const float side = h_ / 14;
  auto exit = namedStoreImage("exitButton");
  exit->setWidth(side);
  exit->setHeight(side);
  exit->setPosition(w_ - 1.5f * side, h_ / 200);
  addChild(exit);
  auto home = namedStoreImage("homeButton");
  home->setWidth(side);
  home->setHeight(side);
  home->setPosition(exit->x() - 1.3f * side, h_ / 200);
  addChild(home);
  onTap(*exit, [this] { leave(false); });
  onTap(*home, [this] { leave(true); });
}

void DictionaryScreen::buildWordPanel() {
  const float panelW = w_ / 3.7f, boxW = w_ / 2.3f, boxH = 0.75f * h_, gap = h_ / 40;
  wordPanel_ = ui::LayoutGroup::vertical(gap);
  wordPanel_->setName("wordPanel");
  wordPanel_->setBoxSize(boxW, boxH);
  wordPanel_->setHorizontalAlign(eng::HAlign::Center);
  wordPanel_->setVerticalAlign(eng::VAlign::Center);
  wordPanel_->setPosition(letters_->x() + 1.05f * panelW, letters_->y());
  wordPanel_->setAlpha(0);
  wordPanel_->setTouchable(false);

  search_ = ui::TextInput::make();
  search_->setName("search");
  search_->setBoxWidth(boxW / 1.05f);
  // White text needs a dark field under it to be read.
  search_->setBackground(ui::Skin::solid(0x282828, 0.45f));
  search_->setTextStyle(jfFormat(w_ / 28, 0xFFFFFF, eng::HAlign::Left));
  search_->setPromptStyle(jfFormat(w_ / 28, 0xFFFFFF, eng::HAlign::Left));
  search_->setPrompt("search");
  search_->on("change", [this](eng::Event&) { onSearch(); });
  wordPanel_->addChild(search_);
  // Validated now because the list's height below is what the search box leaves: with boxH 600,
  // gap 15 and a box 50 high, the list gets 535.
  search_->validate();

  ui::RowStyle style;
  style.height = boxW / 8;
  style.normal = storeSkin("listBGselect");
  style.selected = storeSkin("listBG");
  style.main = jfFormat(w_ / 30, 0xFFFFFF, eng::HAlign::Center);
  style.main.wordWrap = true;
  style.centreEachLabel = true;
  list_ = ui::List::make();
  list_->setName("wordList");
  list_->setBackground(storeSkin("wordsListBG"));
  list_->setPadding(boxW / 40);
  list_->setRowStyle(style);
  list_->setBoxSize(boxW, boxH - search_->height() - gap);
  list_->on("triggered", [this](eng::Event& e) { onWord(ui::List::eventIndex(e)); });
  wordPanel_->addChild(list_);
  addChild(wordPanel_);
  wordPanel_->validate();

  // The letter's list is kept apart from shown_ so that emptying the search box can bring it back.
  letterList_ = words_.letterList('a');
  showList(letterList_);
  delayedCall(1.0, [this] {
    if (!left_) showPanels();
  });
}

void DictionaryScreen::showPanels() {
  // The words take taps as the fade begins, the letters only when it ends.
  wordPanel_->setTouchable(true);
  wordPanel_->tween(0.5, eng::Ease::Linear)->to(eng::Tween::Prop::Alpha, 1).onComplete([this] {
    if (!left_) letters_->setTouchable(true);
  });
  tv_ = std::make_shared<TV>();
  tv_->setName("tv");
  addChild(tv_);
  // Scales the frame to a fifth of the stage width: 400 wide on a 1000 wide stage gives 0.5. The
  // check avoids dividing by zero. The meaning takes its width and x from the frame, so it is made
  // after this.
  if (tv_->width() > 0) tv_->setScale(w_ / 5 / tv_->width());
  tv_->setPosition(wordPanel_->x() + 1.05f * wordPanel_->width(), h_ / 8);
  tv_->setAlpha(0);
  tv_->tween(0.5, eng::Ease::Linear)->to(eng::Tween::Prop::Alpha, 1);
  auto f = jfFormat(std::ceil(h_ / 18), 0x282828, eng::HAlign::Center);
  f.wordWrap = true;
  meaning_ = eng::Text::make(tv_->width(), h_ / 2.2f, "", f);
  meaning_->setName("meaning");
  meaning_->setPosition(tv_->x(), h_ / 2);
  addChild(meaning_);
}

void DictionaryScreen::showList(std::vector<size_t> entries) {
  // Rows and shown_ must change together, because a row number is only a position in shown_. With
  // shown_ holding 4 and 9, row 1 is entry 9.
  shown_ = std::move(entries);
  std::vector<ui::ListItem> items;
  items.reserve(shown_.size());
  for (size_t i = 0; i < shown_.size(); i++) items.push_back({words_.entries()[shown_[i]].word, "", int(i)});
  list_->setItems(std::move(items));  // no row selected
}

void DictionaryScreen::onLetter(char letter) {
  if (left_ || !list_) return;
  letterList_ = words_.letterList(letter);
  showList(letterList_);
}

void DictionaryScreen::onSearch() {
  if (left_ || !list_) return;
  const std::string& text = search_->text();
  showList(text.empty() ? letterList_ : words_.searchList(text));
}

void DictionaryScreen::onWord(int row) {
  // Negative rows are refused before the cast to size_t, which would turn them into huge indices.
  if (left_ || row < 0 || size_t(row) >= shown_.size()) return;
  const DictionaryEntry& e = words_.entries()[shown_[size_t(row)]];
  list_->setSelectedIndex(row);
  // The frame and the meaning are made later than the list, hence the null checks.
  if (tv_) tv_->show(e.image);
  if (meaning_) meaning_->setText(e.ar);
  // The previous word is silenced first, even when the new entry has no sound of its own.
  if (wordSound_) wordSound_->stop();
  wordSound_.reset();
  if (eng::SoundSystem::exists() && !e.sound.empty()) wordSound_ = eng::sound().play("media/sounds/" + e.sound);
}

void DictionaryScreen::leave(bool home) {
  if (left_) return;
  // Set before anything else, so a second tap does nothing and pending delayed calls and tween
  // ends build no more.
  left_ = true;
  if (eng::SoundSystem::exists()) eng::SoundSystem::current().stopAll();
  wordSound_.reset();
  if (!home) {
    quitCourse();
    return;
  }
  // Every sound stopped, the music with it: the home screen starts it again by its own rule.
  StartPoint::isSoundPlaying = false;
  openScreen(StartPoint::HOME_SCREEN, false);
}

void DictionaryScreen::onDispose() {
  // Covers a screen disposed without a corner button; after leave the handle is already empty.
  if (wordSound_) wordSound_->stop();
  wordSound_.reset();
}

}  // namespace quorvel
