// The typed-answer activities on the real application: missing letters ("missing"), missing
// word ("missing2") and dictation ("listenwrite"). Judging (letter case, blanks, answers of
// another length than the boxes), the score text and the feedback labels, boxes emptied or
// kept, one right answer judged once, a check while the instruction plays, typing through the
// keyboard hook with the focus moving between the letter boxes, the layouts, a lesson without
// words, and disposal with a focused box and everything pending.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/slide_types.h"
#include "objects/activities/typed/listen_write.h"
#include "objects/activities/typed/missing.h"
#include "objects/activities/typed/missing2.h"
#include "tests/app/slide_fixture.h"
#include "ui/focus.h"

using namespace quorvel;
using slidetest::expectRect;
using slidetest::findNamed;

namespace {

constexpr float W = 1280, H = 800;

std::string img(const std::string& picture, const std::string& missing, const std::string& word,
                const std::string& sound = "") {
  return "<img" + (sound.empty() ? std::string() : " sound=\"" + sound + "\"") + " missing=\"" + missing +
         "\" word=\"" + word + "\">" + picture + "</img>";
}
std::string slideOf(const std::string& type, const std::string& items, const std::string& sound = "",
                    const std::string& title = "Write.") {
  return "<ch type=\"" + type + "\" title=\"" + title + "\"" + (sound.empty() ? "" : " sound=\"" + sound + "\"") +
         ">" + items + "</ch>";
}
std::string dictation(const std::string& sound = "inst_write.mp3") {
  return "<ch type=\"listenwrite\" sound=\"" + sound + "\"><title>Listen and write.</title></ch>";
}
std::string vocab(const std::vector<std::string>& words) {
  std::string s = "<ch type=\"vocab\">";
  for (auto& w : words) s += "<voc image=\"" + w + ".png\" sound=\"" + w + ".mp3\">" + w + "</voc>";
  return s + "</ch>";
}

struct TypedTest : slidetest::SlideTest {
  std::shared_ptr<TypedAnswer> slideObj;

  std::shared_ptr<TypedAnswer> build(const std::string& markup) {
    auto type = SlideValue::fromText(markup).attr("type");
    slideObj = std::dynamic_pointer_cast<TypedAnswer>(findSlideType(type)->build(slide(markup)));
    EXPECT_TRUE(slideObj) << type;
    mount(slideObj);
    frame();
    return slideObj;
  }
  void dispose() {
    slideObj->removeFromParent(true);
    slideObj.reset();
    eng::SoundSystem::current().stopAll();
    sent.clear();
    sounds();
  }

  Missing& missing() { return dynamic_cast<Missing&>(*slideObj); }
  MissingWord& tile() { return dynamic_cast<MissingWord&>(*missing().tile); }
  MissingWord2& tile2() { return dynamic_cast<MissingWord2&>(*missing().tile); }
  ListenWrite& dictate() { return dynamic_cast<ListenWrite&>(*slideObj); }
  std::shared_ptr<ReadPicture> reading() { return dynamic_cast<Missing2&>(*slideObj).readPicture; }
  std::string score() const { return slideObj->scoreTitle->text(); }
  std::string letters() {
    std::string out;
    for (size_t i = 0; i < tile().boxCount(); i++) out += tile().array[i]->text().empty() ? "_" : tile().array[i]->text();
    return out;
  }

  // A finger on the input, then text through the keyboard hook (SDL's text input, the driver's
  // `type`).
  void typeInto(eng::Node& input, const std::string& text) {
    tap(input);
    engine->hooks().typeText(text);
    frame();
  }
  void key(const std::string& k) {
    engine->hooks().key(k);
    frame();
  }
  void check() { tap(*slideObj->check); }
  bool labelsShown() const { return slideObj->tryAgainTitle->visible() && slideObj->rightTitle->visible(); }
  bool labelsHidden() const { return !slideObj->tryAgainTitle->visible() && !slideObj->rightTitle->visible(); }
  static bool has(const std::vector<std::string>& files, const std::string& f) {
    return std::find(files.begin(), files.end(), "media/sounds/" + f) != files.end();
  }
};

const std::string kFamily = img("baby.png", "b-by", "a", "baby.mp3") + img("mother.png", "m-th-r", "oe", "mother.mp3") +
                            img("sister.png", "s-st--", "ier", "sister.mp3");

}  // namespace

// Three words with one, two and three missing letters, each answered wrong, then right: the
// score text, the faces, "TRY AGAIN" and the missed letters, the boxes emptied after a wrong
// check and kept after a right one, letters typed in the other case, the next word after the
// happy sound, and "right" after the last.
TEST_F(TypedTest, MissingLettersPlayedToTheEnd) {
  build(slideOf("missing", kFamily, "inst_missing_letters.mp3"));
  EXPECT_EQ(score(), " 0/0 ");
  runUntilQuiet();
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/inst_missing_letters.mp3", "media/sounds/baby.mp3"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
  sent.clear();

  struct Step {
    const char* wrong;
    const char* missed;
    const char* right;  // in the other case than the data
  };
  const Step steps[] = {{"e", "Missed Letter: \na", "A"}, {"ox", "Missed Letters: \no, e", "OE"},
                        {"iex", "Missed Letters: \ni, e, r", "IeR"}};
  int tries = 0;
  for (size_t w = 0; w < 3; w++) {
    SCOPED_TRACE(w);
    ASSERT_EQ(missing().index, w);
    if (w > 0) EXPECT_EQ(played(sounds()).back(), "media/sounds/" + missing().current().sound);
    EXPECT_FALSE(slideObj->happy->visible());
    EXPECT_FALSE(slideObj->sad->visible());
    typeInto(*tile().array[0], steps[w].wrong);
    check();
    tries++;
    EXPECT_EQ(score(), std::to_string(w) + "/" + std::to_string(tries));
    EXPECT_TRUE(slideObj->sad->visible());
    EXPECT_FALSE(slideObj->happy->visible());
    EXPECT_TRUE(labelsShown());
    EXPECT_EQ(slideObj->tryAgainTitle->text(), "TRY AGAIN");
    EXPECT_EQ(slideObj->rightTitle->text(), steps[w].missed);
    EXPECT_EQ(letters(), std::string(tile().boxCount(), '_'));
    EXPECT_TRUE(tile().array[0]->promptLabel()->visible());
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/sadSound.mp3"});
    runUntilQuiet();
    EXPECT_TRUE(labelsShown());  // until the next right answer

    typeInto(*tile().array[0], steps[w].right);
    check();
    tries++;
    EXPECT_EQ(score(), std::to_string(w + 1) + "/" + std::to_string(tries));
    EXPECT_TRUE(slideObj->happy->visible());
    EXPECT_FALSE(slideObj->sad->visible());
    EXPECT_TRUE(labelsHidden());
    EXPECT_EQ(letters(), steps[w].right);  // the letters stay during the happy sound
    EXPECT_EQ(count("right"), 0);
    runUntilQuiet();
  }
  EXPECT_EQ(score(), "3/6");
  EXPECT_EQ(count("right"), 1);
  const auto ev = events();
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "react:happy"), 3);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "react:sad"), 3);
}

// The judging of the letter boxes: either case of the data's letter, nothing else; an answer
// longer or shorter than the number of boxes is wrong and reads no box that is not there.
TEST_F(TypedTest, LettersJudgedByCaseAndLength) {
  struct Case {
    const char* missing;
    const char* word;
    std::vector<std::string> typed;
    bool right;
  };
  const Case cases[] = {
      {"c-t", "a", {"a"}, true},        {"c-t", "a", {"A"}, true},       {"-ello", "H", {"h"}, true},
      {"-ello", "H", {"H"}, true},      {"c-t", "a", {" "}, false},      {"c-t", "a", {""}, false},
      {"c-t", "a", {"e"}, false},       {"c-t", "a", {"a "}, false},     {"s-st--", "ier", {"i", "e", "r"}, true},
      {"s-st--", "ier", {"i", "r", "e"}, false},
      {"c-t", "", {"a"}, false},        // the answer is shorter than the boxes
      {"c-t", "ab", {"a"}, false},      // longer
      {"cat", "", {}, true},            // nothing to type
      {"cat", "a", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.missing) + " / " + c.word);
    auto t = std::make_shared<MissingWord>(MissingItem{"cat.png", "", c.word, c.missing});
    host->addChild(t);
    ASSERT_EQ(t->boxCount(), c.typed.size());
    EXPECT_EQ(t->array.size(), std::string(c.missing).size());
    for (size_t i = 0; i < c.typed.size(); i++) t->array[i]->setText(c.typed[i]);
    EXPECT_EQ(t->validateLetters(), c.right);
    t->removeFromParent(true);
  }
}

// The letter boxes through the keyboard hook: a word typed at once runs through the boxes,
// Backspace in an empty box goes back, and a tap on the check button takes the focus (and the
// on-screen keyboard) away.
TEST_F(TypedTest, LetterBoxesTakeTheWordAsTheChildTypesIt) {
  slidetest::SdlTextInput sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  build(slideOf("missing", img("sister.png", "s-st--", "ier")));
  EXPECT_EQ(ui::Focus::current(), nullptr);
  EXPECT_FALSE(slidetest::SdlTextInput::active());
  typeInto(*tile().array[0], "iex");
  EXPECT_EQ(letters(), "iex");
  EXPECT_TRUE(tile().array[2]->hasFocus());
  EXPECT_TRUE(slidetest::SdlTextInput::active());
  key("Backspace");
  key("Backspace");
  EXPECT_EQ(letters(), "i__");
  EXPECT_TRUE(tile().array[1]->hasFocus());
  engine->hooks().typeText("er");
  EXPECT_EQ(letters(), "ier");
  check();
  EXPECT_EQ(score(), "1/1");
  EXPECT_EQ(ui::Focus::current(), nullptr);
  EXPECT_FALSE(slidetest::SdlTextInput::active());
}

// From a right check until the next item the check button judges nothing, in all three
// activities; a happy sound cut by listen-again lets it judge again, and the item still
// advances once. After the last item a further right answer is judged (the player keeps the
// last slide of a lesson) and sends "right" again.
TEST_F(TypedTest, ARightAnswerIsJudgedOnce) {
  useLesson(vocab({"cat", "dog"}));
  struct Kind {
    std::string markup;
    std::function<void(TypedTest&)> answer;  // types the current item's right answer
  };
  const Kind kinds[] = {
      {slideOf("missing", img("cat.png", "c-t", "a", "cat.mp3") + img("dog.png", "d-g", "o", "dog.mp3")),
       [](TypedTest& t) { t.typeInto(*t.tile().array[0], t.missing().current().word); }},
      {slideOf("missing2", img("cat.png", "A .....", "cat", "cat.mp3") + img("dog.png", "A .....", "dog", "dog.mp3")),
       [](TypedTest& t) {
         t.tile2().input->setText("");
         t.typeInto(*t.tile2().input, t.missing().current().word);
       }},
      {dictation(""), [](TypedTest& t) {
         t.dictate().answer->setText("");
         t.typeInto(*t.dictate().answer, t.dictate().current().word);
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.markup);
    build(k.markup);
    sounds();
    k.answer(*this);
    check();
    EXPECT_EQ(score(), "1/1");
    EXPECT_TRUE(slideObj->checkLocked());
    EXPECT_TRUE(has(played(sounds()), "happySound.mp3"));
    check();
    check();
    EXPECT_EQ(score(), "1/1");
    EXPECT_TRUE(played(sounds()).empty());

    tap(*slideObj->listenAgain);  // cuts the happy sound: its end will never come
    EXPECT_FALSE(slideObj->checkLocked());
    check();
    EXPECT_EQ(score(), "2/2");
    runUntilQuiet();
    EXPECT_FALSE(slideObj->checkLocked());
    EXPECT_EQ(count("right"), 0);
    k.answer(*this);  // the second item
    check();
    check();
    runUntilQuiet();
    EXPECT_EQ(score(), "3/3");
    EXPECT_EQ(count("right"), 1);
    k.answer(*this);
    check();
    runUntilQuiet();
    EXPECT_EQ(score(), "4/4");
    EXPECT_EQ(count("right"), 2);
    dispose();
  }
}

// A right check while the instruction still plays stops the instruction, so its end does not
// start the word's sound over the happy sound: the next word comes when the happy sound ends.
// (The instruction here is shorter than the happy sound.)
TEST_F(TypedTest, ACheckDuringTheInstructionStopsIt) {
  for (const char* type : {"missing", "missing2"}) {
    SCOPED_TRACE(type);
    const bool letters = std::string(type) == "missing";
    build(slideOf(type,
                  letters ? img("cat.png", "c-t", "a", "baby.mp3") + img("dog.png", "d-g", "o", "dog.mp3")
                          : img("cat.png", "A .....", "cat", "baby.mp3") + img("dog.png", "A .....", "dog", "dog.mp3"),
                  "cat.mp3"));
    ASSERT_TRUE(slideObj->titleSound && slideObj->titleSound->playing());
    typeInto(letters ? static_cast<eng::Node&>(*tile().array[0]) : *tile2().input, letters ? "a" : "cat");
    check();
    EXPECT_TRUE(slideObj->titleSound->playing());  // the happy sound, in the slot
    runUntilQuiet();
    EXPECT_EQ(missing().index, 1u);
    const auto files = played(sounds());
    EXPECT_FALSE(has(files, "baby.mp3"));  // the first word's sound never came
    EXPECT_TRUE(has(files, "dog.mp3"));
    dispose();
  }
}

// Without an instruction sound the first word is heard only from listen-again; a word without
// a sound hides listen-again; a word without gaps is right at the first check; the title plays
// nothing.
TEST_F(TypedTest, MissingWithoutSounds) {
  build(slideOf("missing", img("cat.png", "cat", "") + img("dog.png", "d-g", "o", "dog.mp3")));
  runUntilQuiet();
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_FALSE(slideObj->listenAgain->visible());
  tap(*slideObj->titleText);
  EXPECT_TRUE(played(sounds()).empty());
  check();
  EXPECT_EQ(score(), "1/1");
  runUntilQuiet();
  EXPECT_EQ(missing().index, 1u);
  EXPECT_TRUE(slideObj->listenAgain->visible());
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/happySound.mp3", "media/sounds/dog.mp3"}));
}

// The tile of missing letters: the picture box and the letter row under it, the boxes and the
// fixed letters, the card 40 wider than the letters; a row wider than the picture widens its
// box; the tile centred under the title row. The frame's pieces of this activity.
TEST_F(TypedTest, MissingLayout) {
  build(slideOf("missing", img("cat.png", "c-t", "a") + img("watermelon.png", "w-t-rm-lon", "aee")));
  const float side = 0.42f * H;
  auto* t = &tile();
  expectRect(t->picture->bounds(nullptr), (W - side) / 2, H / 6 + H / 200, side, side);
  const eng::Rect row = t->letterRow->bounds(nullptr);
  EXPECT_NEAR(row.y, H / 6 + H / 200 + 1.1f * side, 0.5);
  EXPECT_NEAR(row.h, 0.4f * side, 0.5);
  EXPECT_NEAR(row.x + row.w / 2, W / 2, 0.5);
  const eng::Rect box = t->array[0]->bounds(nullptr);
  EXPECT_NEAR(box.w, 0.18f * side, 0.5);
  EXPECT_NEAR(box.h, 0.25f * side, 0.5);
  EXPECT_NEAR(box.y + box.h / 2, row.y + row.h / 2, 0.5);  // middle-aligned
  EXPECT_EQ(t->array[0]->maxChars(), 1u);
  EXPECT_EQ(t->array[0]->prompt(), "-");
  EXPECT_EQ(t->array.size(), 3u);
  EXPECT_FALSE(t->array[1]->stage());  // the inputs of the fixed letters are never shown
  float content = 0;
  for (auto& n : t->letterRow->items()) content += n->bounds(nullptr).w;
  EXPECT_NEAR(row.w, content + 40, 0.5);
  // The frame: check button, listen-again, score box.
  const eng::Rect c = slideObj->check->bounds(nullptr);
  EXPECT_NEAR(c.x, 0.7f * W, 0.5);
  EXPECT_NEAR(c.y + c.h / 2, 0.8f * H, 0.5);
  EXPECT_NEAR(c.h, 0.1f * H, 0.5);
  EXPECT_NEAR(slideObj->listenAgain->y(), H / 8, 0.5);
  EXPECT_NEAR(slideObj->scoreTitle->y(), H / 8 - 0.06f * H, 0.5);

  check();  // "c-t" typed nothing: wrong
  typeInto(*t->array[0], "a");
  check();
  runUntilQuiet();
  ASSERT_EQ(missing().index, 1u);
  t = &tile();
  const eng::Rect wide = t->letterRow->bounds(nullptr);
  ASSERT_GT(wide.w, side);
  EXPECT_NEAR(t->picture->bounds(nullptr).w, wide.w, 0.5);
  EXPECT_NEAR(t->picture->bounds(nullptr).x, wide.x, 0.5);
  EXPECT_NEAR(wide.x + wide.w / 2, W / 2, 0.5);
}

// The missing word: a sentence on one line or split by "nnn" with the gap in either line, the
// box as wide as its answer asks, judging without trimming, the right word shown as stored
// after a wrong check while the typed text stays, and the reading picture only where the slide
// names one.
TEST_F(TypedTest, MissingWordSentencesAndJudging) {
  struct Width {
    float stage;
    size_t letters;
    float width;
  };
  for (auto c : {Width{800, 5, 150}, Width{1920, 5, 279.6f}, Width{1280, 1, 68.4f}})
    EXPECT_NEAR(MissingWord2::inputWidth(c.stage, c.letters), c.width, 0.01) << c.stage;

  const float side = 0.45f * H, top = H / 6 + H / 200;
  build(slideOf("missing2",
                img("father.png", "This is my .....", "father", "thisismyfather.mp3") +
                    img("baby.png", "The ..... is small.nnnShe is my sister.", "baby") +
                    img("sister.png", "I love my mothernnnand my little .....", "Sister") + "<image></image>"));
  EXPECT_FALSE(reading());
  EXPECT_EQ(score(), "0/0");
  auto* t = &tile2();
  expectRect(t->picture->bounds(nullptr), 0, top, W, side);
  EXPECT_NEAR(t->gapRow->y(), 1.1f * side, 0.5);  // in the tile
  EXPECT_FALSE(t->plainLine);
  EXPECT_NEAR(t->input->bounds(nullptr).w, MissingWord2::inputWidth(W, 6), 0.5);
  EXPECT_NEAR(t->input->bounds(nullptr).h, 0.05f * W, 0.5);
  const eng::Rect c = slideObj->check->bounds(nullptr);
  expectRect(c, 0.7f * W, 0.95f * H, c.w, 0.1f * H);

  struct Try {
    const char* typed;
    bool right;
  };
  int n = 0;
  for (auto tr : {Try{" father", false}, Try{"father ", false}, Try{"fathers", false}, Try{"Father", true}}) {
    SCOPED_TRACE(tr.typed);
    t->input->setText("");
    typeInto(*t->input, tr.typed);
    check();
    n++;
    EXPECT_EQ(score(), std::to_string(tr.right ? 1 : 0) + "/" + std::to_string(n));
    EXPECT_EQ(t->input->text(), tr.typed);  // kept, right or wrong
    if (!tr.right) {
      EXPECT_TRUE(labelsShown());
      EXPECT_EQ(slideObj->rightTitle->text(), "Right answer : \nfather");
    } else {
      EXPECT_TRUE(labelsHidden());
    }
  }
  runUntilQuiet();

  // The gap in the first line, the plain line under the gap row.
  t = &tile2();
  ASSERT_TRUE(t->plainLine);
  EXPECT_NEAR(t->gapRow->y(), 1.1f * side, 0.5);  // in the tile
  EXPECT_NEAR(t->plainLine->y(), t->gapRow->y() + 1.1f * t->gapRow->height(), 0.5);
  EXPECT_EQ(t->plainLine->text(), "She is my sister.");
  EXPECT_NEAR(t->plainLine->x() + t->plainLine->width() / 2, W / 2, 0.5);
  typeInto(*t->input, "BABY");
  check();
  runUntilQuiet();

  // The gap in the second line, directly under the plain line; the answer shown as stored.
  t = &tile2();
  EXPECT_NEAR(t->plainLine->y(), 1.1f * side, 0.5);
  EXPECT_NEAR(t->gapRow->y(), t->plainLine->y() + t->plainLine->height(), 0.5);
  EXPECT_EQ(t->plainLine->text(), "I love my mother");
  typeInto(*t->input, "brother");
  check();
  EXPECT_EQ(slideObj->rightTitle->text(), "Right answer : \nSister");
  dispose();

  build(slideOf("missing2", img("cat.png", "A .....", "cat") + "<image>u10_practice.png</image>"));
  auto picture = reading();
  ASSERT_TRUE(picture);
  EXPECT_EQ(slideObj->childIndex(picture.get()), int(slideObj->numChildren()) - 1);  // on top
  EXPECT_NEAR(picture->readButton->y(), H / 12, 0.5);  // half the title row
}

// Dictation over the lesson's word list: at most 15 words; the check button only while the box
// holds text; judging without trimming; "TRY AGAIN" and the word as stored stay through the
// further tries and the happy sound, and go with the next word, which empties the box. A title
// touch after a check replays the instruction with the reaction requested last.
TEST_F(TypedTest, DictationOfTheLessonWords) {
  std::vector<std::string> twenty;
  for (int i = 0; i < 20; i++) twenty.push_back("cat");
  useLesson(vocab(twenty) + dictation());
  build(dictation());
  EXPECT_EQ(dictate().list.size(), 15u);
  dispose();

  useLesson(vocab({"cat", "dog"}) + dictation());
  build(dictation());
  ASSERT_EQ(dictate().list.size(), 2u);
  auto& answer = *dictate().answer;
  EXPECT_EQ(score(), "0/0");
  expectRect(answer.bounds(nullptr), W / 3, 0.28f * H, W / 3, H / 10);
  expectRect(dictate().picture->bounds(nullptr), 0.1f * W, 0.48f * H, 0.8f * W, 0.4f * H);
  const eng::Rect c = slideObj->check->bounds(nullptr);
  EXPECT_NEAR(c.x, 0.7f * W, 0.5);
  EXPECT_NEAR(c.y + c.h / 2, 0.33f * H, 0.5);
  EXPECT_FALSE(slideObj->check->visible());
  runUntilQuiet();  // the instruction, then the first word
  EXPECT_TRUE(slideObj->listenAgain->visible());
  EXPECT_EQ(played(sounds()),
            (std::vector<std::string>{"media/sounds/inst_write.mp3", "media/sounds/" + dictate().current().sound}));

  typeInto(answer, "x");
  EXPECT_TRUE(slideObj->check->visible());
  key("Backspace");
  EXPECT_FALSE(slideObj->check->visible());
  const std::string word = dictate().current().word;
  typeInto(answer, word + " ");
  check();
  EXPECT_EQ(score(), "0/1");
  EXPECT_TRUE(slideObj->sad->visible());
  EXPECT_TRUE(labelsShown());
  EXPECT_EQ(slideObj->rightTitle->text(), "Right Answer : \n" + word);
  EXPECT_EQ(answer.text(), word + " ");
  runUntilQuiet();
  sent.clear();
  tap(*slideObj->titleText);  // the slot is free again for a finger once the sad sound ended
  run(0.1);
  EXPECT_EQ(events(), std::vector<std::string>{"react:sad"});

  answer.setText(word == "cat" ? "CAT" : "Dog");  // either case is right
  check();
  EXPECT_EQ(score(), "1/2");
  EXPECT_TRUE(slideObj->happy->visible());
  EXPECT_TRUE(labelsShown());  // through the happy sound
  runUntilQuiet();
  EXPECT_EQ(dictate().index, 1u);
  EXPECT_EQ(answer.text(), "");
  EXPECT_FALSE(slideObj->check->visible());
  EXPECT_TRUE(labelsHidden());
  EXPECT_FALSE(slideObj->happy->visible());
}

// A lesson without a vocabulary list (or with an empty one): nothing is built but the title,
// which plays nothing; a check button that never shows.
TEST_F(TypedTest, DictationWithoutWordsShowsTheTitleOnly) {
  for (const std::string& lesson : {dictation(), vocab({}) + dictation()}) {
    useLesson(lesson);
    build(dictation());
    EXPECT_TRUE(dictate().list.empty());
    EXPECT_FALSE(dictate().answer);
    EXPECT_FALSE(slideObj->scoreTitle->visible());
    EXPECT_FALSE(slideObj->check->visible());
    tap(*slideObj->titleText);
    runUntilQuiet();
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(sent.empty());
    dispose();
  }
}

// Disposed with a focused box (the keyboard up), the feedback sound and its "react" pending,
// pictures loading and, in the missing-word slide, the reading picture fading in: the keyboard
// goes down, and nothing plays or is sent afterwards.
TEST_F(TypedTest, DisposalWithAFocusedBoxIsInert) {
  slidetest::SdlTextInput sdl;
  ASSERT_TRUE(sdl.ok) << SDL_GetError();
  useLesson(vocab({"cat", "dog"}));
  const std::string slides[] = {
      slideOf("missing", img("cat.png", "c--", "at", "cat.mp3") + img("dog.png", "d-g", "o"), "inst_missing_letters.mp3"),
      slideOf("missing2", img("cat.png", "A .....", "cat", "cat.mp3") + "<image>u10_practice.png</image>",
              "inst_missing_word.mp3"),
      dictation()};
  for (const std::string& markup : slides) {
    SCOPED_TRACE(markup);
    for (bool right : {true, false}) {
      build(markup);
      const std::string type = slideObj->xml().attribute("type").value();
      ui::EditableText& box = type == "missing"    ? static_cast<ui::EditableText&>(*tile().array[0])
                              : type == "missing2" ? static_cast<ui::EditableText&>(*tile2().input)
                                                   : static_cast<ui::EditableText&>(*dictate().answer);
      typeInto(box, right ? (type == "missing" ? "at" : "cat") : "x");
      check();  // the feedback sound plays, its "react" waits
      if (type == "missing2") tap(*reading()->readButton);  // the picture fades in over a second
      box.focus();
      ASSERT_TRUE(slidetest::SdlTextInput::active());
      sent.clear();
      sounds();
      std::weak_ptr<TypedAnswer> weak = slideObj;
      slideObj->removeFromParent(true);
      slideObj.reset();
      EXPECT_FALSE(slidetest::SdlTextInput::active());
      EXPECT_EQ(ui::Focus::current(), nullptr);
      run(3);
      EXPECT_TRUE(played(sounds()).empty());
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(weak.expired());
      EXPECT_FALSE(engine->hooks().typeText && ui::Focus::typeText("late"));
    }
  }
}
