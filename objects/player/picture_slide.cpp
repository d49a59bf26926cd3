/*
 * Adds one picture loader to the slide, giving it its box and turning off its aspect ratio before
 * the source found from the slide's text.
 */
#include "objects/player/picture_slide.h"

#include "app/media_finder.h"
#include "objects/common/store_image.h"
#include "ui/image_loader.h"

namespace quorvel {

void PictureSlide::onStageReady() {
  const float w = stageW(), h = stageH();
  auto picture = ui::ImageLoader::make();
  picture->setName("slidePicture");
  picture->setKeepAspectRatio(false);
  picture->setBoxSize(0.8f * w, h - h / 6);
  picture->setSource(MediaFinder::getImageUrl(value().text()));
  addChild(picture);
}

}  // namespace quorvel
