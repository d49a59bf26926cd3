// The pieces a slide hosts: the objectives pop-up (grown from its button, shrunk by the next
// tap on the slide, which also acts on what it hit) and the reading picture (faded in and out
// from its pulsing button, or out from the picture itself). On a small host with one item.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/engine.h"
#include "objects/activities/frame/objectives_popup.h"
#include "objects/activities/frame/read_picture.h"
#include "objects/activities/frame/activity_frame.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::expectRect;

namespace {

constexpr float W = 1280, H = 800;

// A slide with an invisible base, one item that counts its taps, and the pieces its element asks
// for, added last as the hosts do.
struct Host : SlideObject {
  using SlideObject::SlideObject;
  std::shared_ptr<eng::Quad> item;
  std::shared_ptr<ObjectivesPopup> objectives;
  std::shared_ptr<ReadPicture> reading;
  int itemTaps = 0;
  float row = H / 8;

  void onStageReady() override {
    auto bg = eng::Quad::make(W, H);
    bg->setVisible(false);
    addChild(bg);
    item = eng::Quad::make(200, 100, 0x3366CC);
    item->setName("item");
    item->setPosition(900, 300);  // beside the open objectives picture, under the reading picture

    item->on(eng::kTouch, [this](eng::Event& e) {
      if (static_cast<eng::TouchEvent&>(e).getTouch(item.get(), eng::TouchPhase::Began)) itemTaps++;
    });
    addChild(item);
    objectives = ObjectivesPopup::forSlide(xml());
    if (objectives) addChild(objectives);
    const std::string picture = ReadPicture::fileOf(xml());
    if (!picture.empty()) {
      reading = std::make_shared<ReadPicture>(mediaPicturePath(picture), row, 0.6f);
      addChild(reading);
    }
  }
};

struct SlidePiecesTest : slidetest::SlideTest {
  std::shared_ptr<Host> host;
  std::shared_ptr<Host> build(const std::string& markup) {
    host = std::make_shared<Host>(slide(markup));
    mount(host);
    frame();
    return host;
  }
  float pictureScale() const { return host->objectives->objImage->scaleX(); }
  // A tap at a stage point (where nothing the host shows may lie).
  void tapAt(float x, float y) {
    stage().fingerDown(0, x, y);
    frame();
    stage().fingerUp(0, x, y);
    frame();
  }
};

const char* kObjectives = "<ch type=\"order\"><objective image=\"mother.png\"/></ch>";
const char* kReading = "<ch type=\"match\"><image>mother.png</image><image>father.png</image></ch>";

}  // namespace

TEST_F(SlidePiecesTest, ObjectivesOnlyWithAPicture) {
  struct Case {
    const char* markup;
    bool built;
  };
  for (auto c : {Case{"<ch type=\"order\"/>", false}, Case{"<ch type=\"order\"><objective image=\"\"/></ch>", false},
                 Case{"<ch type=\"order\"><objective/></ch>", false}, Case{kObjectives, true}}) {
    SCOPED_TRACE(c.markup);
    build(c.markup);
    EXPECT_EQ(bool(host->objectives), c.built);
    EXPECT_EQ(bool(slidetest::findNamed(host, "objectivesButton")), c.built);
    host->removeFromParent(true);
  }
}

// The button in the bottom-left corner, the picture's corner on its top-right corner, closed.
TEST_F(SlidePiecesTest, ObjectivesLayout) {
  build(kObjectives);
  auto& b = *host->objectives->objButton;
  const eng::Rect rb = b.bounds(nullptr);
  ASSERT_GT(rb.h, 0);
  expectRect(rb, 0, H - rb.h, W / 8, rb.h);
  auto& p = *host->objectives->objImage;
  EXPECT_EQ(p.scaleX(), 0);
  EXPECT_NEAR(p.x(), W / 8, 0.5);
  EXPECT_NEAR(p.y(), H - rb.h, 0.5);
  // Open, it reaches W/2 to the right and W/6 up from there.
  host->objectives->objImage->setScale(1);
  expectRect(p.bounds(nullptr), W / 8, H - rb.h - W / 6, W / 2, W / 6);
  host->objectives->objImage->setScale(0);
  // Closed, it takes no touch, not even where its box would lie unscaled in the slide's corner.
  for (eng::Vec2 at : {eng::Vec2{W / 8 + W / 4, H - rb.h - W / 12}, eng::Vec2{W / 4, W / 12}}) {
    eng::Node* hit = stage().hitTest(at);
    EXPECT_FALSE(hit && p.contains(hit)) << at.x << "," << at.y;
  }
}

// Grows in 1 s from its button; for half a second nothing closes it; then the next tap on
// anything the slide shows closes it in half a second and also counts for what it hit; a tap
// where the slide shows nothing does not close it.
TEST_F(SlidePiecesTest, ObjectivesOpenAndClose) {
  build(kObjectives);
  auto& pop = *host->objectives;
  float top = 0;
  auto runTracking = [&](double seconds) {
    for (int i = 0; i < int(seconds / kFrame + 0.5); i++) {
      frame();
      top = std::max(top, pictureScale());
    }
  };
  tap(*pop.objButton);  // 2 frames
  EXPECT_FALSE(pop.buttonArmed());
  EXPECT_GT(pictureScale(), 0);
  runTracking(0.2);
  tap(*host->item);       // counts for the item only
  tap(*pop.objButton);    // nothing
  EXPECT_EQ(host->itemTaps, 1);
  EXPECT_FALSE(pop.hostArmed());
  EXPECT_GT(pictureScale(), 0);
  runTracking(0.1);
  EXPECT_TRUE(pop.hostArmed());
  runTracking(0.5);
  EXPECT_GT(top, 1.0f);  // easeOutBack overshoots before it settles
  EXPECT_FLOAT_EQ(pictureScale(), 1);
  tapAt(W - 5, H / 2);  // the invisible base takes no touch
  EXPECT_TRUE(pop.hostArmed());
  EXPECT_FLOAT_EQ(pictureScale(), 1);
  tap(*host->item);
  EXPECT_EQ(host->itemTaps, 2);
  EXPECT_FALSE(pop.hostArmed());
  EXPECT_TRUE(pop.buttonArmed());
  EXPECT_LT(pictureScale(), 1);
  run(0.45);
  EXPECT_FLOAT_EQ(pictureScale(), 0);
  // Open again, then closed by a tap on the picture itself.
  tap(*pop.objButton);
  run(1);
  tap(*pop.objImage);
  run(0.5);
  EXPECT_FLOAT_EQ(pictureScale(), 0);
  EXPECT_TRUE(pop.buttonArmed());
  // A tap on the button while the slide is armed closes it, and does not open it again.
  tap(*pop.objButton);
  run(1);
  tap(*pop.objButton);
  run(0.6);
  EXPECT_FLOAT_EQ(pictureScale(), 0);
  EXPECT_TRUE(pop.buttonArmed());
  EXPECT_FALSE(pop.hostArmed());
}

TEST_F(SlidePiecesTest, ReadPictureFromTheFirstImage) {
  struct Case {
    const char* markup;
    const char* file;
  };
  for (auto c : {Case{kReading, "mother.png"}, Case{"<ch><image></image></ch>", ""}, Case{"<ch/>", ""}}) {
    SCOPED_TRACE(c.markup);
    EXPECT_EQ(ReadPicture::fileOf(slide(c.markup).element()), c.file);
  }
}

// The picture hidden over the activity; the button 0.8 of the title row high, centred at
// (0.8 W, 0.6 of the row); the pulse swings to 1.1 of its rest scale and back every second.
TEST_F(SlidePiecesTest, ReadPictureLayoutAndPulse) {
  build(kReading);
  auto& r = *host->reading;
  EXPECT_FALSE(r.mainImage->visible());
  expectRect(r.mainImage->bounds(nullptr), 0.1f * W, 0.2f * H, 0.8f * W, 0.7f * H);
  r.readButton->setScale(r.bscale);  // one frame of its pulse has passed
  const eng::Rect b = r.readButton->bounds(nullptr);
  EXPECT_NEAR(b.h, 0.8f * host->row, 0.5);
  EXPECT_NEAR(b.x + b.w / 2, 0.8f * W, 0.5);
  EXPECT_NEAR(b.y + b.h / 2, 0.6f * host->row, 0.5);
  const float rest = r.bscale;
  // Start at the build; one frame has passed.
  run(0.5 - kFrame);
  EXPECT_NEAR(r.readButton->scaleX(), 1.1f * rest, 1e-4);
  run(0.5);
  EXPECT_NEAR(r.readButton->scaleX(), rest, 1e-4);
  // It rests by itself after its 1000 swings (500 s).
  auto pulse = r.tweenButton;
  for (int i = 0; i < 997; i++) engine->advance(0.5);
  EXPECT_FALSE(pulse->finished());
  for (int i = 0; i < 3; i++) engine->advance(0.5);
  EXPECT_TRUE(pulse->finished());
  EXPECT_NEAR(r.readButton->scaleX(), rest, 1e-4);
}

// The button and the picture act when a touch ends: in, a second to full; out from the picture
// or the button, a second to nothing, then hidden. The button rests during its fade.
TEST_F(SlidePiecesTest, ReadPictureFadesInAndOut) {
  build(kReading);
  auto& r = *host->reading;
  fingerDown(*r.readButton);
  frame();
  EXPECT_FALSE(r.mainImage->visible());  // a touch that begins does nothing
  fingerUp(*r.readButton);
  EXPECT_TRUE(r.mainImage->visible());
  EXPECT_EQ(r.mainImage->alpha(), 0);
  EXPECT_EQ(r.readButton->scaleX(), r.bscale);
  EXPECT_FALSE(r.buttonArmed());
  EXPECT_TRUE(r.pictureArmed());
  run(0.5);
  EXPECT_NEAR(r.mainImage->alpha(), 0.5, 0.05);
  EXPECT_EQ(r.readButton->scaleX(), r.bscale);  // no pulse while it is shown
  tap(*r.readButton);                            // during its own fade: nothing
  run(0.5);
  EXPECT_EQ(r.mainImage->alpha(), 1);
  EXPECT_TRUE(r.buttonArmed());
  // The shown picture covers the item.
  tap(*host->item);
  EXPECT_EQ(host->itemTaps, 0);
  // Out from the picture: the pulse again, hidden after a second.
  EXPECT_TRUE(r.mainImage->visible());
  EXPECT_FALSE(r.pictureArmed());
  run(0.5);
  EXPECT_NEAR(r.mainImage->alpha(), 0.5, 0.06);
  EXPECT_GT(r.readButton->scaleX(), r.bscale);
  run(0.5);
  EXPECT_FALSE(r.mainImage->visible());
  tap(*host->item);
  EXPECT_EQ(host->itemTaps, 1);
  // In and out from the button.
  tap(*r.readButton);
  run(1);
  tap(*r.readButton);
  EXPECT_FALSE(r.buttonArmed());
  run(1);
  EXPECT_FALSE(r.mainImage->visible());
  EXPECT_TRUE(r.buttonArmed());
  EXPECT_TRUE(r.pictureArmed());  // the button's fade-out leaves the picture listening
}

// Out from the picture, then the button during that fade: a second fade-out and a second pulse,
// both running.
TEST_F(SlidePiecesTest, ReadPictureTwoPulses) {
  build(kReading);
  auto& r = *host->reading;
  tap(*r.readButton);
  run(1);
  auto& frames = eng::engine().frames();
  const size_t before = frames.runningTweens();
  tap(*r.mainImage);
  auto first = r.tweenButton;
  tap(*r.readButton);
  EXPECT_NE(r.tweenButton, first);
  EXPECT_FALSE(first->finished());
  EXPECT_EQ(frames.runningTweens(), before + 4);  // two pulses, two fades
  run(1);
  EXPECT_FALSE(r.mainImage->visible());
  EXPECT_FALSE(first->finished());
  EXPECT_FALSE(r.tweenButton->finished());
}

// A picture that cannot be loaded: the button still opens an empty area.
TEST_F(SlidePiecesTest, ReadPictureMissingFile) {
  build("<ch><image>nothing_here.png</image></ch>");
  auto& r = *host->reading;
  tap(*r.readButton);
  run(1);
  EXPECT_TRUE(r.mainImage->visible());
  EXPECT_EQ(r.mainImage->alpha(), 1);
  tap(*r.readButton);
  run(1);
  EXPECT_FALSE(r.mainImage->visible());
}

// Disposed while the pieces move (growth and its pending arming, a fade and two pulses): nothing
// acts any more and everything is freed.
TEST_F(SlidePiecesTest, DisposalMidTween) {
  for (int when = 0; when < 3; when++) {
    SCOPED_TRACE(when);
    build("<ch type=\"order\"><objective image=\"mother.png\"/><image>mother.png</image></ch>");
    tap(*host->objectives->objButton);
    if (when >= 1) run(0.6);  // the slide armed
    tap(*host->reading->readButton);
    if (when == 2) {
      run(1);
      tap(*host->reading->mainImage);
      tap(*host->reading->readButton);
    }
    std::weak_ptr<Host> weak = host;
    std::weak_ptr<eng::Node> picture = host->objectives->objImage;
    host->removeFromParent(true);
    host.reset();
    run(1.5);
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(picture.expired());
    EXPECT_EQ(eng::engine().frames().runningTweens(), 0u);
  }
}
