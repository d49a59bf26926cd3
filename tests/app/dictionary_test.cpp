// The picture dictionary (its word list, letter lists and search, and the screen's timeline,
// taps and leaving) and the demo screen (drag and snap, the slice).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/start_point.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "engine/text.h"
#include "menu_fixture.h"
#include "tests/app/slide_fixture.h"
#include "objects/activities/vocab/tv.h"
#include "objects/dictionary/dictionary_words.h"
#include "screens/demo_screen.h"
#include "screens/dictionary_screen.h"
#include "ui/image_loader.h"
#include "ui/list.h"
#include "ui/text_input.h"

using namespace quorvel;
using menutest::show;
using menutest::tap;

namespace {

// Words at several depths, a repeat, a case twin, a word outside A-Z, a phrase with a break.
const char* kCourse = R"(<project>
 <unit id="unit10"><lesson id="lesson 1"><part id="One">
  <ch type="vocab"><voc ar="قِطَّة" image="cat.png" sound="cat.mp3">cat</voc>
                   <voc ar="أَرْنَب" image="rabbit.png" sound="rabbit.mp3">  apple </voc>
                   <voc ar="سَيَّارَة" image="car.png" sound="car.mp3">Cat</voc></ch>
 </part></lesson></unit>
 <unit id="unit11"><lesson id="lesson 1"><part id="One">
  <ch type="vocab2"><voc ar="مَعَ السَّلَامَة" sound="bye.mp3">Good nnnbye</voc>
                    <voc ar="ثَانِيَة" image="dog.png" sound="dog.mp3">cat</voc>
                    <voc ar="رَقْم" image="one.png" sound="one.mp3">1 one</voc>
                    <voc ar="بَيْت" image="house.png" sound="house.mp3">ant</voc></ch>
 </part></lesson></unit>
</project>)";

std::vector<std::string> wordsOf(const DictionaryWords& d, const std::vector<size_t>& list) {
  std::vector<std::string> out;
  for (size_t i : list) out.push_back(d.entries()[i].word);
  return out;
}

using Words = std::vector<std::string>;

}  // namespace

TEST(DictionaryWords, ListsEachTextOnceAndFindsByLetterAndSearch) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(kCourse));
  DictionaryWords d(doc.document_element());
  // Document order, the first "cat" kept (with its meaning), "Cat" a word of its own, the
  // content file's trimming applied, the break read as a blank.
  EXPECT_EQ(wordsOf(d, {0, 1, 2, 3, 4, 5}), (Words{"cat", "apple", "Cat", "Good  bye", "1 one", "ant"}));
  ASSERT_EQ(d.entries().size(), 6u);
  EXPECT_EQ(d.entries()[0].ar, "قِطَّة");

  struct Case {
    const char* query;
    bool letter;
    Words expected;
  };
  const Case cases[] = {
      {"a", true, {"apple", "ant"}},
      {"C", true, {"cat", "Cat"}},        // both cases, one list
      {"o", true, {}},                     // "1 one" starts with no letter
      {"one", false, {"1 one"}},           // found only by the search
      {"CAT", false, {"cat", "Cat"}},
      {"good  b", false, {"Good  bye"}},
      {"ب", false, {"apple", "ant"}},      // Arabic, by its bytes
      {"قِطَّة", false, {"cat"}},
      {"a", false, {"cat", "apple", "Cat", "ant"}},  // word or meaning, each entry once
      {"zzz", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    EXPECT_EQ(wordsOf(d, c.letter ? d.letterList(c.query[0]) : d.searchList(c.query)), c.expected);
  }
  // Only ASCII is lowered: the bytes of other characters stay whole.
  EXPECT_EQ(DictionaryWords::lower("ÀbC قطة"), "Àbc قطة");
}

struct DictionaryScreenTest : ::testing::Test {
  apptest::FixtureApp app{kCourse};
  apptest::AppRun run{1280, 800, 1, true, app.path()};
  std::shared_ptr<DictionaryScreen> screen;

  void SetUp() override {
    run.untilLoaded();
    screen = show<DictionaryScreen>(StartPoint::DICTIONARY_SCREEN);
    ASSERT_TRUE(screen);
  }
  eng::Node* find(const std::string& name) { return slidetest::findNamed(screen, name).get(); }
  Words listed() { return wordsOf(screen->words(), screen->shown()); }
  // Taps the visible row showing a word.
  void tapRow(const std::string& word) {
    for (auto& row : screen->list()->visibleRows())
      if (row->mainLabel() && row->mainLabel()->text() == word) return tap(run, *row);
    ADD_FAILURE() << "no row " << word;
  }
  static size_t plays(const std::vector<std::string>& log, const std::string& file) {
    size_t n = 0;
    for (auto& l : log) n += l.rfind("play " + file + " ", 0) == 0;
    return n;
  }
};

TEST_F(DictionaryScreenTest, ArrivesInStepsAndTakesTapsOnlyOnceShown) {
  EXPECT_EQ(find("letters"), nullptr);
  run.wait(1.05);
  ASSERT_TRUE(find("letters") && find("homeButton"));
  EXPECT_EQ(find("wordPanel"), nullptr);
  run.wait(1.0);
  ASSERT_TRUE(find("wordPanel"));
  EXPECT_EQ(listed(), (Words{"apple", "ant"}));  // "a" at first
  // Still invisible: neither the list nor the letters take a tap.
  tap(run, *find("c"));
  EXPECT_EQ(listed(), (Words{"apple", "ant"}));
  run.wait(1.6);
  EXPECT_EQ(find("wordPanel")->alpha(), 1.f);
  tap(run, *find("c"));
  EXPECT_EQ(listed(), (Words{"cat", "Cat"}));
}

TEST_F(DictionaryScreenTest, LettersSearchAndChosenWords) {
  run.wait(3.6);
  run.sounds();
  // A search replaces the list; a letter tap shows its list and leaves the search text.
  screen->search()->setText("ب");
  EXPECT_EQ(listed(), (Words{"apple", "ant"}));
  screen->search()->setText("cat");
  EXPECT_EQ(listed(), (Words{"cat", "Cat"}));
  tap(run, *find("g"));
  EXPECT_EQ(listed(), (Words{"Good  bye"}));
  EXPECT_EQ(screen->search()->text(), "cat");
  screen->search()->setText("");
  EXPECT_EQ(listed(), (Words{"Good  bye"}));  // the last letter's list

  // Choosing a word: its picture slides in, its meaning shows, its sound plays; choosing it
  // again replays both, the sound playing stopped first.
  tap(run, *find("c"));
  tapRow("cat");
  auto* tv = dynamic_cast<TV*>(find("tv"));
  ASSERT_TRUE(tv);
  EXPECT_EQ(tv->picture()->source(), "media/images/cat.png");
  EXPECT_EQ(dynamic_cast<eng::Text*>(find("meaning"))->text(), "قِطَّة");
  EXPECT_EQ(screen->list()->selectedIndex(), 0);
  tapRow("cat");
  auto log = run.sounds();
  EXPECT_EQ(plays(log, "media/sounds/cat.mp3"), 2u);
  EXPECT_EQ(log, (std::vector<std::string>{"play media/sounds/cat.mp3 ch=2", "stop ch=2", "play media/sounds/cat.mp3 ch=3"}));
}

TEST_F(DictionaryScreenTest, HomeAtOneAndAHalfSecondsLeavesNothingPending) {
  StartPoint::isSoundPlaying = true;
  run.wait(1.5);
  std::weak_ptr<DictionaryScreen> weak = screen;
  tap(run, *find("homeButton"));
  EXPECT_FALSE(StartPoint::isSoundPlaying);  // the home screen starts the music by its rule
  run.wait(1.0);
  EXPECT_EQ(find("wordPanel"), nullptr);  // the slide-in's end built nothing
  screen.reset();
  run.wait(3);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(menutest::screenId(), StartPoint::HOME_SCREEN);
}

struct DemoScreenTest : ::testing::Test {
  apptest::AppRun run;
  std::shared_ptr<DemoScreen> screen;
  void SetUp() override {
    run.untilLoaded();
    screen = show<DemoScreen>(StartPoint::DEMO_SCREEN);
    ASSERT_TRUE(screen);
    run.frames(2);
  }
  eng::Node& child(const std::string& name) { return *screen->childByName(name); }
  void dragTo(float x, float y) {
    auto& st = run.engine().stage();
    st.fingerDown(0, DemoScreen::kHomeX, DemoScreen::kHomeY);
    run.frames(1);
    st.fingerMove(0, x, y);
    run.frames(1);
    st.fingerUp(0, x, y);
    run.frames(1);
  }
};

TEST_F(DemoScreenTest, ADropOnTheTargetSnapsAndAMissGoesBack) {
  auto& drag = child("draggable");
  auto& target = child("target");
  const float side = 0.1f * 1280;
  // Away from the target: back home.
  dragTo(100, 600);
  EXPECT_EQ(drag.x(), DemoScreen::kHomeX);
  EXPECT_EQ(drag.y(), DemoScreen::kHomeY);
  // Squares that only touch at an edge: it snaps, and takes no more drags.
  dragTo(target.x() - side, target.y());
  EXPECT_EQ(drag.x(), target.x());
  EXPECT_EQ(drag.y(), target.y());
  EXPECT_FALSE(drag.touchable());
}

TEST_F(DemoScreenTest, TheMiddleNinthShowsAtTheCorner) {
  auto slice = std::dynamic_pointer_cast<eng::Image>(screen->childByName("slice"));
  ASSERT_TRUE(slice);
  EXPECT_EQ(screen->childIndex(slice.get()), int(screen->numChildren()) - 1);  // above the rest
  EXPECT_EQ(slice->x(), 0);
  EXPECT_EQ(slice->y(), 0);
  const eng::PixelImage whole = eng::decodeImageFile(StartPoint::appPath("media/images/myAnimal.png"));
  EXPECT_EQ(slice->width(), float(whole.width / 3));
  EXPECT_EQ(slice->height(), float(whole.height / 3));
}

TEST(CopyRect, CopiesInsideAndLeavesTheRestTransparent) {
  eng::PixelImage img;
  img.width = 2;
  img.height = 2;
  img.rgba = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4};
  auto c = eng::copyRect(img, 1, 1, 2, 2);
  ASSERT_EQ(c.width, 2);
  EXPECT_EQ(std::vector<uint8_t>(c.rgba.begin(), c.rgba.begin() + 4), (std::vector<uint8_t>{4, 4, 4, 4}));
  EXPECT_EQ(c.rgba[4 + 3], 0);
  EXPECT_FALSE(eng::copyRect(img, 0, 0, 0, 1).valid());
}

TEST(DemoScreenSmallPicture, APictureUnderThreeByThreeGivesNoSlice) {
  apptest::FixtureApp app("<project/>", {"sounds", "videos", "swfs"});
  std::filesystem::create_directories(std::filesystem::path(app.path()) / "media/images");
  eng::PixelImage tiny;
  tiny.width = tiny.height = 2;
  tiny.rgba.assign(16, 255);
  ASSERT_TRUE(eng::writePng(app.path() + "/media/images/myAnimal.png", 2, 2, tiny.rgba));
  apptest::AppRun run(1280, 800, 1, true, app.path());
  run.untilLoaded();
  auto screen = show<DemoScreen>(StartPoint::DEMO_SCREEN);
  ASSERT_TRUE(screen);
  run.frames(3);
  EXPECT_EQ(screen->childByName("slice"), nullptr);
  EXPECT_TRUE(screen->childByName("draggable"));
}
