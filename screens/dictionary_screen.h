#pragma once
// The picture dictionary: a panel of the letters A to Z, the list of the words that begin with
// the chosen letter, a search box over every word, and the picture frame showing the chosen
// word's picture with its Arabic meaning while its sound plays. It arrives in steps: the
// letters and corner buttons after 1 s, the word panel at 2 s, all of it taking taps from 3 s.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sound.h"
#include "objects/dictionary/dictionary_words.h"

namespace eng {
class Text;
}
namespace ui {
class LayoutGroup;
class List;
class TextInput;
}  // namespace ui

namespace quorvel {

class TV;

class DictionaryScreen : public eng::Container {
 public:
  const char* className() const override { return "DictionaryScreen"; }
  void onAddedToStage() override;

  // For tests and the driver.
  const DictionaryWords& words() const { return words_; }
  const std::vector<size_t>& shown() const { return shown_; }
  const std::shared_ptr<ui::List>& list() const { return list_; }
  const std::shared_ptr<ui::TextInput>& search() const { return search_; }

 protected:
  void onDispose() override;

 private:
  void buildLetterPanel();
  void buildCornerButtons();
  void buildWordPanel();
  void showPanels();
  void showList(std::vector<size_t> entries);
  void onLetter(char letter);
  void onSearch();
  void onWord(int row);
  void leave(bool home);

  float w_ = 0, h_ = 0;
  bool built_ = false, left_ = false;
  DictionaryWords words_;
  std::vector<size_t> letterList_, shown_;
  std::shared_ptr<ui::LayoutGroup> letters_, wordPanel_;
  std::shared_ptr<ui::TextInput> search_;
  std::shared_ptr<ui::List> list_;
  std::shared_ptr<TV> tv_;
  std::shared_ptr<eng::Text> meaning_;
  eng::ChannelPtr wordSound_;
};

}  // namespace quorvel
