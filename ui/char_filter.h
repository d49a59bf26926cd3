#pragma once
// Which characters a text input accepts: a pattern of characters and ranges ("a-z A-Z" is the
// letters and the space, "0-9" the digits). A "^" turns the characters after it into
// exclusions ("^0-9": anything but digits); "\" takes the next character literally ("\-").
// An empty pattern accepts everything.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class CharFilter {
 public:
  CharFilter() = default;
  explicit CharFilter(std::string_view pattern);
  bool allows(char32_t c) const;
  bool restricts() const { return !rules_.empty(); }
  const std::string& pattern() const { return pattern_; }

 private:
  struct Rule {
    char32_t lo, hi;
    bool allow;
  };
  std::string pattern_;
  std::vector<Rule> rules_;
};

}  // namespace ui
