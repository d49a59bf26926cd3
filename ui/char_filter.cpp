#include "ui/char_filter.h"

#include "ui/utf8.h"

namespace ui {

CharFilter::CharFilter(std::string_view pattern) : pattern_(pattern) {
  std::u32string p = decodeUtf8(pattern);
  bool allow = true;
  size_t i = 0;
  auto next = [&](char32_t& out) {
    if (i >= p.size()) return false;
    if (p[i] == U'\\' && i + 1 < p.size()) i++;
    out = p[i++];
    return true;
  };
  while (i < p.size()) {
    if (p[i] == U'^') {
      allow = !allow;
      i++;
      continue;
    }
    char32_t lo;
    if (!next(lo)) break;
    char32_t hi = lo;
    // "a-z": a range; a "-" at the end of the pattern is the character itself.
    if (i + 1 < p.size() && p[i] == U'-') {
      i++;
      next(hi);
      if (hi < lo) std::swap(lo, hi);
    }
    rules_.push_back({lo, hi, allow});
  }
}

bool CharFilter::allows(char32_t c) const {
  if (rules_.empty()) return true;
  // Starting with an exclusion means: everything else is allowed.
  bool allowed = !rules_.front().allow;
  for (const Rule& r : rules_)
    if (c >= r.lo && c <= r.hi) allowed = r.allow;
  return allowed;
}

}  // namespace ui
