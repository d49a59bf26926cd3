/*
 * Reads the words of the content file once into a list without repeats and answers letter and text
 * lookups with indexes into that list. Lower-cased copies of words and meanings are kept beside
 * the entries, so a lookup lowers only its own input. The three vectors run in step, one element
 * per entry, and results keep document order.
 */
#include "objects/dictionary/dictionary_words.h"

#include <unordered_set>

#include "app/lesson_content.h"

namespace quorvel {

namespace {
std::string blanksForBreaks(std::string s) {
  // Each pass removes one mark, so the loop ends; "onnntwo" becomes "o two".
  for (size_t at; (at = s.find("nnn")) != std::string::npos;) s.replace(at, 3, " ");
  return s;
}
}  // namespace

std::string DictionaryWords::lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

DictionaryWords::DictionaryWords(const pugi::xml_node& root) {
  std::unordered_set<std::string> seen;
  for (const pugi::xpath_node& x : root.select_nodes(".//voc")) {
    const pugi::xml_node voc = x.node();
    const std::string text = textOf(voc);  // the content file's own trimming
    // Compares the text before the marks are replaced and with its case, so "Cat" and "cat" are
    // two entries.
    if (!seen.insert(text).second) continue;
    entries_.push_back({blanksForBreaks(text), attrOf(voc, "ar"), attrOf(voc, "image"), attrOf(voc, "sound")});
    lowerWords_.push_back(lower(entries_.back().word));
    lowerMeanings_.push_back(lower(entries_.back().ar));
  }
}

std::vector<size_t> DictionaryWords::letterList(char letter) const {
  // An entry with an empty word matches no letter; the test for it also guards the [0] below.
  const char l = lower(std::string(1, letter))[0];
  std::vector<size_t> out;
  for (size_t i = 0; i < entries_.size(); i++)
    if (!lowerWords_[i].empty() && lowerWords_[i][0] == l) out.push_back(i);
  return out;
}

// An empty text is found in every string, so it returns the whole list.
std::vector<size_t> DictionaryWords::searchList(const std::string& text) const {
  const std::string t = lower(text);
  std::vector<size_t> out;
  for (size_t i = 0; i < entries_.size(); i++)
    if (lowerWords_[i].find(t) != std::string::npos || lowerMeanings_[i].find(t) != std::string::npos)
      out.push_back(i);
  return out;
}

}  // namespace quorvel
