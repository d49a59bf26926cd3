/*
 * Finds the visible nodes a selector means and the stage point where a pointer acts on a node.
 * select filters allNodes by visibility and matches before it applies the index, so #2 counts only
 * visible matches.
 */
#include "tools/drive/select.h"

#include <algorithm>

#include "engine/stage.h"

namespace drive {

namespace {
void collect(const eng::NodePtr& n, std::vector<eng::NodePtr>& out) {
  out.push_back(n);
  if (auto c = std::dynamic_pointer_cast<eng::Container>(n))
    for (auto& k : c->children()) collect(k, out);
}
}  // namespace

std::vector<eng::NodePtr> allNodes(eng::Engine& e) {
  std::vector<eng::NodePtr> out;
  collect(e.stagePtr(), out);
  // The overlay node itself is left out; only its subtrees are searched.
  for (auto& k : e.stage().overlay()->children()) collect(k, out);
  return out;
}

bool matches(const eng::Node& n, const Selector& s) {
  switch (s.kind) {
    case Selector::Kind::Name: return n.name() == s.value;
    case Selector::Kind::Text: {
      const std::string* t = n.textContent();
      return t && *t == s.value;
    }
    case Selector::Kind::Texture: {
      auto* img = dynamic_cast<const eng::Image*>(&n);
      return img && img->textureLabel() == s.value;
    }
  }
  return false;
}

std::vector<eng::NodePtr> select(eng::Engine& e, const Selector& s) {
  std::vector<eng::NodePtr> found;
  for (auto& n : allNodes(e))
    if (n->effectivelyVisible() && matches(*n, s)) found.push_back(n);
  if (s.index > 0) {
    if (size_t(s.index) > found.size()) return {};
    return {found[size_t(s.index) - 1]};
  }
  return found;
}

eng::Vec2 centreOf(eng::Engine& e, const eng::Node& n) {
  eng::Rect b = n.bounds(nullptr);
  eng::Rect st{0, 0, float(e.stage().stageWidth()), float(e.stage().stageHeight())};
  eng::Rect c = b.intersection(st);
  // Nothing of the node is on the stage, or it has no area: use its corner, pulled inside. On a
  // stage 800 wide, x = 900 becomes 799.
  if (c.w <= 0 || c.h <= 0) c = eng::Rect{std::clamp(b.x, 0.f, st.w - 1), std::clamp(b.y, 0.f, st.h - 1), 0, 0};
  return {c.x + c.w / 2, c.y + c.h / 2};
}

}  // namespace drive
