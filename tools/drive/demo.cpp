/*
 * Builds a small scene of named nodes that a script can tap, find and photograph, with one sound
 * system held beside it. buildDemo fills the stage from back to front: a background, a box that
 * reacts to touch, pictures if there is a renderer, then a column of texts. The touch handler and
 * the sound log hook both reach the sound system through a file-level pointer, so they may run
 * only between buildDemo and endDemo.
 */
#include "tools/drive/demo.h"

#include "app/embedded_fonts.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/filter.h"
#include "engine/particles.h"
#include "engine/sound.h"
#include "engine/text.h"

namespace drive {

using namespace eng;

namespace {
TexturePtr checker(int size, uint32_t a, uint32_t b, const std::string& name) {
  PixelImage img;
  img.width = img.height = size;
  img.rgba.resize(size_t(size) * size * 4);
  for (int y = 0; y < size; y++)
    for (int x = 0; x < size; x++) {
      // Cells are 8 pixels wide and odd ones take `a`: pixel (0, 0) gets `b`, while (8, 0) gives 1
      // + 0 = 1 and gets `a`.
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

namespace {
std::unique_ptr<SoundSystem> g_sound;
}

// Does nothing when no demo was built or it has already ended.
void endDemo() {
  if (g_sound) g_sound->stopAll();
  g_sound.reset();
}

void buildDemo(Engine& e, const std::string& appDir) {
  g_sound = std::make_unique<SoundSystem>(true, appDir);
  e.hooks().takeSoundLog = [] { return g_sound->takeLog(); };
  quorvel::registerEmbeddedFonts();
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
    // `raw` is a plain pointer because the box keeps this handler; a shared one would make the box
    // own itself.
    auto& te = static_cast<TouchEvent&>(ev);
    if (te.getTouch(raw, TouchPhase::Began)) {
      raw->setColor(0xFF8800);
      raw->setFilter(GlowFilter::make(0xFFFFFF, 20, 1));
      raw->tween(1.0, Ease::EaseOut)->moveTo(400, 100);
      g_sound->play("media/sounds/happySound.mp3");
    }
  });

  // Without a renderer these nodes do not exist, so a selector naming one matches nothing.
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

    // A drawing canvas: two dots, one partly rubbed out.
    auto canvas = Canvas::make(160, 100);
    canvas->setName("canvas");
    canvas->setPosition(420, 280);
    canvas->drawCircle(50, 50, 40, 0x2E86DE);
    canvas->drawCircle(110, 50, 40, 0xE84393);
    // Erasing comes after both dots: they overlap from x = 70 to 90, and the hole spans 65 to 95,
    // so it cuts into each.
    canvas->eraseCircle(80, 50, 15);
    st.addChild(canvas);

    // A particle fountain.
    auto cfg = ParticleConfig::parse(
        R"(<emitter type="gravity" maxParticles="120" lifespan="1.2" speed="140" speedVar="30" angle="270"
            angleVar="25" gravityY="200" startSize="12" endSize="2" startColor="#FFCC33FF" endColor="#FF330000"/>)");
    if (cfg) {
      auto ps = ParticleSystem::make(*cfg, checker(16, 0xFFFFFF, 0xFFFFFF, "dot"));
      ps->setName("particles");
      ps->setEmitterPosition(700, 380);
      st.addChild(ps);
      ps->start();
    }
  }

  // A text in each of the program's font names, Latin and Arabic.
  const char* fonts[] = {"Sans Font", "JF Font", "Lemon Font", "URW Font", "RAVIE Font", "ARIALBLACK Font", "BABYBLOCK Font"};
  float y = 440;
  for (const char* f : fonts) {
    TextFormat tf;
    tf.font = f;
    tf.size = 22;
    tf.color = 0x282828;
    tf.autoSize = TextAutoSize::Both;
    auto t = Text::make(0, 0, std::string(f) + ": cat قطة 12", tf);
    // The font name doubles as the node name, so a script can select each line by it.
    t->setName(f);
    t->setPosition(100, y);
    st.addChild(t);
    y += 34;
  }
}

}  // namespace drive
