// Reading displays and blends on the real application: the letters' order and the sounding
// picture by mouse and by finger, once per contact and again at every new contact; the blend's
// cards and their sizes, its instruction and mascot requests, unit and word sounds, the media
// lookup of the replays, and disposal with sounds pending.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "objects/activities/phonics/blend.h"
#include "objects/activities/phonics/reading_q.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

constexpr float W = 1280, H = 800;

std::string reading(const std::string& letters, const std::string& extra = "") {
  return "<ch type=\"reading\" image=\"cat.png\"><word sound=\"cat.mp3\">rd_cat.png</word>" + letters + extra +
         "</ch>";
}
std::string letter(const std::string& id, const std::string& sound, const std::string& picture = "ltr_a.png") {
  return "<letter id=\"" + id + "\" sound=\"" + sound + "\">" + picture + "</letter>";
}
const std::string kCat = letter("c", "ltr_c.mp3", "ltr_c.png") + letter("a", "ltr_a.mp3") +
                         letter("t", "ltr_t.mp3", "ltr_t.png");

struct PhonicsTest : slidetest::SlideTest {
  template <class S>
  std::shared_ptr<S> build(const std::string& type, const std::string& markup) {
    auto s = std::dynamic_pointer_cast<S>(findSlideType(type)->build(slide(markup)));
    EXPECT_TRUE(s);
    mount(s);
    frame();
    return s;
  }
  std::shared_ptr<ReadingQ> buildReading(const std::string& markup) { return build<ReadingQ>("reading", markup); }
  std::shared_ptr<Blend> buildBlend(const std::string& markup) { return build<Blend>("blend", markup); }
};

}  // namespace

// The letters stand in reverse document order, W / (n + 3) wide, centred; the pictures are
// centred above them; the objectives button only with an objectives picture.
TEST_F(PhonicsTest, ReadingLayout) {
  auto r = buildReading(reading(kCat, "<objective image=\"obj_u12_read.png\"/>"));
  settle();
  frame();
  ASSERT_EQ(r->letterImages.size(), 3u);
  const char* order[] = {"t", "a", "c"};
  const float lw = W / 6, margin = (W - 3 * lw) / 2;
  for (size_t i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r->letterImages[i]->name(), order[i]);
    const eng::Rect b = r->letterImages[i]->bounds(nullptr);
    EXPECT_NEAR(b.x, margin + float(i) * lw, 0.5f);
    EXPECT_NEAR(b.w, lw, 0.5f);
  }
  const eng::Rect word = r->wordImage->image()->bounds(nullptr);
  EXPECT_NEAR(word.y, H / 40 + H / 5 + H / 40, 0.5f);
  EXPECT_NEAR(word.h, H / 6, 0.5f);
  EXPECT_NEAR(word.x + word.w / 2, W / 2, 0.5f);
  EXPECT_NEAR(r->letterImages[0]->bounds(nullptr).y, word.y + 1.3f * word.h, 0.5f);
  ASSERT_TRUE(r->objectives);
  EXPECT_TRUE(r->bg->visible());
  auto plain = buildReading(reading(kCat));
  EXPECT_FALSE(plain->objectives);
}

// By mouse: a hover grows the picture and sounds it once; leaving stops it and shrinks it; the
// next hover sounds again. While one contact holds the channel, another picture only grows.
TEST_F(PhonicsTest, ReadingSoundsByMouse) {
  auto r = buildReading(reading(kCat));
  sounds();
  for (int round = 0; round < 2; round++) {
    SCOPED_TRACE(round);
    hover(*r->wordImage->image());
    EXPECT_FLOAT_EQ(r->wordImage->scaleX(), 1.2f);
    hover(*r->wordImage->image());  // moving over it: no second sound
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
    mouseAway();
    EXPECT_FLOAT_EQ(r->wordImage->scaleX(), 1.f);
    EXPECT_FALSE(r->channel);
    EXPECT_EQ(playingCount(), 0);
  }
  hover(*r->letterImages[2]->image());  // "c", leftmost in the document
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/ltr_c.mp3"});
  mouseAway();
  // A finger holds the word; the pointer on a letter makes it grow, and nothing plays.
  fingerDown(*r->wordImage->image(), 1);
  frame();
  sounds();
  hover(*r->letterImages[0]->image());
  EXPECT_FLOAT_EQ(r->letterImages[0]->scaleX(), 1.2f);
  EXPECT_TRUE(played(sounds()).empty());
}

// By finger: the end of a touch ends the contact, so every tap sounds again; the lifted
// finger's sound plays on until the next one starts.
TEST_F(PhonicsTest, ReadingSoundsByFinger) {
  auto r = buildReading(reading(kCat));
  sounds();
  for (int round = 0; round < 3; round++) {
    SCOPED_TRACE(round);
    fingerDown(*r->letterImages[1]->image());
    frame();
    EXPECT_FLOAT_EQ(r->letterImages[1]->scaleX(), 1.2f);
    fingerUp(*r->letterImages[1]->image());
    frame();
    EXPECT_FLOAT_EQ(r->letterImages[1]->scaleX(), 1.f);
    EXPECT_FALSE(r->channel);
    EXPECT_EQ(playingCount(), 1);
    const auto log = sounds();
    EXPECT_EQ(played(log), std::vector<std::string>{"media/sounds/ltr_a.mp3"});
    EXPECT_EQ(log.size(), round ? 2u : 1u);  // from the second tap on, the previous one stops
  }
  tap(*r->wordImage->image());
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
  EXPECT_EQ(playingCount(), 1);
}

// Two letters with one id both sound as the earlier one; an empty sound stays silent.
TEST_F(PhonicsTest, ReadingSharedIdsAndSilentLetters) {
  auto r = buildReading(reading(letter("x", "ltr_d.mp3") + letter("x", "ltr_t.mp3") + letter("s", "")));
  sounds();
  for (auto& p : r->letterImages) {
    tap(*p->image());
  }
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/ltr_d.mp3", "media/sounds/ltr_d.mp3"}));
}

// A unit's card size comes from its length: 1 to 4 characters from the table, others the
// four-character card; the cards stand centred under the word card, 50 pixels apart.
TEST_F(PhonicsTest, BlendCards) {
  const float gh = H / 7;
  struct Case {
    size_t n;
    float w, h;
  } cases[] = {{1, gh, gh}, {2, gh / 2.4f, gh / 3}, {3, gh / 1.7f, gh / 3}, {4, gh / 1.2f, gh / 3},
               {0, gh / 1.2f, gh / 3}, {7, gh / 1.2f, gh / 3}};
  for (auto c : cases) {
    float w = 0, h = 0;
    OpTextBlend::sizeFor(c.n, gh, w, h);
    EXPECT_NEAR(w, c.w, 0.01f) << c.n;
    EXPECT_NEAR(h, c.h, 0.01f) << c.n;
  }
  auto b = buildBlend(
      "<ch type=\"blend\" title=\"Blend.\"><word txt=\"sheep\" image=\"sheep.png\" sound=\"sheep.mp3\">"
      "<b sound=\"ltr_sh.mp3\">s</b><b>sh</b><b>eep</b><b>toolong</b></word>"
      "<word txt=\"dog\" image=\"dog.png\"><b>d</b></word></ch>");
  ASSERT_EQ(b->unitCards.size(), 4u);
  EXPECT_EQ(b->word, "sheep");
  const float cy = H / 2 + 1.5f * H / 6;
  float total = gh + gh / 2.4f + gh / 1.7f + gh / 1.2f + 150;
  float x = W / 2 - total / 2;
  for (auto& card : b->unitCards) {
    // Placed by their centres (a text wider than its card may run past it).
    EXPECT_NEAR(card->x(), x + card->cardWidth() / 2, 0.5f);
    EXPECT_NEAR(card->y(), cy, 0.5f);
    x += card->cardWidth() + 50;
  }
  EXPECT_EQ(b->unitCards[3]->title->text(), "toolong");
  const eng::Rect card = b->wordCard->bounds(nullptr);
  EXPECT_NEAR(card.x + card.w / 2, W / 2, 0.5f);
  EXPECT_NEAR(card.y + card.h / 2, H / 2, 0.5f);
  EXPECT_FALSE(b->happy);
  EXPECT_FALSE(b->listenAgain);
  EXPECT_FALSE(b->scoreTitle);
}

// The instruction speaks with the mascot; a title tap replays it over what plays (the
// storage folder's copy first), asking the mascot again without cancelling; a unit stops what
// the slide played last and ends with "stopSpeak" only; the word plays over everything, silently
// for the mascot.
TEST_F(PhonicsTest, BlendSounds) {
  const fs::path copy = fs::path(StartPoint::storageDir) / "media/sounds/inst_blend.mp3";
  fs::create_directories(copy.parent_path());
  fs::copy_file(QUORVEL_OUT_DIR "/app/media/sounds/inst_blend.mp3", copy, fs::copy_options::overwrite_existing);
  const std::string markup =
      "<ch type=\"blend\" title=\"Blend.\" sound=\"inst_blend.mp3\"><word txt=\"cat\" image=\"cat.png\" "
      "sound=\"cat.mp3\"><b sound=\"ltr_c.mp3\">c</b><b sound=\"ltr_a.mp3\">a</b></word></ch>";
  auto b = buildBlend(markup);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_blend.mp3"});
  run(0.1);
  EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});
  // A unit during the instruction stops it: "stopSpeak" comes at the unit's end.
  tap(*b->unitCards[0]);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/ltr_c.mp3"});
  EXPECT_EQ(playingCount(), 1);
  runUntilQuiet();
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
  sent.clear();
  // Two title taps: two instructions over each other, the copy each time, two "react".
  tap(*b->titleText);
  tap(*b->titleText);
  const std::string fromStorage = "storage:media/sounds/inst_blend.mp3";
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{fromStorage, fromStorage}));
  EXPECT_EQ(playingCount(), 2);
  run(0.1);
  EXPECT_EQ(count("react"), 2);
  // The word plays over them and asks nothing.
  tap(*b->wordCard);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
  EXPECT_EQ(playingCount(), 3);
  runUntilQuiet();
  EXPECT_EQ(count("stopSpeak"), 2);
  EXPECT_EQ(count("react"), 2);
  fs::remove(copy);
}

// Disposed with sounds pending: the blend during its instruction, the reading during its
// picture's sound with its objectives picture growing and their closing due. Nothing is sent or
// played later and the slide is freed; 4 s runs past the instruction's end.
TEST_F(PhonicsTest, DisposalLeavesNothingPending) {
  auto b = buildBlend(
      "<ch type=\"blend\" title=\"Blend.\" sound=\"inst_blend.mp3\"><word txt=\"cat\" image=\"cat.png\">"
      "<b sound=\"ltr_c.mp3\">c</b></word></ch>");
  expectInertAfterDisposal(b, 4);
  auto r = buildReading(reading(kCat, "<objective image=\"obj_u12_read.png\"/>"));
  hover(*r->wordImage->image());
  tap(*r->objectives->objButton);
  expectInertAfterDisposal(r, 4);
}
