#pragma once
// The vocabulary lists: a lesson's words as a scrolling list, the English word over its Arabic
// meaning. A tap on a row selects it and plays the word; ShowVocab also shows the word's
// picture in a TV beside the list. Nothing is judged and no event is sent.
//
// ShowVocab ("vocab") and ShowVocab2 ("vocab2", longer phrases in taller rows without
// pictures, the first "nnn" of a phrase breaking its line) share everything but their look.
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "objects/player/slide_object.h"

namespace ui {
class List;
}

namespace quorvel {

class TV;

struct VocabWord {
  std::string en, ar, sound, image;
};

// The words of a vocabulary slide: its <voc> children in document order.
std::vector<VocabWord> readVocabWords(const pugi::xml_node& slide);

class VocabSlide : public SlideObject {
 public:
  const std::vector<VocabWord>& words() const { return words_; }
  const std::shared_ptr<ui::List>& list() const { return list_; }
  // Null for the list without pictures.
  const std::shared_ptr<TV>& tv() const { return tv_; }
  // The channel of the last word sound (null before the first tap).
  const eng::ChannelPtr& channel() const { return channel_; }

  // What a row shows on its first line.
  std::string wordLine(const std::string& en) const;

 protected:
  enum class Kind { WithPicture, PhrasesOnly };
  VocabSlide(SlideValue value, Kind kind) : SlideObject(std::move(value)), kind_(kind) {}
  void onStageReady() override;
  void onDispose() override;

 private:
  void onRow(int index);

  Kind kind_;
  std::vector<VocabWord> words_;
  std::shared_ptr<ui::List> list_;
  std::shared_ptr<TV> tv_;
  eng::ChannelPtr channel_;
};

class ShowVocab : public VocabSlide {
 public:
  explicit ShowVocab(SlideValue value) : VocabSlide(std::move(value), Kind::WithPicture) {}
  const char* className() const override { return "ShowVocab"; }
};

class ShowVocab2 : public VocabSlide {
 public:
  explicit ShowVocab2(SlideValue value) : VocabSlide(std::move(value), Kind::PhrasesOnly) {}
  const char* className() const override { return "ShowVocab2"; }
};

}  // namespace quorvel
