/*
 * Maps the type string of a slide to a table row that says how its object is built, placed and
 * torn down. findSlideType() scans the rows from the top, and tearDownGame() later applies the
 * teardown flags of the same row to the object. The table is not const, because
 * overrideSlideBuilder() writes a builder into its row. Supporting another slide type therefore
 * means adding a row, plus a builder template if the class needs more than the slide value.
 */
#include "app/slide_types.h"

#include <iterator>
#include <vector>

#include "objects/activities/complete/complete_the_word.h"
#include "objects/activities/dialogue/listen_complete.h"
#include "objects/activities/comprehension/comprehension.h"
#include "objects/activities/look_answer/look_answer.h"
#include "objects/activities/look_answer/sum.h"
#include "objects/activities/gap/mcq2.h"
#include "objects/activities/gap/mcq3.h"
#include "objects/activities/quizzes/look_choose.h"
#include "objects/activities/match/match_q.h"
#include "objects/activities/mcq/mcq.h"
#include "objects/activities/order/order_q.h"
#include "objects/activities/order/order_with_pic_q.h"
#include "objects/activities/passage/fill_space.h"
#include "objects/activities/phonics/blend.h"
#include "objects/activities/phonics/reading_q.h"
#include "objects/activities/rocket/rocket_word.h"
#include "objects/activities/typed/listen_write.h"
#include "objects/activities/typed/missing.h"
#include "objects/activities/typed/missing2.h"
#include "objects/activities/typed/punctuation.h"
#include "objects/games/coloring/coloring.h"
#include "objects/games/helicopter/helicopter_game.h"
#include "objects/games/memory/memory_game.h"
#include "objects/games/puzzle/puzzle_show.h"
#include "objects/player/clip_slide.h"
#include "objects/player/picture_slide.h"
#include "objects/player/video_slide.h"
#include "objects/activities/quizzes/mcq_new.h"
#include "objects/activities/sequence/sequence.h"
#include "objects/activities/vocab/show_vocab.h"
#include "objects/games/rocket/rocket_game.h"
#include "objects/games/space/space_ship_game.h"
#include "objects/player/slide_object.h"

namespace quorvel {

namespace {

// These flags are positional, unlike the Teardown values below, which name their fields.
// Reordering the members of SlideEvents would change the meaning of these sets without a compile
// error.
constexpr SlideEvents kNone{};
constexpr SlideEvents kRight{true, false, false};
constexpr SlideEvents kAll{true, true, true};
constexpr SlideEvents kMascot{false, true, true};

using P = Placement;
// Fields that are not named keep the defaults of Teardown, so each constant spells out just the
// steps it asks for.
constexpr Teardown kKeep{};
constexpr Teardown kStopTimers{.stopTimers = true};
constexpr Teardown kTimersSoundDispose{.stopTimers = true, .stopSound = true, .dispose = true};
constexpr Teardown kRemoved{.markRemoved = true};
constexpr Teardown kRemovedTimersDispose{.stopTimers = true, .markRemoved = true, .dispose = true};
constexpr Teardown kRemovedDispose{.markRemoved = true, .dispose = true};

// Instantiated once for each slide class, which gives the rows functions of one signature although
// the classes differ. The class needs a constructor that takes a SlideValue.
template <class S>
std::shared_ptr<SlideObject> build(const SlideValue& v) {
  return std::make_shared<S>(v);
}
// The pool games take no slide.
template <class S>
std::shared_ptr<SlideObject> buildWithoutSlide(const SlideValue&) {
  return std::make_shared<S>();
}
// The flags are template arguments because a builder is handed only the slide value. "readlisten"
// is <true, true>, "readonly" <false, true> and "listenonly" <true, false>, all of the same class.
template <bool hasSound, bool hasImage>
std::shared_ptr<SlideObject> buildMcqNew(const SlideValue& v) {
  return std::make_shared<MCQNEW>(v, hasSound, hasImage);
}
// "compAnswer" passes true and "compChoose" false to one class; their rows differ in the events as
// well.
template <bool answer>
std::shared_ptr<SlideObject> buildComprehension(const SlideValue& v) {
  return std::make_shared<Comprehension>(v, answer);
}

// "fill" and "drag" are one class; "drag" adds the word bank.
template <bool hasOptions>
std::shared_ptr<SlideObject> buildFillSpace(const SlideValue& v) {
  return std::make_shared<FillSpace>(v, hasOptions);
}

// Types are compared exactly, so case matters: "orderPic" has a capital and "listenwrite" has
// none. "mcq3", "mcq4" and "mcq5" share a builder and differ only in name. A row's position is its
// index for slideTypeAt(). Teardown flags work only on a row whose object is an ArcadeGame, and
// the builder's class has to fit the placement given beside it.
SlideType kTypes[] = {
    // type, builder, events, mascot hidden, placement, teardown
    {"vid", build<VideoSlide>, kNone, true, P::VideoBox, kKeep},
    {"swf", build<ClipSlide>, kNone, false, P::OverArea, kKeep},
    {"image", build<PictureSlide>, kNone, true, P::OverArea, kKeep},
    {"mcq", build<MCQ>, kAll, false, P::Area, kKeep},
    {"mcq2", build<MCQ2>, kAll, false, P::Area, kKeep},
    {"mcq3", build<MCQ3>, kAll, false, P::Area, kKeep},
    {"mcq4", build<MCQ3>, kAll, false, P::Area, kKeep},
    {"mcq5", build<MCQ3>, kAll, false, P::Area, kKeep},
    {"readlisten", buildMcqNew<true, true>, kAll, false, P::Area, kKeep},
    {"readonly", buildMcqNew<false, true>, kAll, false, P::Area, kKeep},
    {"listenonly", buildMcqNew<true, false>, kAll, false, P::Area, kKeep},
    {"lookchoose", build<LookChoose>, kAll, false, P::Area, kKeep},
    {"match", build<MatchQ>, kRight, true, P::Area, kKeep},
    {"order", build<OrderQ>, kRight, false, P::Area, kKeep},
    {"orderPic", build<OrderWithPicQ>, kRight, false, P::Area, kKeep},
    {"sequence", build<Sequence>, kNone, false, P::Area, kKeep},
    {"missing", build<Missing>, kAll, false, P::Area, kKeep},
    {"missing2", build<Missing2>, kAll, false, P::Area, kKeep},
    {"listenComplete", build<ListenComplete>, kAll, true, P::Area, kKeep},
    {"listenwrite", build<ListenWrite>, kAll, false, P::Area, kKeep},
    {"fill", buildFillSpace<false>, kRight, true, P::Area, kKeep},
    {"drag", buildFillSpace<true>, kRight, true, P::Area, kKeep},
    {"punctuation", build<Punctuation>, kAll, false, P::Area, kKeep},
    {"compAnswer", buildComprehension<true>, kNone, false, P::Area, kKeep},
    {"compChoose", buildComprehension<false>, kRight, false, P::Area, kKeep},
    {"lookAnswer", build<LookAnswer>, kAll, false, P::Area, kKeep},
    {"sum", build<Sum>, kAll, false, P::Area, kKeep},
    {"completeword", build<CompleteTheWord>, kNone, false, P::Area, kKeep},
    {"rocketWord", build<RocketWord>, kAll, false, P::Area, kKeep},
    {"reading", build<ReadingQ>, kNone, false, P::ReadingBox, kKeep},
    {"blend", build<Blend>, kMascot, false, P::Area, kKeep},
    {"vocab", build<ShowVocab>, kNone, true, P::Area, kKeep},
    {"vocab2", build<ShowVocab2>, kNone, false, P::Area, kKeep},
    {"rocket", build<RocketGame>, kNone, false, P::Area, kStopTimers},
    {"rocketNew", buildWithoutSlide<RocketGameNew>, kNone, false, P::Screen, kRemovedTimersDispose},
    {"space", build<SpaceShipGame>, kNone, false, P::Area, kRemoved},
    {"spaceNew", buildWithoutSlide<SpaceShipGameNew>, kNone, false, P::Screen, kRemovedDispose},
    {"helicopter", build<HelicopterGame>, kNone, false, P::Screen, kTimersSoundDispose},
    {"memory", build<MemoryGame>, kNone, false, P::Area, kKeep},
    {"puzzle", build<PuzzleShow>, kNone, false, P::Area, kKeep},
    {"coloring", build<Coloring>, kNone, false, P::OwnSize, kKeep},
};

}  // namespace

void tearDownGame(const SlideType& row, SlideObject& obj) {
  // Other slide objects leave here untouched, whatever flags their row carries.
  auto* game = dynamic_cast<ArcadeGame*>(&obj);
  if (!game) return;
  const Teardown& t = row.teardown;
  // Marked before the timers and sound are stopped, so code run by those calls already sees the
  // game as removed. "space" gets this mark and nothing else, and so stays on its parent.
  if (t.markRemoved) game->removed = true;
  if (t.stopTimers) game->stopTimers();
  if (t.stopSound) game->stopSound();
  // Removal comes last, because the parent may hold the last reference and game would then point
  // to a destroyed object. "rocketNew" runs through mark, timers and removal, "helicopter" through
  // timers, sound and removal.
  if (t.dispose) obj.removeFromParent(true);
}

SlideBuilder& originalBuilder(size_t i) {
  static std::vector<SlideBuilder> originals = [] {
    std::vector<SlideBuilder> v;
    for (const auto& t : kTypes) v.push_back(t.build);
    return v;
  }();
  return originals[i];
}

void overrideSlideBuilder(const std::string& type, SlideBuilder build) {
  // A type that is not in the table matches no row, so the call changes nothing and reports
  // nothing.
  for (size_t i = 0; i < std::size(kTypes); i++)
    if (type == kTypes[i].type) kTypes[i].build = build ? build : originalBuilder(i);
}

// The pointer leads into the table itself: it stays valid for the whole run, and a builder
// replaced later shows through it. An unknown type gives null, which the caller has to test.
const SlideType* findSlideType(const std::string& type) {
  for (const auto& t : kTypes)
    if (type == t.type) return &t;
  return nullptr;
}

// Follows the table by itself. The present 41 rows give indices 0 to 40.
size_t slideTypeCount() { return std::size(kTypes); }

// The index goes straight into the array, so i must be below slideTypeCount().
const SlideType& slideTypeAt(size_t i) { return kTypes[i]; }

}  // namespace quorvel
