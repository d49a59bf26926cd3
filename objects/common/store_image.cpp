/*
 * Makes images from the asset store's textures by name and gives the layout code its sizes. A
 * texture that can't be found still yields an image node, so callers can name, place and add it
 * without a null check.
 */
#include "objects/common/store_image.h"

#include "app/start_point.h"
#include "engine/engine.h"

namespace quorvel {

std::shared_ptr<eng::Image> storeImage(const std::string& textureName) {
  eng::TexturePtr t = StartPoint::assets ? StartPoint::assets->getTexture(textureName) : nullptr;
  auto img = eng::Image::make(t);
  // The label keeps the lost name readable, for example "missing:tv".
  if (!t) img->setSourceLabel(textureName.empty() ? "" : "missing:" + textureName);
  return img;
}

std::shared_ptr<eng::Image> namedStoreImage(const std::string& textureName) {
  auto img = storeImage(textureName);
  img->setName(textureName);
  return img;
}

void setWidthKeepingAspect(eng::Node& n, float w) {
  if (n.width() <= 0) return;
  n.setWidth(w);
  // setWidth() has just set scaleX, and copying it keeps the proportions: a 200 x 100 picture set
  // to width 50 gets scale 0.25 and height 25.
  n.setScaleY(n.scaleX());
}

float stageW() { return float(eng::engine().stage().stageWidth()); }
float stageH() { return float(eng::engine().stage().stageHeight()); }

}  // namespace quorvel
