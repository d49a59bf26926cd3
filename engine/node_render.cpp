// Drawing of the display tree: what every node does around its own render(), and the leaves
// whose content is a rectangle.
#include "engine/filter.h"
#include "engine/node.h"
#include "engine/renderer.h"

namespace eng {

void Node::draw(Renderer& r, const RenderState& parentState) {
  if (!visible_ || alpha_ <= 0.f) return;
  // A filtered subtree is drawn through a picture of its own: it changes as one.
  const bool asOne = filter_ || drawsAsOne();
  if (!r.beginNode(*this, asOne)) return;
  RenderState s{parentState.matrix * transformationMatrix(), parentState.alpha * alpha_};
  // Normal means "as the parent draws", so a parent's mode carries over to its children.
  bool blend = blend_ != BlendMode::Normal;
  if (blend) r.pushBlend(blend_);
  if (clipRect_) r.pushClip(transformRect(s.matrix, *clipRect_));
  if (filter_)
    filter_->draw(r, *this, s);
  else
    render(r, s);
  if (clipRect_) r.popClip();
  if (blend) r.popBlend();
  r.endNode(*this, asOne);
}

void Quad::render(Renderer& r, const RenderState& state) { r.drawRect(state.matrix, w_, h_, color_, state.alpha); }

void Image::render(Renderer& r, const RenderState& state) {
  if (tex_) r.drawTexture(*tex_, state.matrix, w_, h_, color_, state.alpha);
}

}  // namespace eng
