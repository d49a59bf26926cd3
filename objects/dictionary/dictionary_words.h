#pragma once
// The words of the picture dictionary: every `voc` of the lesson content file, at any depth, in
// document order, each text once (its first occurrence gives the meaning, picture and sound),
// and the two lists the dictionary shows from them.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace quorvel {

struct DictionaryEntry {
  std::string word;  // as shown and searched: the line-break mark "nnn" reads as a blank
  std::string ar, image, sound;
};

class DictionaryWords {
 public:
  DictionaryWords() = default;
  explicit DictionaryWords(const pugi::xml_node& root);

  const std::vector<DictionaryEntry>& entries() const { return entries_; }
  // The entries whose word begins with the letter (a to z), lower-cased on both sides.
  std::vector<size_t> letterList(char letter) const;
  // The entries whose word or Arabic meaning contains the text, lower-cased; each once.
  std::vector<size_t> searchList(const std::string& text) const;

  // Lower-cases ASCII letters only: every other byte of UTF-8 stays as it is, so a text is
  // never split inside a character and Arabic compares by its bytes.
  static std::string lower(std::string s);

 private:
  std::vector<DictionaryEntry> entries_;
  std::vector<std::string> lowerWords_, lowerMeanings_;
};

}  // namespace quorvel
