#pragma once
// The words of a unit for the pool games: every vocabulary word of the current unit (or of
// the units a review unit covers), each text once, cut before its first " - ", at most ten
// characters, in random order. Round i asks for entry i, among the first 25; every entry
// serves as a distractor for the words it differs from.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace quorvel {

class UnitWordPool {
 public:
  struct Entry {
    std::string word, image, sound;
  };
  static constexpr size_t kMaxRounds = 25;
  static constexpr size_t kMaxWordLength = 10;
  static constexpr size_t kOptions = 3;

  UnitWordPool() = default;
  explicit UnitWordPool(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  // The pool of StartPoint's unit from the content file of the asset store, shuffled.
  static UnitWordPool build();
  // The units a unit id stands for: a review unit's group, else the unit alone.
  static std::vector<std::string> unitsOf(const std::string& unitId);
  // The entries of those units in document order, before the shuffle.
  static std::vector<Entry> read(const pugi::xml_node& root, const std::vector<std::string>& units);

  const std::vector<Entry>& entries() const { return entries_; }
  size_t rounds() const { return entries_.size() < kMaxRounds ? entries_.size() : kMaxRounds; }
  const Entry& target(size_t round) const { return entries_[round]; }
  // The round's target and two entries with other words (fewer when the pool has no more),
  // in random order; drawn afresh at every call.
  std::vector<Entry> options(size_t round) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace quorvel
