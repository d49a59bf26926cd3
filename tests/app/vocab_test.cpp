// Vocabulary lists on the generated course: rows and their look, a tap's word sound and picture,
// line breaks of phrases, missing data, disposal mid slide-in, and joined Arabic on screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/slide_types.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/text.h"
#include "objects/activities/vocab/show_vocab.h"
#include "objects/activities/vocab/tv.h"
#include "slide_fixture.h"
#include "ui/image_loader.h"
#include "ui/list.h"

using namespace quorvel;

namespace {

constexpr float W = 1280, H = 800;

const char* kFamily =
    R"(<ch type="vocab"><voc ar="أم" sound="mother.mp3" image="mother.png">mother</voc>)"
    R"(<voc ar="أب" sound="father.mp3" image="father.png">father</voc>)"
    R"(<voc ar="أخت" sound="sister.mp3" image="sister.png">sister</voc></ch>)";

// Rows of the list, by item index.
std::shared_ptr<ui::ListRow> rowOf(const VocabSlide& s, int index) {
  for (auto& r : s.list()->visibleRows())
    if (r->index() == index) return r;
  return nullptr;
}

// The skin image of a row that is showing (the other one is hidden).
std::string shownSkin(const ui::ListRow& row) {
  for (auto& k : row.children())
    if (auto img = std::dynamic_pointer_cast<eng::Image>(k); img && img->visible()) return img->textureLabel();
  return "";
}

class VocabTest : public slidetest::SlideTest {
 protected:
  template <class S>
  std::shared_ptr<S> mountVocab(const std::string& markup) {
    auto s = mount(std::make_shared<S>(slide(markup)));
    frame();
    sounds();
    return s;
  }
  void tapRow(const VocabSlide& s, int index) {
    auto r = rowOf(s, index);
    ASSERT_TRUE(r) << "row " << index << " is not in view";
    tap(*r);
  }
  static std::string playLine(const VocabSlide& s, const std::string& file) {
    return "play media/sounds/" + file + " ch=" + std::to_string(s.channel()->number());
  }
};

TEST_F(VocabTest, BothKindsListTheirWordsWithTheirOwnLook) {
  struct Case {
    const char* type;
    bool tv;
    float listX, listW, rowH;
    const char *normal, *selected, *arabicFont;
  };
  for (const Case& c : {Case{"vocab", true, W / 50, W / 2, 0.2f * W / 2, "listBGselect", "listBG", "Sans Font"},
                        Case{"vocab2", false, 0.1f * W, 0.8f * W, 0.28f * 0.8f * W, "listBGselect2", "listBG2",
                             "URW Font"}}) {
    SCOPED_TRACE(c.type);
    const SlideType* row = findSlideType(c.type);
    ASSERT_TRUE(row && row->build);
    std::string markup = kFamily;
    markup.replace(markup.find("vocab"), 5, c.type);
    auto obj = mount(row->build(slide(markup)));
    frame();
    auto s = std::dynamic_pointer_cast<VocabSlide>(obj);
    ASSERT_TRUE(s);

    // The slide measures the stage, so the player's sizing scales all of it.
    eng::Rect b = s->bounds(nullptr);
    EXPECT_NEAR(b.w, W, 0.5);
    EXPECT_NEAR(b.h, H, 0.5);

    ASSERT_EQ(s->list()->size(), 3u);
    EXPECT_EQ(s->list()->items()[1].label, "father");
    EXPECT_EQ(s->list()->items()[1].accessory, "أب");
    EXPECT_NEAR(s->list()->x(), c.listX, 0.5);
    EXPECT_NEAR(s->list()->boxWidth(), c.listW, 0.5);
    EXPECT_NEAR(s->list()->boxHeight(), H, 0.5);
    EXPECT_NEAR(s->list()->rowHeight(), c.rowH, 0.5);
    EXPECT_EQ(s->list()->selectedIndex(), -1);

    // The normal rows wear the "...select" skin; the selected row the other one.
    tapRow(*s, 1);
    EXPECT_EQ(s->list()->selectedIndex(), 1);
    EXPECT_EQ(shownSkin(*rowOf(*s, 0)), c.normal);
    EXPECT_EQ(shownSkin(*rowOf(*s, 1)), c.selected);

    // The word in the upper half of its row, its meaning in the lower half, both inside it.
    auto r = rowOf(*s, 1);
    const float top = r->y();
    eng::Rect wb = r->mainLabel()->bounds(s.get()), ab = r->accessoryLabel()->bounds(s.get());
    EXPECT_GE(wb.y, top);
    EXPECT_LT(wb.y + wb.h / 2, top + c.rowH / 2);
    EXPECT_GT(ab.y + ab.h / 2, top + c.rowH / 2);
    EXPECT_LE(ab.y + ab.h, top + c.rowH);
    EXPECT_EQ(r->accessoryLabel()->style().font, c.arabicFont);

    EXPECT_EQ(bool(s->tv()), c.tv);
    if (s->tv()) {
      eng::Rect tb = s->tv()->frame()->bounds(s.get());
      EXPECT_NEAR(tb.w, W / 2.5f, 0.5);
      EXPECT_NEAR(tb.h, (W / 2.5f) / 1.3f, 0.5);  // the frame's aspect is kept
      EXPECT_NEAR(tb.x, W - 1.1f * W / 2.5f, 0.5);
      EXPECT_NEAR(tb.y, H / 3, 0.5);
    }
    obj->removeFromParent(true);
  }
}

TEST_F(VocabTest, TapPlaysTheWordAndSlidesItsPictureIn) {
  auto s = mountVocab<ShowVocab>(kFamily);
  auto pic = s->tv()->picture();
  const float rest = s->tv()->pictureX();

  tapRow(*s, 0);
  ASSERT_TRUE(s->channel());
  EXPECT_EQ(sounds(), std::vector<std::string>{playLine(*s, "mother.mp3")});
  EXPECT_EQ(pic->source(), "media/images/mother.png");
  EXPECT_LT(pic->x(), rest);  // on its way in
  run(1.1);
  EXPECT_FLOAT_EQ(pic->x(), rest);
  frame();
  ASSERT_TRUE(pic->isLoaded());
  EXPECT_EQ(pic->image()->textureLabel(), "file:media/images/mother.png");

  // The selected row again: its sound from the start on a new play, its picture slides in again.
  sounds();
  tapRow(*s, 0);
  const int first = s->channel()->number();
  tapRow(*s, 0);
  auto log = sounds();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1], "stop ch=" + std::to_string(first));
  EXPECT_EQ(log[2], playLine(*s, "mother.mp3"));
  EXPECT_LT(s->channel()->position(), 100);
  EXPECT_LT(pic->x(), rest - 50);

  // Another row while the word plays: the playing word stops before the next starts.
  const int second = s->channel()->number();
  tapRow(*s, 2);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"stop ch=" + std::to_string(second), playLine(*s, "sister.mp3")}));
  EXPECT_EQ(pic->source(), "media/images/sister.png");
  EXPECT_EQ(s->list()->selectedIndex(), 2);
}

TEST_F(VocabTest, OnlyThePhraseListBreaksAtTheFirstMark) {
  const char* markup = R"(<ch type="T"><voc ar="كيف حالك؟" sound="howareyou.mp3">How are you?nnnI'm finennnthanks.</voc></ch>)";
  struct Case {
    bool phrases;
    const char* line;
    size_t lines;
  };
  for (const Case& c : {Case{true, "How are you?\nI'm finennnthanks.", 2},
                        Case{false, "How are you?nnnI'm finennnthanks.", 1}}) {
    SCOPED_TRACE(c.phrases ? "vocab2" : "vocab");
    std::shared_ptr<VocabSlide> s;
    if (c.phrases) s = mountVocab<ShowVocab2>(markup);
    else s = mountVocab<ShowVocab>(markup);
    EXPECT_EQ(s->list()->items()[0].label, c.line);
    EXPECT_EQ(rowOf(*s, 0)->mainLabel()->textNode()->numLines(), c.lines);
    // The sound is the phrase's own, whatever its text shows.
    tapRow(*s, 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{playLine(*s, "howareyou.mp3")});
    s->removeFromParent(true);
    sounds();
  }
}

TEST_F(VocabTest, MissingDataShowsAndPlaysNothing) {
  // No voc at all, or a slide that is no element: an empty list, nothing to tap.
  for (const char* markup : {R"(<ch type="vocab"><other/></ch>)", "", "just text"}) {
    SCOPED_TRACE(markup);
    auto s = mountVocab<ShowVocab>(markup);
    EXPECT_EQ(s->list()->size(), 0u);
    EXPECT_TRUE(s->list()->visibleRows().empty());
    tap(*s->list());
    EXPECT_TRUE(sounds().empty());
    s->removeFromParent(true);
  }

  auto s = mountVocab<ShowVocab>(
      R"(<ch type="vocab"><voc sound="nosuch.mp3" image="nosuch.png">ghost</voc>)"
      R"(<voc ar="قطة" image="cat.png">cat</voc></ch>)");
  ASSERT_EQ(s->list()->size(), 2u);
  // Without ar the second line is empty.
  EXPECT_EQ(s->list()->items()[0].accessory, "");
  EXPECT_FALSE(rowOf(*s, 0)->accessoryLabel()->visible());

  // A missing sound and picture: nothing plays, nothing shows.
  tapRow(*s, 0);
  run(1.2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"play-failed media/sounds/nosuch.mp3"});
  EXPECT_FALSE(s->tv()->picture()->isLoaded());
  EXPECT_EQ(s->tv()->picture()->image(), nullptr);

  // No sound at all: nothing is played; the picture still shows.
  tapRow(*s, 1);
  run(1.2);
  EXPECT_TRUE(sounds().empty());
  EXPECT_TRUE(s->tv()->picture()->isLoaded());
}

TEST_F(VocabTest, DisposedDuringTheSlideInIsInert) {
  auto s = mountVocab<ShowVocab>(kFamily);
  auto tv = s->tv();
  auto pic = tv->picture();
  tapRow(*s, 1);
  run(0.3);
  // The next row is tapped and the slide goes at once, its picture still loading.
  auto next = rowOf(*s, 2);
  fingerDown(*next);
  frame();
  sounds();
  fingerUp(*next);
  ASSERT_EQ(pic->source(), "media/images/sister.png");
  ASSERT_TRUE(pic->isLoading());
  const float x = pic->x();
  const int ch = s->channel()->number();
  s->removeFromParent(true);
  auto log = sounds();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2], "stop ch=" + std::to_string(ch));

  run(2);
  EXPECT_FLOAT_EQ(pic->x(), x);
  EXPECT_EQ(pic->image(), nullptr);
  EXPECT_TRUE(sounds().empty());  // no completion either
  tv->show("mother.png");             // a late call from an owner: nothing
  run(1.1);
  EXPECT_EQ(pic->image(), nullptr);
  EXPECT_FLOAT_EQ(pic->x(), x);
}

// White ink of a text line on screen, from the leftmost to the rightmost column.
float inkWidth(const std::vector<uint8_t>& px, int stride, const eng::Rect& r) {
  int lo = -1, hi = -1;
  for (int x = std::max(0, int(r.x)); x < int(r.x + r.w) && x < stride; x++)
    for (int y = std::max(0, int(r.y)); y < int(r.y + r.h); y++) {
      const uint8_t* p = &px[(size_t(y) * size_t(stride) + size_t(x)) * 4];
      if (p[0] > 235 && p[1] > 235 && p[2] > 235) {
        if (lo < 0) lo = x;
        hi = x;
        break;
      }
    }
  return lo < 0 ? 0 : float(hi - lo + 1);
}

TEST_F(VocabTest, ArabicMeaningRendersJoined) {
  ASSERT_NE(engine->renderer(), nullptr);
  // The same letters twice: as written, and kept apart by zero-width non-joiners, which is
  // how they would look if nothing shaped them.
  const std::string word = "مستشفى";
  std::string apart;
  for (size_t i = 0; i < word.size(); i += 2) apart += word.substr(i, 2) + (i + 2 < word.size() ? "\u200C" : "");
  auto s = mountVocab<ShowVocab>(R"(<ch type="vocab"><voc ar=")" + word + R"(">hospital</voc><voc ar=")" + apart +
                            R"(">hospital</voc></ch>)");
  frame();
  engine->render();
  auto px = engine->renderer()->readPicture(int(W), int(H));
  const float joined = inkWidth(px, int(W), rowOf(*s, 0)->accessoryLabel()->bounds(nullptr));
  const float unjoined = inkWidth(px, int(W), rowOf(*s, 1)->accessoryLabel()->bounds(nullptr));
  EXPECT_GT(joined, W / 40);  // something was drawn
  EXPECT_LT(joined, 0.8f * unjoined) << "joined " << joined << " px, letters apart " << unjoined << " px";
}

}  // namespace
