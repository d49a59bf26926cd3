// The generated atlases, compiled into the program, read back by the engine's asset store:
// every name and frame sequence the screens ask for is served, and the mascot's clips draw.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "app/embedded.h"
#include "engine/window.h"
#include "tests/engine/gl_scene.h"

namespace {

const char* const kAtlases[] = {
    "pi", "activitiesIcon", "leaf", "activity1", "activity2", "activity3", "activity4", "activity5", "activity6",
    "activity7", "activity8", "activity9", "activity10", "activity11", "activity12", "activity13", "activity14",
    "activity15", "unit10Icon", "unit11Icon", "unit12Icon", "unit13Icon", "unit14Icon", "unit15Icon", "unit16Icon",
    "unit17Icon", "review3Icon", "review4Icon", "lesson1Icon", "lesson2Icon", "lesson3Icon", "lesson23Icon",
    "lesson4Icon", "lesson5Icon", "lesson45Icon", "reviewIcon", "letsSing", "letsPaint", "letsPlay", "plane", "sun",
    "happy", "speak", "sad"};

class CourseAtlases : public gltest::GlScene {
 protected:
  void SetUp() override {
    gltest::GlScene::SetUp();
    std::vector<eng::EmbeddedAsset> entries;
    for (const char* a : kAtlases) {
      const auto* png = quorvel::findEmbedded(std::string("atlas/") + a + ".png");
      const auto* xml = quorvel::findEmbedded(std::string("atlas/") + a + ".xml");
      ASSERT_TRUE(png && xml) << a << " is not embedded";
      entries.push_back({a, png->data, png->size});
      entries.push_back({std::string(a) + "Xml", xml->data, xml->size});
    }
    store.enqueueEmbedded(std::move(entries));
    bool done = false;
    store.loadQueue([](double) {}, [&] { done = true; });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // frames too: on virtual time the store takes decoded items in a few per frame
    while (!done && std::chrono::steady_clock::now() < until) {
      engine->advance(1.0 / 24);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine->drainPosts();
    ASSERT_TRUE(done);
  }
  eng::AssetStore store;
};

TEST_F(CourseAtlases, ServeEveryIconAndSequenceTheMenusAskFor) {
  // single icons of the home screen, looked up by their exact names
  for (const char* n : {"unit10Icon000", "unit11Icon000", "unit12Icon000", "unit13Icon000", "unit14Icon000",
                        "unit15Icon000", "unit16Icon000", "review3Icon00", "review4Icon00", "activitiesIcon00"}) {
    auto t = store.getTexture(n);
    ASSERT_TRUE(t) << n;
    EXPECT_GT(t->width(), 32) << n;
  }
  struct Seq {
    const char* prefix;
    size_t least, most;
  };
  const Seq seqs[] = {{"speak00", 8, 12},       {"happy00", 6, 12},       {"sad0", 6, 12},
                      {"leaf00", 2, 99},        {"plane000", 2, 99},      {"pi00", 2, 99},
                      {"lesson1Icon000", 2, 99}, {"lesson23Icon000", 2, 99}, {"lesson45Icon000", 2, 99},
                      {"lesson5Icon000", 2, 99}, {"reviewIcon000", 2, 99},  {"letsPlay000", 2, 99},
                      {"letsPaint000", 2, 99},  {"activity1000", 2, 99},  {"activity9000", 2, 99},
                      {"activity16000", 2, 99}};
  for (const auto& s : seqs) {
    auto frames = store.getTextures(s.prefix);
    EXPECT_GE(frames.size(), s.least) << s.prefix;
    EXPECT_LE(frames.size(), s.most) << s.prefix;
    // the frames of one clip share one size, so the clip does not jump
    for (auto& f : frames) {
      EXPECT_EQ(f->width(), frames[0]->width()) << s.prefix;
      EXPECT_EQ(f->height(), frames[0]->height()) << s.prefix;
    }
  }
  // the first activity's prefix must not pick up the tenth activity's frames
  for (auto& n : store.getTextureNames("activity1000")) EXPECT_EQ(n.rfind("activity1000", 0), 0u);
  EXPECT_EQ(store.getTextures("activity1000").size(), store.getTextures("activity2000").size());
}

class MascotShot : public CourseAtlases {};

TEST_F(MascotShot, EachClipDrawsItsFrames) {
  // three rows (speak, happy, sad), four frames each: 0, 1, the middle and the last
  const char* prefixes[] = {"speak00", "happy00", "sad0"};
  const float cell = 40;
  for (int row = 0; row < 3; row++) {
    auto frames = store.getTextures(prefixes[row]);
    ASSERT_GE(frames.size(), 4u);
    size_t pick[] = {0, 1, frames.size() / 2, frames.size() - 1};
    for (int col = 0; col < 4; col++) {
      auto clip = eng::Clip::make(frames, 24);
      clip->setCurrentFrame(pick[col]);
      clip->setScale(cell / float(frames[0]->height()));
      clip->setPosition(col * cell, row * cell);
      stage().addChild(clip);
    }
  }
  shoot();
  eng::writePng(std::string(QUORVEL_OUT_DIR) + "/gen/mascot_frames.png", W, H, pixels);
  for (int row = 0; row < 3; row++)
    for (int col = 0; col < 4; col++) {
      int inked = 0;
      for (int y = row * 40; y < row * 40 + 40; y++)
        for (int x = col * 40; x < col * 40 + 40; x++) {
          auto p = at(x, y);
          inked += (p.r + p.g + p.b) < 3 * 230;  // not the white stage
        }
      EXPECT_GT(inked, 200) << "row " << row << " frame " << col;
    }
}

}  // namespace
