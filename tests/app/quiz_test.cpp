// The vocabulary quizzes on the real application, over lessons of our own put into the asset
// store as the content file: the word list, the questions and their options, judging, the
// flags of the picture quizzes, the lock after a right pick, and lessons with too few words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/slide_types.h"
#include "objects/activities/quizzes/lesson_word_list.h"
#include "objects/activities/quizzes/look_choose.h"
#include "objects/activities/quizzes/mcq_new.h"
#include "objects/activities/frame/op_text.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::findNamed;

namespace {

const std::vector<std::string> kWords = {"mother", "father", "sister", "brother", "baby",  "grandma", "grandpa",
                                         "family", "house",  "door",   "window",  "bed",   "chair",   "table",
                                         "kitchen", "apple", "banana", "orange",  "grapes", "lemon"};

std::string voc(const std::string& w, const std::string& key = "") {
  const std::string k = key.empty() ? w : key;
  return "<voc ar=\"x\" image=\"" + k + ".png\" sound=\"" + k + ".mp3\">" + w + "</voc>";
}
std::string vocab(const std::vector<std::string>& words) {
  std::string s = "<ch type=\"vocab\">";
  for (auto& w : words) s += voc(w);
  return s + "</ch>";
}
std::vector<std::string> firstWords(size_t n) { return {kWords.begin(), kWords.begin() + std::ptrdiff_t(n)}; }

std::string quizSlide(const std::string& type, const std::string& sound = "inst_listen_choose.mp3") {
  return "<ch type=\"" + type + "\" sound=\"" + sound + "\"><title>Listen and choose.</title></ch>";
}

struct QuizTest : slidetest::SlideTest {
  std::shared_ptr<WordQuiz> quiz;

  std::shared_ptr<WordQuiz> build(const std::string& markup) {
    auto type = SlideValue::fromText(markup).attr("type");
    auto s = findSlideType(type)->build(slide(markup));
    quiz = std::dynamic_pointer_cast<WordQuiz>(s);
    EXPECT_TRUE(quiz) << type;
    mount(quiz);
    frame();
    return quiz;
  }
  std::vector<std::string> optionWords() const {
    std::vector<std::string> out;
    for (auto& o : quiz->options) out.push_back(o.word);
    return out;
  }
  eng::Node& option(const std::string& word) {
    auto n = findNamed(quiz->optionGroup, word);
    EXPECT_TRUE(n) << word;
    return *n;
  }
  std::string wrongWord() const {
    for (auto& o : quiz->options)
      if (o.word != quiz->target().word) return o.word;
    return "";
  }
  // Picks the right option and waits for the next question (or the end).
  void answer() {
    const size_t i = quiz->index;
    tap(option(quiz->target().word));
    runUntil([&] { return quiz->index != i || count("right") > 0; });
  }
};

}  // namespace

TEST_F(QuizTest, TwentyWordsGiveFifteenQuestionsOfFourOptions) {
  useLesson(vocab(kWords));
  build(quizSlide("readlisten"));
  ASSERT_EQ(quiz->list.size(), 15u);
  std::set<std::string> targets;
  for (size_t q = 0; q < 15; q++) {
    SCOPED_TRACE(q);
    ASSERT_EQ(quiz->index, q);
    auto words = optionWords();
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 4u);
    EXPECT_EQ(std::count(words.begin(), words.end(), quiz->list[q].word), 1);
    // Every option is on show, named by its word.
    for (auto& w : words) EXPECT_TRUE(findNamed(quiz->optionGroup, w));
    targets.insert(quiz->target().word);
    answer();
  }
  EXPECT_EQ(targets.size(), 15u);
  EXPECT_EQ(count("right"), 1);
  EXPECT_EQ(quiz->scoreTitle->text(), "15/15");
  // Another build draws another 15, in another order.
  auto again = LessonWordList::build(true);
  ASSERT_EQ(again.size(), 15u);
  std::vector<std::string> a, b;
  for (size_t i = 0; i < 15; i++) a.push_back(quiz->list[i].word), b.push_back(again[i].word);
  EXPECT_NE(a, b);
  EXPECT_EQ(LessonWordList::build(false).size(), 20u);
}

// Distractors are entries with another word: four words give every question all four, a word
// written twice is never its own distractor, and fewer words give fewer options.
TEST_F(QuizTest, DistractorsAmongOtherWords) {
  struct Case {
    const char* name;
    std::string vocab;
    std::vector<size_t> optionCounts;  // by question
  };
  const std::vector<Case> cases = {
      {"four words", vocab(firstWords(4)), {4, 4, 4, 4}},
      {"a word twice", "<ch type=\"vocab\">" + voc("mother") + voc("mother", "grandma") + voc("father") + voc("baby") +
                           voc("sister") + "</ch>",
       {4, 4, 4, 4, 4}},
      {"two words", vocab(firstWords(2)), {2, 2}},
      {"one word", vocab(firstWords(1)), {1}},
      {"the word twice only", "<ch type=\"vocab\">" + voc("mother") + voc("mother", "grandma") + "</ch>", {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    useLesson(c.vocab);
    build(quizSlide("lookchoose"));
    ASSERT_EQ(quiz->list.size(), c.optionCounts.size());
    if (c.optionCounts.size() == 4) {
      auto words = optionWords();
      EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), (std::set<std::string>{"mother", "father", "sister", "brother"}));
    }
    for (size_t q = 0; q < c.optionCounts.size(); q++) {
      auto words = optionWords();
      EXPECT_EQ(words.size(), c.optionCounts[q]) << q;
      EXPECT_EQ(std::count(words.begin(), words.end(), quiz->target().word), 1) << q;
      EXPECT_EQ(quiz->options.size(), quiz->optionGroup->items().size());
      answer();
    }
    EXPECT_EQ(count("right"), 1);
    quiz->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
    sent.clear();
  }
}

// No vocabulary slide: an empty quiz that sends nothing; two: the first in document order.
TEST_F(QuizTest, LessonsWithoutOrWithSeveralWordLists) {
  useLesson("<ch type=\"image\">a.png</ch>");
  for (const char* type : {"readlisten", "readonly", "listenonly", "lookchoose"}) {
    SCOPED_TRACE(type);
    build(quizSlide(type));
    EXPECT_TRUE(quiz->list.empty());
    EXPECT_FALSE(quiz->optionGroup);
    tap(*quiz->titleText);
    run(2);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(played(sounds()).empty());
    quiz->removeFromParent(true);
  }
  useLesson(vocab({"apple", "banana", "orange", "grapes"}) + "</part><part id=\"B\">" + vocab(firstWords(6)));
  auto list = LessonWordList::build(true);
  std::set<std::string> words;
  for (auto& e : list) words.insert(e.word);
  EXPECT_EQ(words, (std::set<std::string>{"apple", "banana", "orange", "grapes"}));
  EXPECT_EQ(list[0].image, list[0].word + ".png");
  EXPECT_EQ(list[0].sound, list[0].word + ".mp3");
}

// The three picture quizzes: the word written on a card and/or spoken.
TEST_F(QuizTest, PictureQuizFlags) {
  struct Case {
    const char* type;
    bool card, spoken;
  };
  useLesson(vocab(firstWords(6)));
  for (auto c : {Case{"readlisten", true, true}, Case{"readonly", true, false}, Case{"listenonly", false, true}}) {
    SCOPED_TRACE(c.type);
    build(quizSlide(c.type));
    auto& q = static_cast<MCQNEW&>(*quiz);
    sounds();
    std::vector<std::string> words;
    bool listenShown = false;
    for (int i = 0; i < 3; i++) {
      EXPECT_EQ(bool(q.wordCard), c.card);
      if (c.card) {
        EXPECT_EQ(q.wordCard->text(), q.target().word);
      }
      words.push_back("media/sounds/" + q.target().sound);
      runUntil([&] { return playingCount() == 0; });
      listenShown = listenShown || q.listenAgain->visible();
      answer();
    }
    auto log = played(sounds());
    for (auto& w : words) EXPECT_EQ(std::count(log.begin(), log.end(), w) > 0, c.spoken) << w;
    EXPECT_EQ(listenShown, c.spoken);
    quiz->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
  }
}

// After a right pick the pictures are locked until the next question; cutting the happy
// sound short unlocks them, and a new right pick moves on.
TEST_F(QuizTest, CutHappySoundUnlocksTheOptions) {
  useLesson(vocab(firstWords(6)));
  for (const char* cut : {"listen-again", "leaving the title"}) {
    SCOPED_TRACE(cut);
    build(quizSlide("readlisten"));
    runUntil([&] { return quiz->listenAgain->visible(); });
    const std::string first = quiz->target().word;
    if (std::string(cut) == "leaving the title") hover(*quiz->titleText);
    tap(option(first));
    EXPECT_FALSE(quiz->optionGroup->touchable());
    tap(option(wrongWord()));  // locked: not judged
    EXPECT_EQ(quiz->scoreTitle->text(), "1/1");
    if (std::string(cut) == "listen-again") {
      tap(*quiz->listenAgain);
    } else {
      mouseAway();
    }
    EXPECT_TRUE(quiz->optionGroup->touchable());
    runUntilQuiet();
    EXPECT_EQ(quiz->index, 0u);
    EXPECT_EQ(quiz->target().word, first);
    answer();
    EXPECT_EQ(quiz->index, 1u);
    EXPECT_EQ(quiz->scoreTitle->text(), "2/2");
    quiz->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
  }
}

// "listenonly" without an instruction to wait for speaks the first word at once.
TEST_F(QuizTest, ListenOnlyWithoutInstructionSpeaksTheFirstWord) {
  useLesson(vocab(firstWords(5)));
  for (const char* sound : {"", "no_such_sound.mp3"}) {
    SCOPED_TRACE(sound);
    build(quizSlide("listenonly", sound));
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/" + quiz->target().sound});
    EXPECT_TRUE(quiz->listenAgain->visible());
    EXPECT_FALSE(static_cast<MCQNEW&>(*quiz).wordCard);
    run(0.5);
    EXPECT_TRUE(sent.empty());
    quiz->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
  }
}

TEST_F(QuizTest, ScoreAfterAWrongAndARightPick) {
  useLesson(vocab(firstWords(5)));
  build(quizSlide("readonly"));
  runUntilQuiet();
  tap(option(wrongWord()));
  EXPECT_EQ(quiz->scoreTitle->text(), "0/1");
  EXPECT_TRUE(quiz->sad->visible());
  EXPECT_FALSE(quiz->happy->visible());
  tap(option(quiz->target().word));
  EXPECT_EQ(quiz->scoreTitle->text(), "1/2");
  EXPECT_TRUE(quiz->happy->visible());
  EXPECT_FALSE(quiz->sad->visible());
  run(0.1);
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak", "react:sad", "react:happy"}));
  runUntil([&] { return quiz->index == 1; });
  EXPECT_FALSE(quiz->happy->visible());
}

// The word quiz's mascot requests set no reaction of their own, and leaving its title only
// stops the instruction.
TEST_F(QuizTest, LookChooseMascotAndTitle) {
  useLesson(vocab(firstWords(5)));
  ContentScreen::reactType = "sad";  // whatever a slide asked for last
  build(quizSlide("lookchoose"));
  EXPECT_TRUE(sent.empty());  // "react" comes 0.1 s later
  run(0.1);
  EXPECT_EQ(events(), std::vector<std::string>{"react:sad"});
  hover(*quiz->titleText);
  mouseAway();  // stops the instruction: no "stopSpeak", and its end never comes
  runUntilQuiet();
  EXPECT_EQ(events(), std::vector<std::string>{"react:sad"});
  hover(*quiz->titleText);  // the slot is empty: a replay, "react" 0.1 s later
  run(0.1);
  runUntilQuiet();
  EXPECT_EQ(events(), (std::vector<std::string>{"react:sad", "react:sad", "stopSpeak"}));
  EXPECT_FALSE(quiz->listenAgain->visible());
  // The options stay touchable after a right pick: a second right tap counts again.
  tap(option(quiz->target().word));
  tap(option(quiz->target().word));
  EXPECT_EQ(quiz->scoreTitle->text(), "2/2");
}

// Both quizzes set their four options in two rows of two under the word card or the picture.
TEST_F(QuizTest, QuestionLayouts) {
  const float W = 1280, H = 800, G = 2 * H / 3;
  struct Case {
    const char* type;
    float optionW, optionH;
  };
  useLesson(vocab(firstWords(6)));
  for (auto c : {Case{"readonly", G / 2.2f, G / 2.2f}, Case{"lookchoose", 3 * W / 4 / 2.2f, 0.28f * H}}) {
    SCOPED_TRACE(c.type);
    build(quizSlide(c.type));
    run(0.1);
    std::set<float> rows, columns;
    for (auto& k : quiz->optionGroup->items()) {
      auto b = k->bounds(nullptr);
      EXPECT_NEAR(b.w, c.optionW, 0.5);
      EXPECT_NEAR(b.h, c.optionH, 0.5);
      rows.insert(std::round(b.y));
      columns.insert(std::round(b.x));
    }
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(columns.size(), 2u);
    if (std::string(c.type) == "readonly") {
      auto& q = static_cast<MCQNEW&>(*quiz);
      const float w = float(q.target().word.size()) * 0.026f * W + 30;
      slidetest::expectRect(q.wordCard->bounds(nullptr), (W - w) / 2, H / 8, w, H / 6);
      EXPECT_NEAR(*rows.begin(), H / 3.3f, 0.5);
    } else {
      auto& q = static_cast<LookChoose&>(*quiz);
      slidetest::expectRect(q.picture->bounds(nullptr), (W - 0.3f * H) / 2, H / 6 + 5, 0.3f * H, 0.3f * H);
      EXPECT_NEAR(*rows.begin(), 0.45f * H, 0.5);
      slidetest::expectRect(q.scoreFrame->bounds(nullptr), 4 * W / 5, H / 8, 0.16f * W, 0.08f * H + 10);
    }
    quiz->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
  }
}
