#include "tools/drive/demo.h"

#include "engine/engine.h"

namespace drive {

using namespace eng;

namespace {
TexturePtr checker(int size, uint32_t a, uint32_t b, const std::string& name) {
  PixelImage img;
  img.width = img.height = size;
  img.rgba.resize(size_t(size) * size * 4);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      uint32_t c = ((x / 8 + y / 8) % 2) ? a : b;
      uint8_t* p = &img.rgba[(size_t(y) * size + x) * 4];
      p[0] = uint8_t(c >> 16);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c);
      p[3] = 255;
    }
  return Texture::fromImage(img, name);
}
}  // namespace

void buildDemo(Engine& e) {
  Stage& st = e.stage();
  st.setColor(0xF9F2E7);
  auto bg = Quad::make(float(st.stageWidth()), float(st.stageHeight()), 0xF9F2E7);
  bg->setName("background");
  st.addChild(bg);

  auto box = Quad::make(200, 120, 0x40C0CB);
  box->setName("box");
  box->setPosition(100, 100);
  st.addChild(box);
  // A tap turns the box orange and slides it right.
  box->on("touch", [raw = box.get()](Event& ev) {
    auto& te = static_cast<TouchEvent&>(ev);
    if (te.getTouch(raw, TouchPhase::Began)) {
      raw->setColor(0xFF8800);
      raw->tween(1.0, Ease::EaseOut)->moveTo(400, 100);
    }
  });

  if (e.renderer()) {
    auto img = Image::make(checker(64, 0xFF0000, 0xFFFFFF, "checker"));
    img->setName("checker");
    img->setPosition(100, 300);
    st.addChild(img);
    std::vector<TexturePtr> frames;
    uint32_t colours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    for (int i = 0; i < 4; i++) frames.push_back(checker(32, colours[i], 0x000000, "frame" + std::to_string(i)));
    auto clip = Clip::make(frames, 4);
    clip->setName("clip");
    clip->setPosition(300, 300);
    st.addChild(clip);
  }
}

}  // namespace drive
