/*
 * Gathers vocabulary from the lesson XML and deals it out as rounds. build() resolves the unit id
 * to a list of units, reads their entries and shuffles them once; that order fixes the target of
 * each round, while options() draws other words around it. Without a document the pool is empty
 * and has no rounds.
 */
#include "objects/games/frame/unit_word_pool.h"

#include <unordered_set>

#include "app/lesson_content.h"
#include "app/start_point.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "ui/utf8.h"

namespace quorvel {

std::vector<std::string> UnitWordPool::unitsOf(const std::string& unitId) {
  if (unitId == "review3") return StartPoint::REV1UNITS;
  if (unitId == "review4") return StartPoint::REV2UNITS;
  return {unitId};
}

std::vector<UnitWordPool::Entry> UnitWordPool::read(const pugi::xml_node& root, const std::vector<std::string>& units) {
  std::vector<Entry> out;
  std::unordered_set<std::string> met;  // whole texts, across the units
  for (const auto& id : units) {
    auto unit = root.find_child([&](const pugi::xml_node& n) {
      return std::string(n.name()) == "unit" && attrOf(n, "id") == id;
    });
    if (!unit) continue;
    // Every vocabulary slide at any depth, in document order.
    for (pugi::xml_node n = unit.first_child(); n && n != unit; ) {
      if (std::string(n.name()) == "ch" && attrOf(n, "type") == "vocab")
        for (auto voc : n.children("voc")) {
          const std::string text = textOf(voc);
          // Duplicates are judged on the whole text, so "cat - a pet" and "cat - an animal" both
          // stay, each as "cat". That is why options() compares words and not entries.
          if (!met.insert(text).second) continue;
          // Without a " - " the search gives npos, and the whole text is the word.
          std::string word = text.substr(0, text.find(" - "));
          if (ui::utf8Length(word) <= kMaxWordLength) out.push_back({word, attrOf(voc, "image"), attrOf(voc, "sound")});
        }
      // Walks depth first without recursion: down to a child if there is one, else up until a node
      // has a next sibling. Climbing back to the unit ends the loop.
      if (n.first_child()) {
        n = n.first_child();
        continue;
      }
      while (n != unit && !n.next_sibling()) n = n.parent();
      if (n != unit) n = n.next_sibling();
    }
  }
  return out;
}

UnitWordPool UnitWordPool::build() {
  auto doc = StartPoint::assets ? StartPoint::assets->getXml("quorvel1") : nullptr;
  if (!doc) return {};
  auto entries = read(doc->document_element(), unitsOf(StartPoint::unitID));
  return UnitWordPool(drawShuffle(entries));
}

std::vector<UnitWordPool::Entry> UnitWordPool::options(size_t round) const {
  if (round >= entries_.size()) return {};
  const Entry& t = entries_[round];
  std::vector<Entry> candidates;
  for (const auto& e : entries_)
    if (e.word != t.word) candidates.push_back(e);
  std::vector<Entry> opts{t};
  for (auto& d : drawShuffle(candidates, kOptions - 1)) opts.push_back(std::move(d));
  return drawShuffle(opts);
}

}  // namespace quorvel
